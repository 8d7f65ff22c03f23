// rav-cli print, through the real executable and in process, against a settings store in a
// temporary folder holding three matchdays of the 1. Bundesliga.

#include "cli/drawing_in_process.h"
#include "cli_runner.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rav {
namespace {

using test::CliRun;
using test::Runner;

// Splits on newline and on form feed, which pdftotext writes between pages. Blank lines are
// dropped, and simplified() collapses runs of spaces, so text from the line list and text from the
// PDF can be compared line by line.
QStringList NonEmptyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        if (!line.trimmed().isEmpty()) {
            lines << line.simplified();
        }
    }
    return lines;
}

// Every test runs twice, once through the executable and once in process, selected by the Runner
// parameter.
class PrintCommandTest : public ::testing::TestWithParam<Runner> {
protected:
    void SetUp() override {
        // In process the tool takes the application's locale; the child process gets the same
        // language from its environment.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Loads the three-matchday fixture into league 0 of the fresh store. The assertion aborts
        // the test when loading fails, since every print depends on it.
        const CliRun load =
            Cli({QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("0"),
                 QStringLiteral(RAV_CLI_DATA_DIR "/league0.txt")});
        ASSERT_EQ(load.ExitCode, 0) << load.Err;
    }
    // Restores the process-wide default locale, so that the German setting does not leak into
    // other suites.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The environment adjustment applies to the child process: LC_ALL is set to German to match
    // the in-process locale, and QT_QPA_PLATFORM is removed.
    CliRun Cli(const QStringList& arguments) {
        return test::RunCli(GetParam(), config_.path(), arguments, [](QProcessEnvironment& env) {
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        });
    }
    // Takes the options by value so that prepending "print" does not change the caller's list.
    CliRun Print(QStringList options) {
        options.prepend(QStringLiteral("print"));
        return Cli(options);
    }
    // Output files live in files_, a temporary folder separate from the store in config_.
    QString File(const char* name) const { return files_.filePath(QString::fromUtf8(name)); }
    // Returns an empty string when the file cannot be opened, so a missing file shows up as a
    // failed comparison.
    static QString Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // "-layout" keeps the column spacing, and "-" sends the text to stdout. If pdftotext does not
    // finish within 30 s, a failure is recorded and whatever was read is returned.
    static QString PdfText(const QString& pdf) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir config_;
    QTemporaryDir files_;
};

// A fixed --today makes the footer date repeatable: Samstag, 03.10.2020.
const QStringList Matchday2{QStringLiteral("--league"),   QStringLiteral("0"),
                            QStringLiteral("--matchday"), QStringLiteral("2"),
                            QStringLiteral("--today"),    QStringLiteral("2020-10-03")};

TEST_P(PrintCommandTest, ListsEveryPrintedLineWithSizeAndBoldFlag) {
    const CliRun run =
        Print(Matchday2 + QStringList{QStringLiteral("--table"), QStringLiteral("--matchday-block"),
                                      QStringLiteral("--lines"), File("zeilen")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The file ends with a newline, so splitting leaves an empty last element; that is why it is
    // checked separately and the loop below stops before it.
    const QStringList lines = Read(File("zeilen")).split(QLatin1Char('\n'));
    // Header 8, matchday 9 + 4, table 1 + 18 + 6 separators + 4, footer 1, and the end.
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines.last(), QString());
    // Each line starts with a font size of 10, 11, 13 or 16, a tab, the bold flag 0 or 1, and
    // another tab.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].contains(QRegularExpression(QStringLiteral("^1[0136]\t[01]\t"))))
            << lines[i].toStdString();
    }
    EXPECT_EQ(lines[2], QStringLiteral("16\t0\t  Tabelle der 1. Fußball Bundesliga 2020 / 2021"));
    EXPECT_EQ(lines[5], QStringLiteral("13\t1\t  2. Spieltag (25.09.20 bis 26.09.20)"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("11\t0\t  Fr 25.09.20 20:30  ")));
    EXPECT_EQ(lines[21], QStringLiteral("13\t1\t         MANNSCHAFT                   SP   S  U  N"
                                        "   TORE    DIFF   PKT"));
    EXPECT_TRUE(lines[50].startsWith(QStringLiteral("10\t0\t  Samstag, 03.10.2020  ")));
    // The footer carries the program version, which must be updated whenever the version changes.
    EXPECT_TRUE(lines[50].contains(QStringLiteral("RAV v2.6.1")));
}

TEST_P(PrintCommandTest, PdfShowsTheListedLinesInOrder) {
    const QStringList blocks{QStringLiteral("--table"), QStringLiteral("--matchday-block")};
    ASSERT_EQ(
        Print(Matchday2 + blocks + QStringList{QStringLiteral("--lines"), File("zeilen")}).ExitCode,
        0);
    const CliRun run = Print(Matchday2 + blocks + QStringList{QStringLiteral("-o"), File("a.pdf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    QStringList listed;
    for (const QString& line : Read(File("zeilen")).split(QLatin1Char('\n'))) {
        // section(tab, 2) keeps everything from the third field on, so the size and bold flag are
        // dropped and any tabs inside the text are kept.
        listed << line.section(QLatin1Char('\t'), 2);
    }
    // Both runs read the clock for the footer; the minute may have turned in between.
    const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d RAV"));
    QStringList expected = NonEmptyLines(listed.join(QLatin1Char('\n')));
    QStringList printed = NonEmptyLines(PdfText(File("a.pdf")));
    // The footer is the last non-empty line in both lists. Its time is masked so that a minute
    // changing between the two runs does not fail the comparison.
    expected.last().replace(time, QStringLiteral("hh:mm RAV"));
    // Guards against an empty PDF text, where last() must not be called; the comparison below then
    // fails on its own.
    if (!printed.isEmpty()) {
        printed.last().replace(time, QStringLiteral("hh:mm RAV"));
    }
    EXPECT_EQ(printed, expected);
}

TEST_P(PrintCommandTest, LeagueWithoutFixturesPrintsTheTableOnly) {
    const QStringList league1{QStringLiteral("--league"), QStringLiteral("1"),
                              QStringLiteral("--matchday"), QStringLiteral("1")};
    const CliRun matches = Print(league1 + QStringList{QStringLiteral("--matchday-block"),
                                                       QStringLiteral("--lines"), File("z")});
    // League 1 has no fixtures, so the matchday block is refused with exit code 1, and no lines
    // file may be created.
    EXPECT_EQ(matches.ExitCode, 1);
    EXPECT_NE(matches.Err.find("Spieltage noch nicht verf\xC3\xBCgbar!"), std::string::npos);
    EXPECT_FALSE(QFile::exists(File("z")));

    const CliRun table =
        Print(league1 + QStringList{QStringLiteral("--table"), QStringLiteral("--lines"),
                                    QStringLiteral("-")});
    ASSERT_EQ(table.ExitCode, 0) << table.Err;
    const QString out = QString::fromStdString(table.Out);
    EXPECT_TRUE(out.contains(QStringLiteral("\n13\t1\t  1. Spieltag\n")));
    // All 18 table rows must carry the "(--)" marker after their place number.
    EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("\t +\\d+\\.\\(--\\) "))), 18);
}

TEST_P(PrintCommandTest, RefusesIncompleteOrImpossibleJobs) {
    struct Case {
        QStringList Options;
        int ExitCode;
        const char* Error;
    };
    const QStringList lines{QStringLiteral("--lines"), QStringLiteral("-")};
    const QStringList table{QStringLiteral("--table")};
    // Usage errors exit with 2. A matchday without fixtures, or a PDF in a folder that does not
    // exist, exits with 1.
    const Case cases[] = {
        {Matchday2 + lines, 2, "give --table, --matchday-block or both"},
        {Matchday2 + table, 2, "give either -o FILE.pdf or --lines FILE"},
        {Matchday2 + table + lines + QStringList{QStringLiteral("-o"), File("x.pdf")}, 2,
         "give either -o FILE.pdf or --lines FILE"},
        {QStringList{QStringLiteral("--league"), QStringLiteral("0")} + table + lines, 2,
         "missing --matchday N"},
        {QStringList{QStringLiteral("--league"), QStringLiteral("0"), QStringLiteral("--matchday"),
                     QStringLiteral("35")} +
             table + lines,
         2, "--matchday takes a matchday number 1..34"},
        {QStringList{QStringLiteral("--league"), QStringLiteral("0"), QStringLiteral("--matchday"),
                     QStringLiteral("4")} +
             table + lines,
         1, "league 0 has fixtures for matchdays 1..3 only"},
        {Matchday2 + table + QStringList{QStringLiteral("-o"), File("fehlt/x.pdf")}, 1,
         "konnte nicht geschrieben werden"},
    };
    // Every refusal must leave stdout empty, including the cases that asked for "--lines -".
    for (const Case& c : cases) {
        const CliRun run = Print(c.Options);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Options.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    // The case that gave both -o and --lines must not have written the PDF.
    EXPECT_FALSE(QFile::exists(File("x.pdf")));
}

// The name generator turns the instances into readable suffixes, "Process" and "InProcess",
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Runners, PrintCommandTest,
                         ::testing::Values(Runner::Process, Runner::InProcess),
                         [](const ::testing::TestParamInfo<Runner>& runner) {
                             return runner.param == Runner::Process ? std::string("Process")
                                                                    : std::string("InProcess");
                         });

} // namespace
} // namespace rav
