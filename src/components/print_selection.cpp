/*
 * Runs a print command in two steps: clsCommonDialog asks for a printer, then
 * PrintOnCurrentPrinter puts the built lines on the application's current printer. PrinterDefault
 * is set so the chosen printer becomes the current one, which is what PrintOnCurrentPrinter reads
 * through CurrentPrinter. Before anything is painted, the printer is checked to still exist. Every
 * failure, from the dialog or from printing, ends in one exclamation message that starts with
 * PrintFailedText and is converted to ANSI text for the MessageSink.
 */
#include "components/print_selection.h"

#include "components/cls_common_dialog.h"
#include "components/common_dialog_error.h"
#include "components/printer_choice.h"
#include "settings/qt_ansi.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace rav {
namespace {

const QString PrintFailedText = QStringLiteral("Der Ausdruck ist fehlgeschlagen.\n\n");

// A job that never started: no pages, and the problem text the caller shows.
PrintOutcome NotPrinted(const QString& problem) {
    return {false, 0, problem};
}

// A queue that was removed since it was chosen, or a machine without any printer, would make
// the printer fall back to some other output silently.
QString MissingPrinterProblem(const PrinterChoice& choice) {
    // A PDF file needs no queue, so only real printers are looked up.
    if (choice.PrintsToPdf()) {
        return {};
    }
    // An empty name means the desktop default, which only counts as missing when the desktop
    // reports no default printer at all.
    if (choice.DeviceName.isEmpty()) {
        return QPrinterInfo::defaultPrinterName().isEmpty()
                   ? QStringLiteral("Es ist kein Drucker eingerichtet.")
                   : QString();
    }
    if (!QPrinterInfo::availablePrinterNames().contains(choice.DeviceName)) {
        return QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(choice.DeviceName);
    }
    return {};
}

} // namespace

PrintOutcome PrintOnCurrentPrinter(const std::vector<PrintLine>& lines) {
    const PrinterChoice choice = CurrentPrinter();
    if (const QString problem = MissingPrinterProblem(choice); !problem.isEmpty()) {
        return NotPrinted(problem);
    }
    // The choice must be applied before the margins are set, because ApplyPrinterChoice switches
    // the output format that the margins then belong to.
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterChoice(printer, choice);
    // Margins are set only for PDF output; a real queue keeps whatever margins the printer
    // reports.
    if (choice.PrintsToPdf()) {
        printer.setPageMargins(QMarginsF(PdfPageMarginMillimetres, PdfPageMarginMillimetres,
                                         PdfPageMarginMillimetres, PdfPageMarginMillimetres),
                               QPageLayout::Millimeter);
    }
    PrintOutcome outcome = PaintPrintLines(printer, lines);
    // Painting can report success while the printer itself is already in its error state; the page
    // count is kept, but the job counts as not printed.
    if (outcome.Printed && printer.printerState() == QPrinter::Error) {
        outcome = {false, outcome.Pages,
                   QStringLiteral("Der Drucker hat den Druckauftrag nicht angenommen.")};
    }
    // A failed PDF job removes any partial file it left behind. Its problem text replaces every
    // earlier one, so the user is told which file was not written.
    if (!outcome.Printed && choice.PrintsToPdf()) {
        QFile::remove(choice.OutputFileName);
        outcome.Problem = QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.")
                              .arg(choice.OutputFileName);
    }
    return outcome;
}

bool PrintSelection(int matchday, int leagueId, bool printTable, bool printMatchday,
                    const SeasonData& season, MessageSink& messages, CommonDialogSeam& dialogs,
                    const QDateTime& printedAt, const QLocale& locale) {
    // Only CommonDialogError is caught here; any other exception goes on to the caller.
    clsCommonDialog dialog(dialogs);
    dialog.PrinterDefault = true;
    try {
        // False from ShowPrinter means the user cancelled, so the function returns without a
        // message and nothing is printed.
        if (!dialog.ShowPrinter()) {
            return false;
        }
    } catch (const CommonDialogError& error) {
        messages.ShowMessage(
            MessageIcon::Exclamation,
            ToAnsi(PrintFailedText + QString::fromUtf8(error.Description().data(),
                                                       qsizetype(error.Description().size()))));
        return false;
    }

    const std::vector<PrintLine> lines = PrintSelectionLines(
        season, {leagueId, matchday, printTable, printMatchday}, printedAt, locale);
    const PrintOutcome outcome = PrintOnCurrentPrinter(lines);
    if (!outcome.Printed) {
        messages.ShowMessage(MessageIcon::Exclamation, ToAnsi(PrintFailedText + outcome.Problem));
        return false;
    }
    return true;
}

} // namespace rav
