#pragma once

// The application's current printer: what every printout goes to until another printer is
// chosen with PrinterDefault set. It starts as the desktop's default printer (an empty name).

#include <QString>

#include <cstdint>

class QPrinter;

namespace rav {

/// The name under which the printer dialog offers printing into a PDF file.
inline constexpr char PdfPrinterName[] = "Print to File (PDF)";

struct PrinterChoice {
    QString DeviceName; ///< empty: the system's default printer
    QString OutputFileName;
    std::int16_t Orientation = 1; ///< 1 portrait, 2 landscape
    std::int16_t Copies = 1;

    bool PrintsToPdf() const { return DeviceName == QLatin1String(PdfPrinterName); }
};

/// The process-wide current printer.
PrinterChoice& CurrentPrinter();

/// Points a printer at the choice: a queue with its copies and orientation, or a PDF file.
void ApplyPrinterChoice(QPrinter& printer, const PrinterChoice& choice);

} // namespace rav
