#pragma once

// The update window: the program's own version beside the newest one the server names, a
// line saying which of the two is newer, and the way to the setup (handed to the browser) and
// to the version history.

#include "data_service/http_client.h"
#include "windows/secondary_window.h"
#include "windows/ui_services.h"

#include <array>

class QLabel;
class QPushButton;

namespace rav {

class frmUpdate : public SecondaryWindow {
    Q_OBJECT
public:
    /// Asks the server for the newest version while it is built.
    explicit frmUpdate(HttpClient& http, QWidget* opener, UiServices& ui);

    QLabel* lblOwnVersionHeading = nullptr;
    QLabel* lblNewestVersionHeading = nullptr;
    /// 0: own version, 1: newest version ("???" when the server could not be asked).
    std::array<QLabel*, 2> lblVersions{};
    /// 0 up to date, 1 newer version, 2 no connection, 3 test version; exactly one is shown.
    std::array<QLabel*, 4> Label2{};
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdShowHistory = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
    void cmdDownload_Click();
    void cmdShowHistory_Click();

    HttpClient& http_;
    UiServices& ui_;
};

} // namespace rav
