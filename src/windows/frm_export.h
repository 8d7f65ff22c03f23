#pragma once

// The data file window: one path box each for export and import with a browse button. The
// buttons follow the paths as they are typed: export needs a path with a folder, import an
// existing file. A missing export folder is offered to be created. The window stays open
// after either action.

#include "components/common_dialog_seam.h"
#include "data_service/league_download.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "windows/secondary_window.h"
#include "windows/ui_services.h"

#include <QCoreApplication>

#include <array>
#include <functional>
#include <string_view>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rav {

/// A question with Yes and No buttons (ANSI text); true for Yes.
using YesNoQuestion = std::function<bool(std::string_view ansiText)>;

/// The desktop's question box with the information icon and the title "RAV".
bool AskYesNoBox(std::string_view ansiText);

/// What the window works with; owned by the caller.
struct DataFileWindowServices {
    SettingsStore& Store;
    ProgramSettings& Settings;
    /// Reloads the leagues after an import, with the main window's status bar.
    LeagueLoader& Loader;
    UiServices& Ui;
    /// The main window's redraw of the shown league after an import.
    std::function<void()> UpdateData;
    YesNoQuestion AskYesNo = AskYesNoBox;
    CommonDialogSeam& Dialogs;
    /// Where the browse dialogs start.
    QString ProgramFolder = QCoreApplication::applicationDirPath();
};

class frmExport : public SecondaryWindow {
    Q_OBJECT
public:
    frmExport(const DataFileWindowServices& services, QWidget* opener);

    void cmdBrowseForFile_Click(int index);
    void txtFile_Change(int index);
    void cmdExportFile_Click();
    void cmdImportFile_Click();

    QGroupBox* fraExport = nullptr;
    QGroupBox* fraImport = nullptr;
    /// Index 0 import, index 1 export.
    std::array<QLineEdit*, 2> txtFile{};
    std::array<QPushButton*, 2> cmdBrowseForFile{};
    QPushButton* cmdExportFile = nullptr;
    QPushButton* cmdImportFile = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblFileExists = nullptr;

private:
    DataFileWindowServices services_;
};

/// Opens the window modally over the opener through runModal (the main window's own).
void RunDataFileWindow(const DataFileWindowServices& services, QWidget* opener,
                       const std::function<void(QDialog&)>& runModal);

} // namespace rav
