#pragma once

// The top of the main window: the supporters' club banner, the season, the news line, the link
// to the homepage and the command that reports a fault. Its three links only hand an address
// to the desktop, so they stay usable while the window waits for the server.

#include <QWidget>

class QLabel;
class QPushButton;

namespace rav {

class ClickableLabel;

class MainWindowHeader : public QWidget {
    Q_OBJECT
public:
    explicit MainWindowHeader(QWidget& window);

    void SetNewsLine(const QString& text);

Q_SIGNALS:
    void bannerClicked();
    void homepageClicked();
    void reportBugClicked();

private:
    ClickableLabel* imgTeamLogo_ = nullptr;
    QLabel* lblSaison_ = nullptr;
    QLabel* lblNewsLine_ = nullptr;
    ClickableLabel* lblInfoURL_ = nullptr;
    QPushButton* cmdReportBug_ = nullptr;
};

} // namespace rav
