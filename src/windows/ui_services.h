#pragma once

// What windows need from the desktop besides their own controls: modal message boxes and
// handing an address to the browser or mail program. Windows take it as a reference so tests
// can record both instead of opening boxes and browsers.

#include "data_service/feedback.h"

#include <QString>

#include <string>

class QWidget;

namespace rav {

class UiServices : public MessageSink {
public:
    /// Opens a web or "mailto:" address with the desktop's handler. The working directory is
    /// that of the started handler; empty means the program's current one. Failures are
    /// silent: a missing browser gives no message.
    virtual void OpenUrl(const QString& url, const QString& workingDirectory) = 0;
};

/// Message boxes (QMessageBox over the active window) and QDesktopServices.
class QtUiServices final : public UiServices {
public:
    void ShowMessage(MessageIcon icon, std::string_view ansiText,
                     std::string_view ansiTitle = DefaultMessageTitle) override;
    void OpenUrl(const QString& url, const QString& workingDirectory) override;
};

/// The process-wide QtUiServices.
UiServices& DefaultUiServices();

} // namespace rav
