/*
 * Tests PrintSelection with a scripted user in place of the printer dialog and a recorder in place
 * of message boxes. Each test scripts the dialog answer, prints the table, the matches or both
 * from the fixture season, then checks the return value, the messages shown and the dialog
 * requests. Where a PDF is written, its text is extracted with the external pdftotext tool to
 * verify the order of the blocks and the page count. CurrentPrinter is shared state, so it is
 * reset before and after every test to keep choices from carrying over. Failure cases check the
 * German message text and that no PDF is left behind.
 */
#include "components/print_selection.h"
#include "components/printer_choice.h"
#include "core/ansi_text.h"
#include "output/print_fixture.h"
#include "scripted_dialogs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rav {
namespace {

struct Shown {
    MessageIcon Icon;
    std::string Text;
};

class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(MessageIcon icon, std::string_view ansiText, std::string_view) override {
        // Messages are stored as UTF-8 so tests compare them with UTF-8 literals. The second text
        // argument is ignored.
        shown.push_back({icon, Utf8FromAnsi(ansiText)});
    }
    std::vector<Shown> shown;
};

// pdftotext with "-" writes the text to standard output and ends each page with a form feed. The
// wait is capped at 30 seconds.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override { CurrentPrinter() = {}; }
    void TearDown() override { CurrentPrinter() = {}; }

    bool Print(bool table, bool matchday) {
        return PrintSelection(2, 0, table, matchday, season, messages, user, test::PrintMoment(),
                              test::German());
    }
    QString Pdf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    SeasonData season = test::PrintSeason();
    ScriptedDialogs user;
    RecordingMessages messages;
    QTemporaryDir dir;
};

TEST_F(PrintCommand, PrintsTheChosenBlocksIntoThePdfFile) {
    user.ChoosePrinter(QString::fromLatin1(PdfPrinterName), Pdf("tabelle.pdf"));
    ASSERT_TRUE(Print(true, true));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(user.printerRequests.size(), 1u);

    const QString text = PdfText(Pdf("tabelle.pdf"));
    // indexOf gives −1 for missing text, so title ≥ 0 proves the title is present. The chain of
    // comparisons then fixes the order title, match, table, footer.
    const qsizetype title = text.indexOf(QStringLiteral("Tabelle der 1. Fußball Bundesliga"));
    const qsizetype match = text.indexOf(QStringLiteral("Fr 25.09.20 20:30"));
    const qsizetype table = text.indexOf(QStringLiteral("MANNSCHAFT"));
    const qsizetype footer = text.indexOf(QStringLiteral("Samstag, 03.10.2020"));
    EXPECT_GE(title, 0);
    EXPECT_LT(title, match);
    EXPECT_LT(match, table);
    EXPECT_LT(table, footer);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
}

TEST_F(PrintCommand, TableAloneLeavesTheMatchesOut) {
    user.ChoosePrinter(QString::fromLatin1(PdfPrinterName), Pdf("nur-tabelle.pdf"));
    ASSERT_TRUE(Print(true, false));
    const QString text = PdfText(Pdf("nur-tabelle.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("MANNSCHAFT")));
    EXPECT_FALSE(text.contains(QStringLiteral("25.09.20 20:30")));
}

TEST_F(PrintCommand, CancelPrintsNothing) {
    // Even a printer chosen earlier gets nothing once the dialog is cancelled.
    CurrentPrinter() = {QString::fromLatin1(PdfPrinterName), Pdf("alt.pdf"), 1, 1};
    user.Cancel();
    EXPECT_FALSE(Print(true, true));
    EXPECT_FALSE(QFile::exists(Pdf("alt.pdf")));
    EXPECT_TRUE(messages.shown.empty());
}

struct FailureCase {
    const char* name;
    const char* deviceName;
    const char* pdfFile;
    const char* message;
};

std::string CaseName(const ::testing::TestParamInfo<FailureCase>& param) {
    return param.param.name;
}

class PrintFailure : public PrintCommand, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailure, ShowsTheMessageAndReportsNoSuccess) {
    const FailureCase& c = GetParam();
    user.printers << QString::fromUtf8(c.deviceName);
    user.ChoosePrinter(QString::fromUtf8(c.deviceName), c.pdfFile ? Pdf(c.pdfFile) : QString());
    EXPECT_FALSE(Print(true, true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Icon, MessageIcon::Exclamation);
    QString message = QString::fromUtf8(c.message);
    // Only PDF cases fill %1 with the full path of the file.
    if (c.pdfFile) {
        message = message.arg(Pdf(c.pdfFile));
    }
    // Every failure message is a fixed first line, a blank line and the case's own text.
    const std::string expected = "Der Ausdruck ist fehlgeschlagen.\n\n" + message.toStdString();
    EXPECT_EQ(messages.shown[0].Text, expected);
    if (c.pdfFile) {
        // A failed write must not leave a partial PDF.
        EXPECT_FALSE(QFile::exists(Pdf(c.pdfFile)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrintFailure,
    ::testing::Values(FailureCase{"PdfPathNotWritable", PdfPrinterName, "kein-ordner/tabelle.pdf",
                                  "Die PDF-Datei \"%1\" konnte nicht geschrieben werden."},
                      FailureCase{"QueueNotInstalled", "Buero-Laser", nullptr,
                                  "Der Drucker \"Buero-Laser\" ist nicht verfügbar."}),
    CaseName);

TEST_F(PrintCommand, DialogFailureShowsItsDescription) {
    // The dialog itself reports failure, and the shown message must carry the description text for
    // error code 0x1007 given below.
    user.printerAnswer.Outcome = DialogOutcome::Failed;
    user.printerAnswer.ErrorCode = 0x1007;
    EXPECT_FALSE(Print(true, true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, "Der Ausdruck ist fehlgeschlagen.\n\n"
                                      "The function could not find any printers.");
}

} // namespace
} // namespace rav
