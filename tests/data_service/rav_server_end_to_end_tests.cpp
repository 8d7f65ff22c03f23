// The client against the real data server: all eight leagues downloaded into a fresh store,
// the revision round trip, a reload after changed data, and the real final table.

#include "core/catalogue.h"
#include "core/standings.h"
#include "data_service/league_download.h"
#include "data_service/update_check.h"
#include "settings/settings_keys.h"
#include "support/network_fixture.h"
#include "support/rav_server_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rav {
namespace {

#ifdef RAV_SERVER_EXECUTABLE

class RavServerTest : public test::NetworkTest {
protected:
    // The server process is started before the client because its port is known only after it
    // starts; that is why server_ and http_ are held by pointer and built here.
    void SetUp() override {
        server_ = std::make_unique<test::RavServerProcess>(RAV_SOURCE_DATA_DIR);
        // On failure the server's output is printed, to show why it did not come up.
        ASSERT_TRUE(server_->Running()) << server_->Log();
        http_ = std::make_unique<HttpClient>(settings_, server_->Address());
    }

    LeagueLoader Loader() {
        return LeagueLoader(season_, *store_, settings_, *http_, status_, messages_);
    }

    std::unique_ptr<test::RavServerProcess> server_;
    std::unique_ptr<HttpClient> http_;
    SeasonData season_;
    NullStatusProgress status_;
    test::RecordingMessageSink messages_;
};

// Counts the played matches of one league over matchdays 1 to MaxMatchdays and every slot;
// matchday 0 is never looked at.
int PlayedMatches(const SeasonData& season, int league) {
    int played = 0;
    for (int day = 1; day <= MaxMatchdays; ++day) {
        for (int slot = 0; slot < MaxMatchSlots; ++slot) {
            played += season.MatchAt(league, day, slot).Played ? 1 : 0;
        }
    }
    return played;
}

TEST_F(RavServerTest, AllLeaguesDownloadIntoTheCacheAndTheFirstTableIsTheRealOne) {
    for (int league = 0; league < MaxLeagues; ++league) {
        // Each league is requested with the revision currently held in settings_, and every league
        // must load and leave a non-empty cache entry.
        EXPECT_TRUE(Loader().LoadLeagueData(league, true, settings_.DataRevision[league]))
            << league;
        EXPECT_FALSE(store_->GetSettingValue(SectionData, LeagueCacheKey(league), "").empty());
    }
    EXPECT_TRUE(messages_.Shown.empty());
    // Leagues with data carry a revision; the others are served as empty leagues.
    const std::vector<int> playedPerLeague = {306, 306, 380, 0, 0, 0, 0, 0};
    for (int league = 0; league < MaxLeagues; ++league) {
        const int played = playedPerLeague[static_cast<std::size_t>(league)];
        EXPECT_EQ(PlayedMatches(season_, league), played) << league;
        // A league holds a revision of 0 or more exactly when it has played matches; leagues
        // served as empty keep a negative one.
        EXPECT_EQ(settings_.DataRevision[league] >= 0, played > 0) << league;
    }

    // The table of the first league after matchday 34, computed with the date given here.
    const StandingsTable table =
        ComputeStandings(season_, 0, 34, Date{std::chrono::year{2021} / 6 / 30});
    const auto nameAt = [&table](int rank) {
        return table[static_cast<std::size_t>(SlotOfRank(table, rank))].Name;
    };
    // Names are compared in single-byte form, with \xFC and \xF6 for the umlauts, to match the
    // ANSI text the program holds.
    EXPECT_EQ(nameAt(1), "Bayern M\xFCnchen");
    EXPECT_EQ(table[static_cast<std::size_t>(SlotOfRank(table, 1))].Points, 78);
    EXPECT_EQ(nameAt(2), "RB Leipzig");
    EXPECT_EQ(nameAt(3), "Borussia Dortmund");
    EXPECT_EQ(nameAt(4), "VfL Wolfsburg");
    EXPECT_EQ(nameAt(16), "1. FC K\xF6ln");
    EXPECT_EQ(nameAt(17), "Werder Bremen");
    EXPECT_EQ(nameAt(18), "FC Schalke 04");
}

TEST_F(RavServerTest, CurrentRevisionGetsNoChangeAndTheCachedData) {
    // The first forced load sets a revision of 0 or more and writes the same number to the store.
    ASSERT_TRUE(Loader().LoadLeagueData(0, true, -1));
    const int revision = settings_.DataRevision[0];
    ASSERT_GE(revision, 0);
    EXPECT_EQ(store_->GetSettingValue(SectionData, RevisionKey(0), ""), std::to_string(revision));

    season_ = SeasonData{};
    // Asking with the current revision gets NoChange. The forced load with that revision then has
    // to take all 306 played matches from the cache, because season_ was emptied.
    EXPECT_EQ(Loader().DownloadLeagueData(0, revision), DownloadResult::NoChange);
    EXPECT_TRUE(Loader().LoadLeagueData(0, true, revision));
    EXPECT_EQ(PlayedMatches(season_, 0), 306); // from the cache
    EXPECT_EQ(settings_.DataRevision[0], revision);
}

// Adds one goal to the home side of the first match in a league file.
void ChangeFirstResult(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The first line is skipped as a header. The second line holds the first match, whose last two
    // comma-separated fields are the home goals and the away goals.
    const std::size_t lineStart = content.find('\n') + 1;
    const std::size_t lineEnd = content.find('\n', lineStart);
    std::string line = content.substr(lineStart, lineEnd - lineStart);
    const std::size_t awayGoals = line.rfind(',');
    const std::size_t homeGoals = line.rfind(',', awayGoals - 1);
    // Example: a line ending in ",2,1" becomes one ending in ",3,1".
    const int goals = std::stoi(line.substr(homeGoals + 1, awayGoals - homeGoals - 1));
    line.replace(homeGoals + 1, awayGoals - homeGoals - 1, std::to_string(goals + 1));
    content.replace(lineStart, lineEnd - lineStart, line);
    std::ofstream(file, std::ios::trunc) << content;
}

TEST_F(RavServerTest, ReloadChangesTheRevisionOfTheChangedLeagueOnly) {
    ASSERT_TRUE(Loader().LoadLeagueData(0, true, -1));
    ASSERT_TRUE(Loader().LoadLeagueData(1, true, -1));
    const int firstLeague = settings_.DataRevision[0];
    const int secondLeague = settings_.DataRevision[1];
    const std::int16_t homeGoals = season_.MatchAt(1, 1, 0).HomeGoals;

    // The edit goes into the server's copied data folder, in league1.csv, which is read here as
    // the league with index 1.
    ChangeFirstResult(server_->DataDir().toStdString() + "/season-2020-21/league1.csv");
    ASSERT_TRUE(server_->Reload()) << server_->Log();

    // The unchanged league, asked with its old revision, gets NoChange. The changed league is
    // Parsed, gets a new revision and shows the extra goal.
    EXPECT_EQ(Loader().DownloadLeagueData(0, firstLeague), DownloadResult::NoChange);
    EXPECT_EQ(Loader().DownloadLeagueData(1, secondLeague), DownloadResult::Parsed);
    EXPECT_NE(settings_.DataRevision[1], secondLeague);
    EXPECT_EQ(season_.MatchAt(1, 1, 0).HomeGoals, homeGoals + 1);
}

TEST_F(RavServerTest, VersionHistoryAndNewsComeFromTheServer) {
    // The latest version the server reports must lead to no start-up message.
    EXPECT_EQ(DecideStartupVersion(GetLatestVersion(*http_)), StartupVersionOutcome::NoMessage);
    // The server's history is the program's own, with bare line feeds.
    std::string history = GetVersionHistory(*http_);
    std::string withCrLf;
    // Bare line feeds become CR LF so that the start of the history can be compared with
    // BuiltInHistory.
    for (const char c : history) {
        withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(withCrLf.substr(0, BuiltInHistory().size()), BuiltInHistory());
    EXPECT_NE(GetNewsLine(*http_), "");
}

#else

// When the server executable is not part of the build, the suite is reported as skipped rather
// than being absent.
TEST(RavServerTest, NeedsTheServer) {
    GTEST_SKIP() << "rav-server is not part of this build";
}

#endif

} // namespace
} // namespace rav
