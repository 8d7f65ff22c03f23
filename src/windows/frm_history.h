#pragma once

// The version history: the server's list of releases and their changes, or the list the
// program carries when the server cannot be asked.

#include "data_service/http_client.h"
#include "windows/secondary_window.h"
#include "windows/ui_services.h"

class QPlainTextEdit;

namespace rav {

class frmHistory : public SecondaryWindow {
    Q_OBJECT
public:
    /// Asks the server for the history while it is built (when the computer is online).
    explicit frmHistory(HttpClient& http, QWidget* opener, UiServices& ui);

    /// The shown history as ANSI text with CR LF line ends.
    const std::string& HistoryText() const { return historyText_; }

    QPlainTextEdit* Text1 = nullptr;

private:
    void Form_Load();
    void ShowHistory(std::string text);

    HttpClient& http_;
    UiServices& ui_;
    std::string historyText_;
};

} // namespace rav
