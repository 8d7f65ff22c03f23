#pragma once

// The column on the right of the main window: the caption of the table's matchday, the main
// area's league and matchday lists, the commands and the wait notice shown during downloads.
// The lower commands lie under the matchday panel while it is open. The window decides which
// controls are enabled and which button is the default; the column only holds them.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace rav {

class CommandColumn : public QWidget {
    Q_OBJECT
public:
    explicit CommandColumn(QWidget& window);

    void SetMatchdayCaption(const QString& caption);
    void ShowWaitNotice();
    void HideWaitNotice();

    QComboBox* cmbLiga() const { return cmbLiga_; }
    QComboBox* cmbDays() const { return cmbDays_; }
    QPushButton* cmdShowCurTable() const { return cmdShowCurTable_; }
    QPushButton* cmdDownloadDays() const { return cmdDownloadDays_; }
    QPushButton* cmdPrintTable() const { return cmdPrintTable_; }
    QPushButton* cmdHTMLExport() const { return cmdHTMLExport_; }
    QPushButton* cmdExport() const { return cmdExport_; }
    QPushButton* cmdStatistics() const { return cmdStatistics_; }
    QPushButton* cmdPreferences() const { return cmdPreferences_; }
    QPushButton* cmdUpdateProgram() const { return cmdUpdateProgram_; }
    QPushButton* cmdInfo() const { return cmdInfo_; }

private:
    QLabel* lblCurDay_ = nullptr;
    QLabel* lblWait_ = nullptr;
    QComboBox* cmbLiga_ = nullptr;
    QComboBox* cmbDays_ = nullptr;
    QPushButton* cmdShowCurTable_ = nullptr;
    QPushButton* cmdDownloadDays_ = nullptr;
    QPushButton* cmdPrintTable_ = nullptr;
    QPushButton* cmdHTMLExport_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QPushButton* cmdStatistics_ = nullptr;
    QPushButton* cmdPreferences_ = nullptr;
    QPushButton* cmdUpdateProgram_ = nullptr;
    QPushButton* cmdInfo_ = nullptr;
};

} // namespace rav
