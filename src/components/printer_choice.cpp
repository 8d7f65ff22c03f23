/*
 * Keeps the process-wide printer choice and turns a choice into QPrinter settings. CurrentPrinter
 * hands out one static PrinterChoice that callers read and overwrite in place.
 */
#include "components/printer_choice.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>

namespace rav {

PrinterChoice& CurrentPrinter() {
    static PrinterChoice current;
    return current;
}

void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice) {
    if (choice.PrintsToPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.OutputFileName);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        // An empty name leaves the QPrinter on its own default printer.
        if (!choice.DeviceName.isEmpty()) {
            printer.setPrinterName(choice.DeviceName);
        }
        printer.setCopyCount(std::max<int>(1, choice.Copies));
    }
    // Any Orientation other than 2 prints portrait.
    printer.setPageOrientation(choice.Orientation == 2 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
}

} // namespace rav
