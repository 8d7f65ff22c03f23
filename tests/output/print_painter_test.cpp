/*
 * Writes print lines to a PDF with WritePrintPdf and reads its text back through the external
 * pdftotext program, checking page count, content and order. PdfTextLines and PrintedTextLines
 * normalise both sides alike, dropping blank lines and collapsing whitespace, so only the visible
 * words and their order are compared. The PrintPdf fixture gives each test its own temporary
 * folder.
 */
#include "core/ansi_text.h"
#include "output/print_painter.h"
#include "print_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rav {
namespace {

QString Simplified(const QString& text) {
    return text.simplified();
}

// The PDF's text as pdftotext reads it, one entry per non-empty line.
QStringList PdfTextLines(const QString& pdf) {
    QProcess process;
    // "-layout" keeps each printed line on one output line, and "-" sends the text to standard
    // output instead of a file.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds; if the program is absent or hangs, little or nothing is read and the
    // comparison fails.
    EXPECT_TRUE(process.waitForFinished(30000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput())
                                   .split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        if (!line.trimmed().isEmpty()) {
            lines << Simplified(line);
        }
    }
    return lines;
}

QStringList PrintedTextLines(const std::vector<PrintLine>& lines) {
    QStringList texts;
    for (const PrintLine& line : lines) {
        // Print lines hold single-byte text; converting it to UTF-8 makes it comparable with what
        // pdftotext reads.
        const QString text = QString::fromUtf8(Utf8FromAnsi(line.Text));
        if (!text.trimmed().isEmpty()) {
            texts << Simplified(text);
        }
    }
    return texts;
}

class PrintPdf : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(PrintPdf, ReadsBackTheSameLinesInTheSameOrder) {
    const std::vector<PrintLine> lines = PrintSelectionLines(
        test::PrintSeason(), {0, 2, true, true}, test::PrintMoment(), test::German());
    const PrintOutcome outcome = WritePrintPdf(Path("seite.pdf"), lines);
    ASSERT_TRUE(outcome.Printed) << outcome.Problem.toStdString();
    EXPECT_EQ(outcome.Pages, 1);
    EXPECT_EQ(PdfTextLines(Path("seite.pdf")), PrintedTextLines(lines));
}

TEST_F(PrintPdf, FullLeagueWithMatchdayFitsOnePageAndMoreFlowsOn) {
    SeasonData season;
    for (int slot = 0; slot < 11; ++slot) {
        // Eleven matches pair team slots 0 to 21, with scores slot % 4 to 1, filling a table plus
        // a matchday block.
        test::PutMatch(season, 6, 1, slot, 2 * slot, 2 * slot + 1, slot % 4, 1, "03.10.20 14:00");
    }
    std::vector<PrintLine> lines =
        PrintSelectionLines(season, {6, 1, true, true}, test::PrintMoment(), test::German());
    EXPECT_EQ(WritePrintPdf(Path("liga.pdf"), lines).Pages, 1);

    // The copy is needed because inserting a vector's own range into itself is undefined.
    const std::vector<PrintLine> once = lines;
    lines.insert(lines.end(), once.begin(), once.end());
    lines.insert(lines.end(), once.begin(), once.end());
    const PrintOutcome three = WritePrintPdf(Path("lang.pdf"), lines);
    EXPECT_TRUE(three.Printed);
    // Three copies of a one-page printout flow onto exactly three pages and read back in order.
    EXPECT_EQ(three.Pages, 3);
    EXPECT_EQ(PdfTextLines(Path("lang.pdf")), PrintedTextLines(lines));
}

TEST_F(PrintPdf, UnwritablePathFailsAndLeavesNoFile) {
    const QString path = Path("fehlt/seite.pdf");
    const PrintOutcome outcome =
        WritePrintPdf(path, {PrintLine{"Courier New", 13, false, "  Tabelle"}});
    EXPECT_FALSE(outcome.Printed);
    EXPECT_TRUE(outcome.Problem.contains(path));
    // A failed write leaves no partial file at the path.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace rav
