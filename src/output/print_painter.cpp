/*
 * Paints PrintLines from top to bottom onto a paged device, one line height of each line's own
 * font at a time, and starts a new page when a line would pass the bottom. WritePrintPdf sets up
 * an A4 portrait QPdfWriter, lets PaintPrintLines fill it and deletes the file when painting
 * fails. Each failure returns a German message and the number of pages begun.
 */
#include "output/print_painter.h"

#include "core/app_info.h"
#include "settings/qt_ansi.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace rav {
namespace {

QFont FontOf(const PrintLine& line) {
    QFont font(ToQString(line.FontName));
    // Where the font itself is missing, any fixed-pitch face keeps the columns.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(line.FontSize);
    font.setBold(line.Bold);
    font.setKerning(false);
    return font;
}

PrintOutcome Failed(const QString& problem, int pages) {
    return {false, pages, problem};
}

} // namespace

PrintOutcome PaintPrintLines(QPagedPaintDevice& device, const std::vector<PrintLine>& lines) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return Failed(QStringLiteral("Der Drucker hat den Druckauftrag nicht angenommen."), 0);
    }
    // Device units; metrics made for the same device measure line heights in those units.
    const double pageHeight = device.height();
    int pages = 1;
    double top = 0;
    for (const PrintLine& line : lines) {
        const QFont font = FontOf(line);
        const QFontMetricsF metrics(font, &device);
        const double height = metrics.lineSpacing();
        // The top > 0 test puts at least one line on every page, so a line taller than the page is
        // drawn alone instead of starting page after page.
        if (top > 0 && top + height > pageHeight) {
            if (!device.newPage()) {
                painter.end();
                return Failed(QStringLiteral("Der Drucker konnte keine neue Seite beginnen."),
                              pages);
            }
            ++pages;
            top = 0;
        }
        painter.setFont(font);
        // drawText takes the baseline, so adding the ascent puts the top of the text at top.
        painter.drawText(QPointF(0, top + metrics.ascent()), ToQString(line.Text));
        top += height;
    }
    if (!painter.end()) {
        return Failed(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."), pages);
    }
    return {true, pages, {}};
}

PrintOutcome WritePrintPdf(const QString& path, const std::vector<PrintLine>& lines) {
    PrintOutcome outcome;
    {
        QPdfWriter writer(path);
        writer.setCreator(QString::fromUtf8(AppTitle.data(), qsizetype(AppTitle.size())));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(PdfPageMarginMillimetres, PdfPageMarginMillimetres,
                                  PdfPageMarginMillimetres, PdfPageMarginMillimetres),
                        QPageLayout::Millimeter));
        outcome = PaintPrintLines(writer, lines);
    }
    if (!outcome.Printed) {
        // A file cut off in the middle would pass for a printout.
        QFile::remove(path);
        // Replaces the painter's message with one that names the file.
        outcome.Problem =
            QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
    }
    return outcome;
}

} // namespace rav
