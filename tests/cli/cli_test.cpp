// Runs rav-cli against a settings store in a temporary folder, each case twice: through the
// real executable and in process through the command library.

#include "cli/drawing_in_process.h"
#include "cli_runner.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/text_scrambling.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rav {
namespace {

using test::CliRun;
using test::Lines;
using test::Runner;

// Every TEST_P below runs twice, once per Runner, and each run gets a fresh temporary
// configuration folder, so the store starts empty and the two runs never see each other's data.
class CliTest : public ::testing::TestWithParam<Runner> {
protected:
    // Leaves the child's environment as it is.
    CliRun Cli(const QStringList& arguments) {
        return test::RunCli(GetParam(), config_.path(), arguments);
    }
    // RAV_CLI_DATA_DIR is joined to "/" by literal pasting, so it must expand to a string literal.
    static QString Fixture(const char* name) {
        return QStringLiteral(RAV_CLI_DATA_DIR "/") + QString::fromUtf8(name);
    }
    // A failed ASSERT here only leaves this helper; the calling test goes on, possibly with an
    // empty store.
    void LoadFixture() {
        const CliRun load = Cli({QStringLiteral("load"), QStringLiteral("--league"),
                                 QStringLiteral("0"), Fixture("league0.txt")});
        ASSERT_EQ(load.ExitCode, 0) << load.Err;
        EXPECT_EQ(load.Out, "27 matches of 1. Bundesliga stored\n");
    }
    // The store file the tool wrote, found in the temporary configuration folder.
    QString StoreFile() const {
        // Subfolders are searched too, so the store is found wherever below the folder the tool
        // puts it; the result is the first .ini met, or an empty string when there is none.
        QDirIterator it(config_.path(), {QStringLiteral("*.ini")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    QTemporaryDir config_;
};

// The first line of every table output, tab-separated like the rows below it.
const std::string Header =
    "Rank\tName\tGames\tWon\tDrawn\tLost\tGoalsFor\tGoalsAgainst\tGoalDifference\tPoints";

TEST_P(CliTest, LoadsAFileAndComputesTheTableFromTheCache) {
    LoadFixture();
    const CliRun table =
        Cli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
             QStringLiteral("--today"), QStringLiteral("2020-09-28")});
    ASSERT_EQ(table.ExitCode, 0) << table.Err;
    EXPECT_EQ(table.Err, "");
    const std::vector<std::string> lines = Lines(table.Out);
    // The header and one row for each of the league's 18 teams.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], Header);
    // Two wins at three points each give 6 points, and 5 goals for against 0 give a difference of
    // 5.
    EXPECT_EQ(lines[1], "1\t1. FC K\xc3\xb6ln\t2\t2\t0\t0\t5\t0\t5\t6");
    // The match of matchday 2 with one goal entered does not count.
    EXPECT_EQ(lines[15], "15\tVfL Wolfsburg\t1\t0\t1\t0\t1\t1\t0\t1");
    // No win, one draw and one loss give 1 point; 0 goals for against 3 give -3.
    EXPECT_EQ(lines[18], "18\t1. FC Union Berlin\t2\t0\t1\t1\t0\t3\t-3\t1");

    // With --matchday 1 only the first matchday counts: one 3:0 win, 3 points.
    const CliRun first =
        Cli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
             QStringLiteral("--matchday"), QStringLiteral("1")});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(Lines(first.Out)[1], "1\t1. FC K\xc3\xb6ln\t1\t1\t0\t0\t3\t0\t3\t3");
}

TEST_P(CliTest, ListsMatchdaysAndFindsTheCurrentAndLastPastOne) {
    LoadFixture();
    const CliRun list =
        Cli({QStringLiteral("matchdays"), QStringLiteral("--league"), QStringLiteral("0")});
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    // The fixture ends in CR LF: the last match of matchday 3 must still be read.
    EXPECT_EQ(list.Out, "1. Spieltag (18.09.20 bis 19.09.20)\n"
                        "2. Spieltag (25.09.20 bis 26.09.20)\n"
                        "3. Spieltag (02.10.20 bis 03.10.20)\n");

    struct Case {
        QStringList Arguments;
        std::string Out;
    };
    // Matchday 2 ends on 26.09 and matchday 3 starts on 02.10: the 28th lies 2 days after the one
    // and 4 before the other, so 2 is current; the 30th lies 4 after and 2 before, so 3. A
    // matchday ending on the given day is already past (26.09 gives 2); on 18.09 matchday 1 has
    // not ended, so 0.
    const Case cases[] = {
        {{QStringLiteral("current"), QStringLiteral("--today"), QStringLiteral("2020-09-28")},
         "2\n"},
        {{QStringLiteral("current"), QStringLiteral("--today"), QStringLiteral("2020-09-30")},
         "3\n"},
        {{QStringLiteral("current"), QStringLiteral("--today"), QStringLiteral("2020-09-19")},
         "1\n"},
        {{QStringLiteral("current"), QStringLiteral("--today"), QStringLiteral("2020-09-17")},
         "1\n"},
        // Played matches count whatever their distance; the unplayed rest lies further away.
        {{QStringLiteral("current"), QStringLiteral("--played"), QStringLiteral("--today"),
          QStringLiteral("2020-09-17")},
         "2\n"},
        {{QStringLiteral("last-past"), QStringLiteral("--today"), QStringLiteral("2020-09-26")},
         "2\n"},
        {{QStringLiteral("last-past"), QStringLiteral("--today"), QStringLiteral("2020-09-18")},
         "0\n"},
        {{QStringLiteral("last-past"), QStringLiteral("--today"), QStringLiteral("2021-05-01")},
         "3\n"},
    };
    for (const Case& c : cases) {
        // Puts the arguments into every failure message of this loop pass.
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run =
            Cli(c.Arguments + QStringList{QStringLiteral("--league"), QStringLiteral("0")});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Out);
    }
}

// League 3 was never loaded, so the table comes from its team list alone.
TEST_P(CliTest, WithoutCacheTheTableShowsEveryTeamAtZero) {
    const CliRun table =
        Cli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("3"),
             QStringLiteral("--today"), QStringLiteral("2020-09-28")});
    ASSERT_EQ(table.ExitCode, 0) << table.Err;
    EXPECT_EQ(table.Err, "");
    const std::vector<std::string> lines = Lines(table.Out);
    ASSERT_EQ(lines.size(), 12u); // the league's 11 teams, not the 22 slots
    EXPECT_EQ(lines[1], "1\t1. FC Ph\xc3\xb6nix L\xc3\xbc"
                        "beck\t0\t0\t0\t0\t0\t0\t0\t0");
    EXPECT_EQ(lines[11], "11\tWeiche Flensburg 08\t0\t0\t0\t0\t0\t0\t0\t0");

    const CliRun list =
        Cli({QStringLiteral("matchdays"), QStringLiteral("--league"), QStringLiteral("3")});
    // No cached matches means no matchdays: empty output, yet exit code 0.
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_EQ(list.Out, "");
}

TEST_P(CliTest, ADamagedCacheIsReportedOnStderr) {
    LoadFixture();
    const QString file = StoreFile();
    ASSERT_FALSE(file.isEmpty());
    {
        // Opens the same file the tool wrote; the block ends this store's life before the tool
        // reads the file again.
        SettingsStore store(file);
        // CryptText is applied both to get the plain text and to turn it back; erasing from the
        // last '|' onward drops the last record.
        std::string plain = CryptText(store.GetSettingValue(SectionData, LeagueCacheKey(0), ""));
        plain.erase(plain.rfind('|')); // 461 records
        store.SaveSettingValue(SectionData, LeagueCacheKey(0), CryptText(plain));
    }
    const CliRun table =
        Cli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0")});
    // A damaged cache is no failure of the command: exit code 0, the message on stderr and every
    // team at zero.
    EXPECT_EQ(table.ExitCode, 0);
    EXPECT_EQ(table.Err, "Fehlerhafte Daten: Gespeicherte Daten sind fehlerhaft. Daten werden "
                         "erneut aus dem Internet geladen.\n");
    const std::vector<std::string> lines = Lines(table.Out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "1\t1. FC K\xc3\xb6ln\t0\t0\t0\t0\t0\t0\t0\t0");
}

TEST_P(CliTest, RejectsBadArgumentsWithUsage) {
    // Each must give exit code 2: a missing, unnumbered or out-of-range league (8 and -1), an
    // unknown option or command, a date not written yyyy-mm-dd, matchday 43, load without a file,
    // and no arguments at all.
    const QStringList bad[] = {
        {QStringLiteral("table")},
        {QStringLiteral("table"), QStringLiteral("--league")},
        {QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("8")},
        {QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("-1")},
        {QStringLiteral("current"), QStringLiteral("--league"), QStringLiteral("x")},
        {QStringLiteral("last-past"), QStringLiteral("--league"), QStringLiteral("")},
        {QStringLiteral("matchdays"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--colour")},
        {QStringLiteral("current"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--today"), QStringLiteral("28.09.2020")},
        {QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--matchday"), QStringLiteral("43")},
        {QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("1")},
        {QStringLiteral("frobnicate")},
        {},
    };
    for (const QStringList& arguments : bad) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_NE(run.Err.find("Usage: rav-cli"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    // No refused command creates the store file.
    EXPECT_TRUE(StoreFile().isEmpty()); // nothing was written
}

// A failure while running gives 1, set apart from the 2 of bad arguments, and the message names
// the file.
TEST_P(CliTest, AnUnreadableFileIsAnError) {
    const CliRun run = Cli({QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("0"),
                            Fixture("missing.txt")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("missing.txt"), std::string::npos);
}

// Adds Process or InProcess to each test's name, telling the two runs apart.
INSTANTIATE_TEST_SUITE_P(Cli, CliTest, ::testing::Values(Runner::Process, Runner::InProcess),
                         [](const ::testing::TestParamInfo<Runner>& run) {
                             return run.param == Runner::Process ? "Process" : "InProcess";
                         });

// The executable's split: rav-cli comes up without Qt Gui and hands the drawing commands to
// its helper, which must be where rav-cli looks for it.
class CliExecutableTest : public ::testing::Test {
protected:
    // Like RunCli's process branch but for any program path, since one test runs a copy of
    // rav-cli; an abnormal end gives exit code -1.
    static CliRun Run(const QString& program, const QStringList& arguments,
                      const QString& configDir, const QString& traceLibraries = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
        if (!traceLibraries.isEmpty()) {
            // The dynamic loader lists what the program needs instead of running it.
            environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), traceLibraries);
        }
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    QTemporaryDir config_;
};

TEST_F(CliExecutableTest, RavCliLoadsNoQtGui) {
    // With the loader trace on, --help never runs: stdout is the list of libraries, which must
    // hold Qt Core but not Qt Gui.
    const CliRun trace = Run(QStringLiteral(RAV_CLI_PATH), {QStringLiteral("--help")},
                             config_.path(), QStringLiteral("1"));
    ASSERT_NE(trace.Out.find("libQt6Core"), std::string::npos) << trace.Out;
    EXPECT_EQ(trace.Out.find("libQt6Gui"), std::string::npos) << trace.Out;
}

TEST_F(CliExecutableTest, WithoutItsHelperDrawingFailsWithTheReason) {
    QTemporaryDir alone;
    // A copy alone in an empty folder has no helper beside it.
    const QString copy = alone.filePath(QStringLiteral("rav-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RAV_CLI_PATH), copy));
    const QString png = alone.filePath(QStringLiteral("chart.png"));
    const CliRun run =
        Run(copy,
            {QStringLiteral("chart"), QStringLiteral("--league"), QStringLiteral("0"),
             QStringLiteral("--team"), QStringLiteral("0"), QStringLiteral("-o"), png},
            config_.path());
    // Drawing fails with code 1 and the reason, and no image is written.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("print and chart need rav-cli-gui"), std::string::npos) << run.Err;
    EXPECT_FALSE(QFile::exists(png));
    // The commands that do without it still run.
    EXPECT_EQ(Run(copy,
                  {QStringLiteral("matchdays"), QStringLiteral("--league"), QStringLiteral("0")},
                  config_.path())
                  .ExitCode,
              0);
}

} // namespace
} // namespace rav
