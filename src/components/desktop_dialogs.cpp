// The Qt file and printer dialogs behind clsCommonDialog.

#include "components/cls_common_dialog.h"
#include "components/common_dialog_error.h"
#include "components/common_dialog_seam.h"
#include "components/printer_choice.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace rav {
namespace {

bool HaveWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// "description (pattern)" as Qt reads it; a description that already shows its pattern in
// parentheses is taken as it is.
QString QtNameFilter(const FileFilter& filter) {
    const QString patterns = QString(filter.Pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (filter.Description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
        return filter.Description;
    }
    return filter.Description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

class QtDesktopDialogs final : public CommonDialogSeam {
public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override {
        FileDialogAnswer answer;
        if (!HaveWidgets()) {
            answer.Outcome = DialogOutcome::Failed;
            answer.ErrorCode = DialogError::DialogFailure;
            return answer;
        }
        QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDirectory);
        const bool save = request.Kind == FileDialogKind::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (save && (request.Flags & CommonDialogFlags::OverwritePrompt) == 0) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
        QStringList nameFilters;
        for (const FileFilter& filter : request.Filters) {
            nameFilters << QtNameFilter(filter);
        }
        dialog.setNameFilters(nameFilters);
        const int shown = std::clamp(request.FilterIndex, 1, std::max(1, int(nameFilters.size())));
        if (!nameFilters.isEmpty()) {
            dialog.selectNameFilter(nameFilters.at(shown - 1));
        }
        if (!request.FileName.isEmpty()) {
            dialog.selectFile(request.FileName);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return answer;
        }
        answer.Outcome = DialogOutcome::Confirmed;
        answer.Path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        answer.FilterIndex = std::max<int>(1, nameFilters.indexOf(dialog.selectedNameFilter()) + 1);
        return answer;
    }

    PrinterDialogAnswer ShowPrinterDialog(const PrinterDialogRequest& request) override {
        PrinterDialogAnswer answer;
        if (!HaveWidgets()) {
            answer.Outcome = DialogOutcome::Failed;
            answer.ErrorCode = DialogError::DialogFailure;
            return answer;
        }
        QPrinter printer;
        printer.setCopyCount(std::max<int>(1, request.Copies));
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
        options.setFlag(QAbstractPrintDialog::PrintSelection,
                        (request.Flags & CommonDialogFlags::NoSelection) == 0);
        options.setFlag(QAbstractPrintDialog::PrintPageRange,
                        (request.Flags & CommonDialogFlags::NoPageNumbers) == 0);
        options.setFlag(QAbstractPrintDialog::PrintToFile,
                        (request.Flags & CommonDialogFlags::NoPrintToFile) == 0);
        dialog.setOptions(options);
        if (request.Min <= request.Max) {
            dialog.setMinMax(request.Min, request.Max);
            if (request.Min <= request.FromPage && request.FromPage <= request.ToPage &&
                request.ToPage <= request.Max) {
                dialog.setFromTo(request.FromPage, request.ToPage);
            }
        }
        if (dialog.exec() != QDialog::Accepted) {
            return answer;
        }
        const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
        if (!pdf && !printer.isValid()) {
            answer.Outcome = DialogOutcome::Failed;
            answer.ErrorCode = DialogError::PrinterNotFound;
            return answer;
        }
        answer.Outcome = DialogOutcome::Confirmed;
        answer.DeviceName = pdf ? QString::fromLatin1(PdfPrinterName) : printer.printerName();
        answer.OutputFileName = pdf ? printer.outputFileName() : QString();
        answer.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        // "All pages" reports no range; the caller's range stands then.
        const bool range = printer.fromPage() > 0;
        answer.FromPage = range ? static_cast<std::int16_t>(printer.fromPage()) : request.FromPage;
        answer.ToPage = range ? static_cast<std::int16_t>(printer.toPage()) : request.ToPage;
        answer.Copies = static_cast<std::int16_t>(printer.copyCount());
        return answer;
    }

    QStringList PrinterNames() override {
        QStringList names = QPrinterInfo::availablePrinterNames();
        names << QString::fromLatin1(PdfPrinterName);
        return names;
    }
};

} // namespace

CommonDialogSeam& DesktopDialogs() {
    static QtDesktopDialogs dialogs;
    return dialogs;
}

} // namespace rav
