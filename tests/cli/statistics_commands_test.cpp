// rav-cli placements and chart, through the real executable and in process, against a
// settings store holding the first matchdays of the 1. Bundesliga (after matchday 2: 1. FC
// Köln 6 points, Bayern München 2, everyone else 1 or 2).

#include "cli/drawing_in_process.h"
#include "cli_runner.h"
#include "rav-server/league_csv.h"
#include "settings/settings_store.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rav {
namespace {

using test::CliRun;
using test::Lines;
using test::Runner;

// Uses the same Runner parameter and the same two temporary folders as the print tests. The store
// is in config_, and chart images go to files_.
class StatisticsCommandsTest : public ::testing::TestWithParam<Runner> {
protected:
    // Loads the first matchdays into league 0 before each test, so the data matches the point
    // totals in the file's header.
    void SetUp() override {
        const CliRun load =
            Cli({QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("0"),
                 QStringLiteral(RAV_CLI_DATA_DIR "/league0.txt")});
        ASSERT_EQ(load.ExitCode, 0) << load.Err;
    }

    // Only QT_QPA_PLATFORM is removed from the child's environment; unlike the print tests, no
    // locale is set.
    CliRun Cli(const QStringList& arguments) {
        return test::RunCli(GetParam(), config_.path(), arguments, [](QProcessEnvironment& env) {
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        });
    }
    // The team's command after matchday 2 (Monday 28.09.20).
    CliRun ForTeam(const char* command, const char* team, QStringList more = {}) {
        // The extra options are appended after --today, so a caller can add -o and its file.
        return Cli(QStringList{QString::fromUtf8(command), QStringLiteral("--league"),
                               QStringLiteral("0"), QStringLiteral("--team"),
                               QString::fromUtf8(team), QStringLiteral("--today"),
                               QStringLiteral("2020-09-28")} +
                   more);
    }

    QTemporaryDir config_;
    QTemporaryDir files_;
};

TEST_P(StatisticsCommandsTest, PlacementsListEveryMatchdayAfterTheCurrentOne) {
    struct Case {
        const char* Team;
        std::vector<std::string> First;
    };
    // Each line is matchday, best place and worst place, separated by tabs. For Köln with 6
    // points: after one more matchday only first place is possible, and after two every place from
    // 1 to 18 is.
    for (const Case& c : {
             // 6 points: a matchday ahead no one reaches them, two ahead everyone can.
             Case{"0", {"3\t1\t1", "4\t1\t18"}},
             // 2 points: only Köln stays out of reach for a matchday.
             Case{"6", {"3\t2\t18", "4\t1\t18"}},
         }) {
        const CliRun run = ForTeam("placements", c.Team);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const auto lines = Lines(run.Out);
        // Matchdays 3 to 34: 34 − 2 = 32 lines.
        ASSERT_EQ(lines.size(), 32u) << c.Team; // matchdays 3..34
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), c.First) << c.Team;
        // By the last matchday every team can still end anywhere from 1 to 18.
        EXPECT_EQ(lines.back(), "34\t1\t18");
    }
}

TEST_P(StatisticsCommandsTest, PlacesWithoutFromLookFromTheCurrentMatchday) {
    const CliRun run =
        Cli({QStringLiteral("places"), QStringLiteral("--league"), QStringLiteral("0"),
             QStringLiteral("--today"), QStringLiteral("2020-09-28")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto lines = Lines(run.Out);
    // 18 teams × 32 matchdays, grouped by team. Team k's first line sits at index 32·k, so index
    // 192 is the seventh team, Bayern München.
    ASSERT_EQ(lines.size(), 18u * 32u); // matchdays 3..34
    EXPECT_EQ(lines.front(), "1. FC K\xC3\xB6ln\t3\t1\t1");
    EXPECT_EQ(lines[32 * 6], "Bayern M\xC3\xBCnchen\t3\t2\t18");
}

TEST_P(StatisticsCommandsTest, RefusesAMissingOrUnknownTeam) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("placements"), QStringLiteral("--league"),
                      QStringLiteral("0")},
          QStringList{QStringLiteral("placements"), QStringLiteral("--league"), QStringLiteral("0"),
                      QStringLiteral("--team"), QStringLiteral("18")},
          QStringList{QStringLiteral("chart"), QStringLiteral("--league"), QStringLiteral("3"),
                      QStringLiteral("--team"), QStringLiteral("11"), QStringLiteral("-o"),
                      QStringLiteral("x.png")},
          QStringList{QStringLiteral("chart"), QStringLiteral("--league"), QStringLiteral("0"),
                      QStringLiteral("--team"), QStringLiteral("1")}}) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.Err.find("Usage: rav-cli"), std::string::npos) << run.Err;
    }
}

TEST_P(StatisticsCommandsTest, ChartIsTheWindowsImageOfTheTeam) {
    const QString file = files_.filePath(QStringLiteral("koeln.png"));
    const CliRun run = ForTeam("chart", "0", {QStringLiteral("-o"), file});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const QImage image(file);
    // The sampled pixels depend on exactly this size; a different scale would move every column.
    ASSERT_EQ(image.size(), QSize(585, 257));
    // Matchday 3 is the column from 841 to 1044 twips; place 1 is shaded dark gold, place 2
    // keeps its band colour.
    EXPECT_EQ(image.pixel(62, 7), qRgb(0xCF, 0xBF, 0x7F));
    EXPECT_EQ(image.pixel(62, 20), qRgb(0xFF, 0xF9, 0xC4));
    // The rank line: first place after both matchdays, at 420 and 668 twips.
    EXPECT_EQ(image.pixel(36, 7), qRgb(0, 0, 0));
}

TEST_P(StatisticsCommandsTest, ChartThatCannotBeWrittenFails) {
    const CliRun run =
        ForTeam("chart", "0", {QStringLiteral("-o"), files_.filePath(QStringLiteral("no/x.png"))});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("cannot write"), std::string::npos) << run.Err;
}

// The whole 1. Bundesliga 2020/21, loaded the way a download stores it.
class PlacesCommandTest : public StatisticsCommandsTest {
protected:
    void SetUp() override {
        std::ifstream csv(RAV_REAL_SEASON_DIR "/league0.csv");
        std::ostringstream text;
        text << csv.rdbuf();
        std::string error;
        // Converts the season CSV into the data text a download would store. The error string is
        // filled only on failure and is shown by the assertion.
        const auto converted = server::ConvertLeagueCsv(0, text.str(), "league0.csv", error);
        ASSERT_TRUE(converted) << error;
        const QString file = files_.filePath(QStringLiteral("league0.txt"));
        // Written in binary mode so the converted text reaches the file byte for byte, without
        // newline translation.
        std::ofstream(file.toStdString(), std::ios::binary) << converted->DataText;
        const CliRun load =
            Cli({QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("0"), file});
        ASSERT_EQ(load.ExitCode, 0) << load.Err;
    }
    CliRun Places(QStringList more) {
        return Cli(
            QStringList{QStringLiteral("places"), QStringLiteral("--league"), QStringLiteral("0")} +
            more);
    }
    // rfind(..., 0) == 0 is a prefix test. The appended tab makes it match the whole team name,
    // not just its beginning.
    static std::vector<std::string> TeamLines(const std::string& out, const std::string& team) {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(out)) {
            if (line.rfind(team + "\t", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_P(PlacesCommandTest, ListsEveryTeamAndMatchdayInListOrder) {
    // From matchday 33 only matchday 34 is left, so each team prints exactly one line.
    const CliRun run =
        Places({QStringLiteral("--from"), QStringLiteral("33"), QStringLiteral("--exact")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front(), "1. FC K\xC3\xB6ln\t34\t15\t17");
    EXPECT_EQ(lines[6], "Bayern M\xC3\xBCnchen\t34\t1\t1");
    EXPECT_EQ(lines[11], "FC Schalke 04\t34\t18\t18");
    EXPECT_EQ(lines.back(), "Werder Bremen\t34\t15\t17");
}

TEST_P(PlacesCommandTest, ExactPlacesNarrowTheEstimate) {
    const QStringList from20{QStringLiteral("--from"), QStringLiteral("20")};
    const CliRun estimate = Places(from20);
    const CliRun exact = Places(from20 + QStringList{QStringLiteral("--exact")});
    ASSERT_EQ(estimate.ExitCode, 0) << estimate.Err;
    ASSERT_EQ(exact.ExitCode, 0) << exact.Err;
    // From matchday 20 there are 34 − 20 = 14 matchdays left for each of the 18 teams.
    EXPECT_EQ(Lines(exact.Out).size(), 18u * 14u);
    // Bayern München after matchday 20 with 14 matchdays to play: the estimate lets it fall
    // to the bottom, but the other 17 cannot all pass it, as they take points off each other.
    EXPECT_EQ(TeamLines(estimate.Out, "Bayern M\xC3\xBCnchen").back(),
              "Bayern M\xC3\xBCnchen\t34\t1\t18");
    EXPECT_EQ(TeamLines(exact.Out, "Bayern M\xC3\xBCnchen").back(),
              "Bayern M\xC3\xBCnchen\t34\t1\t17");
}

TEST_P(PlacesCommandTest, SeasonOverPrintsNothing) {
    // With --from 34 no matchday is left, so both modes print nothing and succeed.
    for (const bool exact : {false, true}) {
        QStringList options{QStringLiteral("--from"), QStringLiteral("34")};
        if (exact) {
            options << QStringLiteral("--exact");
        }
        const CliRun run = Places(options);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

TEST_P(PlacesCommandTest, RefusesAMatchdayTheLeagueLacks) {
    // 35 is outside 0..34 and is refused as a usage error with exit code 2.
    const CliRun run = Places({QStringLiteral("--from"), QStringLiteral("35")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("--from takes a matchday 0..34"), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Runners, PlacesCommandTest,
                         ::testing::Values(Runner::Process, Runner::InProcess),
                         [](const auto& param) {
                             // Both instantiations name their cases "Process" and "InProcess"
                             // rather than by index.
                             return param.param == Runner::Process ? "Process" : "InProcess";
                         });

INSTANTIATE_TEST_SUITE_P(Runners, StatisticsCommandsTest,
                         ::testing::Values(Runner::Process, Runner::InProcess),
                         [](const auto& param) {
                             return param.param == Runner::Process ? "Process" : "InProcess";
                         });

} // namespace
} // namespace rav
