/*
 * Builds the data file window and reacts to its controls. The constructor creates an import and an
 * export group, each with a path box and a browse button held in two-element arrays at the same
 * index, lays them out and connects the signals last, with both action buttons disabled. Each
 * change of a path box re-checks its action button, and browsing fills the box and so runs the
 * same check. Export writes the store to the typed path, import passes it with the services to
 * ImportDataFile, and RunDataFileWindow shows the window modally.
 */
#include "frm_export.h"

#include "components/cls_common_dialog.h"
#include "components/common_dialog_error.h"
#include "output/data_file.h"
#include "settings/qt_ansi.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace rav {
namespace {

// Description and pattern pairs separated by '|', the form clsCommonDialog.Filter takes.
constexpr char DataFileFilter[] = "RAV-Daten Datei (*.rav)|*.rav|Alle Dateien (*.*)|*.*";
constexpr int ImportIndex = 0;
constexpr int ExportIndex = 1;

// Sets the object name and returns the same pointer, so a control is created and named in one
// assignment.
template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Joins name and index with an underscore: Indexed("txtFile", 1) gives "txtFile_1".
QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

std::string PathOf(const QLineEdit* box) {
    return ToAnsi(box->text());
}

} // namespace

// Modal over the active window; any result other than Yes, such as No, gives false.
bool AskYesNoBox(std::string_view ansiText) {
    QMessageBox box(QMessageBox::Information, ToQString(DefaultMessageTitle), ToQString(ansiText),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

frmExport::frmExport(const DataFileWindowServices& services, QWidget* opener)
    : SecondaryWindow(QStringLiteral("Datei Im-/Export"), opener)
    , services_(services) {
    fraExport =
        Named(new QGroupBox(QStringLiteral("Dateiexport"), this), QStringLiteral("fraExport"));
    fraImport =
        Named(new QGroupBox(QStringLiteral("Dateiimport"), this), QStringLiteral("fraImport"));
    for (const int index : {ImportIndex, ExportIndex}) {
        // The import row's controls belong to fraImport and the export row's to fraExport, so each
        // grid below lays out its own pair.
        QGroupBox* frame = index == ImportIndex ? fraImport : fraExport;
        txtFile[index] = Named(new QLineEdit(frame), Indexed("txtFile", index));
        cmdBrowseForFile[index] = Named(new QPushButton(QStringLiteral("..."), frame),
                                        Indexed("cmdBrowseForFile", index));
        cmdBrowseForFile[index]->setFixedWidth(32);
    }
    cmdExportFile = Named(new QPushButton(QStringLiteral("In Datei exportieren"), fraExport),
                          QStringLiteral("cmdExportFile"));
    cmdImportFile = Named(new QPushButton(QStringLiteral("Von Datei importieren"), fraImport),
                          QStringLiteral("cmdImportFile"));
    lblFileExists = Named(new QLabel(QStringLiteral("Datei existiert nicht"), fraImport),
                          QStringLiteral("lblFileExists"));
    lblFileExists->setStyleSheet(QStringLiteral("color: #FF0000;"));
    cmdClose =
        Named(new QPushButton(QString::fromUtf8("Schließen"), this), QStringLiteral("cmdClose"));

    auto* exportGrid = new QGridLayout(fraExport);
    // The path spans columns 0 and 1 with the browse button in column 2, the action button sits
    // below on the right, and column 0 takes the spare width.
    exportGrid->addWidget(txtFile[ExportIndex], 0, 0, 1, 2);
    exportGrid->addWidget(cmdBrowseForFile[ExportIndex], 0, 2);
    exportGrid->addWidget(cmdExportFile, 1, 1, 1, 2, Qt::AlignRight);
    exportGrid->setColumnStretch(0, 1);

    auto* importGrid = new QGridLayout(fraImport);
    importGrid->addWidget(txtFile[ImportIndex], 0, 0, 1, 2);
    importGrid->addWidget(cmdBrowseForFile[ImportIndex], 0, 2);
    importGrid->addWidget(lblFileExists, 1, 0);
    importGrid->addWidget(cmdImportFile, 1, 1, 1, 2, Qt::AlignRight);
    importGrid->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(12, 12, 12, 12);
    window->addWidget(fraExport);
    window->addWidget(fraImport);
    window->addLayout(buttons);

    // The path boxes start empty and no textChanged has fired yet, so the state for empty paths is
    // set here by hand.
    cmdExportFile->setEnabled(false);
    cmdImportFile->setEnabled(false);
    lblFileExists->setVisible(false);

    for (const int index : {ImportIndex, ExportIndex}) {
        connect(txtFile[index], &QLineEdit::textChanged, this,
                [this, index] { txtFile_Change(index); });
        connect(cmdBrowseForFile[index], &QPushButton::clicked, this,
                [this, index] { cmdBrowseForFile_Click(index); });
    }
    connect(cmdExportFile, &QPushButton::clicked, this, &frmExport::cmdExportFile_Click);
    connect(cmdImportFile, &QPushButton::clicked, this, &frmExport::cmdImportFile_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmExport::reject);
    FixSizeForWidth(440);
}

// Import opens a file-open dialog and export a save dialog, both starting in the program folder. A
// dialog that cannot be shown leaves a message and the box as it was, and so does an empty file
// name. Setting the text fires textChanged and so updates the action buttons.
void frmExport::cmdBrowseForFile_Click(int index) {
    clsCommonDialog dialog(services_.Dialogs);
    dialog.Filter = DataFileFilter;
    dialog.InitDir = ToAnsi(services_.ProgramFolder);
    try {
        if (index == ImportIndex) {
            dialog.ShowOpen();
        } else {
            dialog.ShowSave();
        }
    } catch (const CommonDialogError& error) {
        services_.Ui.ShowMessage(MessageIcon::Exclamation,
                                 "Der Dateidialog konnte nicht angezeigt werden: " +
                                     std::string(error.Description()));
        return;
    }
    if (!dialog.Filename.empty()) {
        txtFile[static_cast<std::size_t>(index)]->setText(ToQString(dialog.Filename));
    }
}

// Import is enabled only for an existing file, and the red notice shows only for a typed path that
// is not found, so an empty box shows neither. Export checks the text alone: it needs a '/' and
// more than three characters, so "a/b" stays disabled and "C:/x.rav" enables it.
void frmExport::txtFile_Change(int index) {
    const std::string path = PathOf(txtFile[static_cast<std::size_t>(index)]);
    if (index == ImportIndex) {
        const bool exists = FileExists(path);
        lblFileExists->setVisible(!path.empty() && !exists);
        cmdImportFile->setEnabled(exists);
    } else {
        cmdExportFile->setEnabled(path.find('/') != std::string::npos && path.size() > 3);
    }
}

void frmExport::cmdExportFile_Click() {
    const std::string path = PathOf(txtFile[ExportIndex]);
    const std::string directory = DirectoryOfPath(path);
    // A directory that is not writable is offered for creation; a No ends the click here without
    // exporting.
    if (!IsDirectoryWritable(directory)) {
        if (!services_.AskYesNo("Der Pfad \"" + directory +
                                "\" existiert nicht. Soll dieser angelegt werden?")) {
            return;
        }
        // Whether that worked is for the export's own check to find out.
        CreateDirectoryPath(directory);
    }
    ExportDataFile(services_.Store, path, services_.Ui);
}

// Bundles the window's services into a DataFileImport for the typed path; the window stays open
// afterwards.
void frmExport::cmdImportFile_Click() {
    DataFileImport target{services_.Store, services_.Settings, services_.Loader, services_.Ui,
                          services_.UpdateData};
    ImportDataFile(PathOf(txtFile[ImportIndex]), target);
}

void RunDataFileWindow(const DataFileWindowServices& services, QWidget* opener,
                       const std::function<void(QDialog&)>& runModal) {
    frmExport window(services, opener);
    // The window lives on the stack and is gone when the modal run returns; without a runModal it
    // runs with exec.
    if (runModal) {
        runModal(window);
    } else {
        window.exec();
    }
}

} // namespace rav
