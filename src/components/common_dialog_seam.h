#pragma once

// The line between clsCommonDialog and the desktop's real file and printer dialogs. The class
// prepares everything (filters, directories, extension rules, printer selection) and hands the
// seam a finished request; the seam only asks the user. The program uses the Qt dialogs behind
// it, tests put a scripted user there.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace rav {

/// One entry of a file dialog's filter list.
struct FileFilter {
    QString Description; ///< "HTML-Dateien (*.html)"
    QString Pattern;     ///< "*.html", several joined by ";"

    bool operator==(const FileFilter&) const = default;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    QString Title; ///< empty: the desktop's own title
    QString InitialDirectory;
    QString FileName; ///< the name the dialog starts with
    std::vector<FileFilter> Filters;
    int FilterIndex = 1; ///< 1-based, the filter shown first
    std::int32_t Flags = 0;
};

/// How a dialog ended. A failure carries one of the extended dialog error codes.
enum class DialogOutcome { Confirmed, Cancelled, Failed };

struct FileDialogAnswer {
    DialogOutcome Outcome = DialogOutcome::Cancelled;
    int ErrorCode = 0;
    QString Path;        ///< the chosen file, as the user typed or picked it
    int FilterIndex = 1; ///< 1-based, the filter in force when the user confirmed
};

struct PrinterDialogRequest {
    std::int32_t Flags = 0;
    std::int16_t FromPage = 1;
    std::int16_t ToPage = 1;
    std::int16_t Min = 1;
    std::int16_t Max = 1;
    std::int16_t Copies = 1;
};

struct PrinterDialogAnswer {
    DialogOutcome Outcome = DialogOutcome::Cancelled;
    int ErrorCode = 0;
    QString DeviceName;     ///< a printer queue, or PdfPrinterName
    QString OutputFileName; ///< the PDF file when DeviceName is PdfPrinterName
    std::int16_t Orientation = 1;
    std::int16_t FromPage = 1;
    std::int16_t ToPage = 1;
    std::int16_t Copies = 1;
};

/// The desktop's dialogs and the printers the application can print on.
class CommonDialogSeam {
public:
    virtual ~CommonDialogSeam() = default;
    virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual PrinterDialogAnswer ShowPrinterDialog(const PrinterDialogRequest& request) = 0;
    /// Every printer a choice may name: the installed queues and the PDF file printer.
    virtual QStringList PrinterNames() = 0;
};

/// The Qt file and printer dialogs over the active window.
CommonDialogSeam& DesktopDialogs();

} // namespace rav
