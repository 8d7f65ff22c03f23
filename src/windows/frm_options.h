#pragma once

// The options window: proxy, the two start-up switches and the server time-out. It shows what
// LoadOptions reads from the store and puts those options into effect; OK writes the controls
// back with ApplySettings, so the next request already uses them; when the store cannot be
// written, a message says so (the options still hold for this run). Abbrechen and Esc leave the
// store untouched.

#include "data_service/feedback.h"
#include "settings/options_settings.h"
#include "windows/secondary_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rav {

class frmOptions : public SecondaryWindow {
    Q_OBJECT
public:
    frmOptions(SettingsStore& store, ProgramSettings& settings, MessageSink& messages,
               QWidget* opener);

    /// What the controls hold now.
    OptionsState ControlsState() const;

    QGroupBox* fraProxy = nullptr;
    QCheckBox* chkUsingProxy = nullptr;
    QLineEdit* txtProxyServer = nullptr;
    QLineEdit* txtProxyPort = nullptr;
    QLineEdit* txtProxyUser = nullptr;
    QLineEdit* txtProxyPassword = nullptr;
    QGroupBox* fraStart = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    QCheckBox* chkAutoDownload = nullptr;
    QGroupBox* fraServer = nullptr;
    QLabel* lblServerTimeout = nullptr;
    QComboBox* cmbServerTimeout = nullptr;
    QPushButton* Command1 = nullptr; ///< OK
    QPushButton* Command2 = nullptr; ///< Abbrechen

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> ProxyBoxes() const;
    void ShowState(const OptionsState& state);
    void chkUsingProxy_Click();
    void Command1_Click();

    SettingsStore& store_;
    ProgramSettings& settings_;
    MessageSink& messages_;
};

} // namespace rav
