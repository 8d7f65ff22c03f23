#pragma once

// Puts print lines on paged devices: a printer (QPrinter) or a PDF file (QPdfWriter). Each line
// starts at the printable left edge and takes one line height of its own font; a line that no
// longer fits starts a new page. A device that cannot begin, cannot start a page or fails to
// finish counts as a failed job, never as a finished one.

#include "output/print_lines.h"

#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace rav {

struct PrintOutcome {
    bool Printed = false;
    int Pages = 0;
    QString Problem; ///< German, for the user, when not printed
};

PrintOutcome PaintPrintLines(QPagedPaintDevice& device, const std::vector<PrintLine>& lines);

/// Margins of a printout into a PDF file, where no printer dictates a printable area: about
/// what a desktop printer leaves blank.
inline constexpr double PdfPageMarginMillimetres = 5.0;

/// Writes the lines as an A4 portrait PDF file. Needs a QGuiApplication (fonts).
PrintOutcome WritePrintPdf(const QString& path, const std::vector<PrintLine>& lines);

} // namespace rav
