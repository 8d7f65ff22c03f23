// Fetching league data from a scripted server on loopback: the request, every kind of reply
// with its message and revision handling, and the choice between cache and server.

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "data_service/league_download.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"
#include "support/network_fixture.h"
#include "support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <optional>

namespace rav {
namespace {

using test::ScriptedHttpServer;
using test::ScriptedReply;

// Matchday 1 of the first league: two records, the second with the kick-off of the first.
constexpr std::string_view TwoMatches = "1|1809202030|0|1|2|0;||2|3||";

// The text is converted once with AnsiFromUtf8 and kept in a function-local static, because the
// message sink receives ANSI text and the cases compare against it byte for byte.
const std::string& ConnectionMessage() {
    static const std::string text = AnsiFromUtf8(
        "Konnte keine Verbindung zum Server herstellen.\r\n\r\nBitte prüfen Sie ihre aktuellen "
        "Interneteinstellungen.\r\nZu Stoßzeiten (wie z.B. bei endenden Spieltagen am "
        "Wochenende) kann es vorkommen, dass der Server überlastet ist und damit nicht "
        "erreichbar ist. Bitte haben Sie daher Verständnis.");
    return text;
}

const std::string& UnavailableMessage() {
    static const std::string text = AnsiFromUtf8(
        "Die Seite ist zur Zeit nicht erreichbar.\r\n\r\nBitte versuchen Sie es zu einem "
        "späteren Zeitpunkt.");
    return text;
}

// This message is built on every call, unlike the two above: the converted German text is followed
// by SupportMailAddress() in parentheses and a closing full stop.
std::string BlockedMessage() {
    return AnsiFromUtf8(
               "Sie benutzen eine Software (wie bspw. Steganos Internet Anonym, WebWasher, "
               "SaferSurf, BlueCoat, u.A.), die den direkten Kontakt mit dem Datenserver "
               "verhindert. Um dieses problem zu umgehen, deaktivieren Sie bitte etwaige "
               "Software. Falls dies das Problem nicht lösen sollte oder Sie weitere Fragen "
               "diesbezüglich haben, wenden Sie sich hierzu bitte per Mail an den Support (") +
           SupportMailAddress() + ").";
}

// Every test starts with a server that answers each request with the scrambled TwoMatches, so a
// test calls ServeDecoded only when it needs another reply.
class LeagueDownloadTest : public test::NetworkTest {
protected:
    LeagueDownloadTest() { ServeDecoded(std::string(TwoMatches)); }

    /// The server answers with the scrambled form of this text (nothing: a 404 page).
    void ServeDecoded(std::optional<std::string> decoded) {
        ScriptedReply reply;
        if (decoded) {
            reply.Body = Toggle128Text(*decoded);
        } else {
            reply.Status = 404;
            reply.Body = "Seite nicht gefunden";
        }
        // AlwaysReply replaces the previous script, so the reply set here serves every request
        // until the next ServeDecoded.
        server_.AlwaysReply(reply);
    }

    // Builds a fresh LeagueLoader on each call; what one download leaves behind survives only in
    // season_, the store and settings_, and that is what the tests inspect.
    LeagueLoader Loader() {
        return LeagueLoader(season_, *store_, settings_, http_, status_, messages_);
    }

    std::string StoredRevision(int league) const {
        // The fallback "none" can never equal a number, so a missing revision key never passes for
        // a stored one.
        return store_->GetSettingValue(SectionData, RevisionKey(league), "none");
    }
    std::string StoredCache(int league) const {
        return store_->GetSettingValue(SectionData, LeagueCacheKey(league), "");
    }

    void ExpectTwoMatchesIn(const SeasonData& season) const {
        const Match& first = season.MatchAt(0, 1, 0);
        EXPECT_EQ(first.HomeTeam, CatalogueTeamName(0, 0));
        EXPECT_EQ(first.AwayTeam, CatalogueTeamName(0, 1));
        // The kick-off digits 1809202030 of TwoMatches must come back as "18.09.20 20:30".
        EXPECT_EQ(first.KickOff, "18.09.20 20:30");
        EXPECT_TRUE(first.Played);
        // The second record leaves its kick-off empty and is expected with team 2 of the first
        // league at home and not played.
        EXPECT_EQ(season.MatchAt(0, 1, 1).HomeTeam, CatalogueTeamName(0, 2));
        EXPECT_FALSE(season.MatchAt(0, 1, 1).Played);
    }

    ScriptedHttpServer server_;
    // Declared after server_ because it needs the server's address when it is constructed;
    // settings_ belongs to the base class and is already built by then.
    HttpClient http_{settings_, server_.Address()};
    SeasonData season_;
    test::RecordingStatus status_;
    test::RecordingMessageSink messages_;
};

TEST_F(LeagueDownloadTest, RequestNamesLeagueNumberAndRevision) {
    LeagueLoader loader = Loader();
    // The league is sent one higher than its index, and the revision is sent as given: league 0
    // with revision -1 becomes l=1&ui=-1, and league 7 with 42 becomes l=8&ui=42.
    EXPECT_EQ(loader.RequestLeagueData(0, -1), TwoMatches);
    EXPECT_EQ(loader.RequestLeagueData(7, 42), TwoMatches);

    ASSERT_EQ(server_.Requests().size(), 2u);
    EXPECT_EQ(server_.Requests()[0].Target, "/rav/ud/gd2021.php?l=1&ui=-1");
    EXPECT_EQ(server_.Requests()[1].Target, "/rav/ud/gd2021.php?l=8&ui=42");
    // Only the first status text set during the requests is checked, not the last.
    EXPECT_EQ(status_.Texts.front(), "Download...");
}

// One server reply and what DownloadLeagueData must make of it: the result, the one message box if
// any, and the revision afterwards.
struct ReplyCase {
    const char* Name;
    std::optional<std::string> Decoded; ///< nothing: the server fails
    DownloadResult Result;
    std::string Message; ///< "" = none
    int RevisionAfter;   ///< it starts at 5
};

TEST_F(LeagueDownloadTest, EveryReplyGivesItsResultMessageAndRevision) {
    const std::string connection = ConnectionMessage();
    // Taken together, the cases show that a number after a single "<>" replaces the revision
    // whatever the result is. A part that is no number, or a body with two separators, leaves the
    // revision at 5, and a negative number is still taken.
    const std::vector<ReplyCase> cases = {
        {"blocked", "Hn3%pZx6U", DownloadResult::Failed, BlockedMessage(), 5},
        {"blocked with revision", "Hn3%pZx6U<>17", DownloadResult::Failed, BlockedMessage(), 17},
        {"server failure", std::nullopt, DownloadResult::Failed, connection, 5},
        {"no change", "Tq8#rW2eK", DownloadResult::NoChange, "", 5},
        {"no change with revision", "Tq8#rW2eK<>17", DownloadResult::NoChange, "", 17},
        {"unavailable with revision", "1<>8", DownloadResult::Failed, UnavailableMessage(), 8},
        // A body of one character is no answer at all.
        {"unavailable alone", "1", DownloadResult::Failed, connection, 5},
        {"server error code", "2<>3", DownloadResult::Failed, connection, 3},
        {"server error code alone", "2", DownloadResult::Failed, connection, 5},
        {"only a revision", "<>17", DownloadResult::Failed, connection, 17},
        {"data with revision", std::string(TwoMatches) + "<>9", DownloadResult::Parsed, "", 9},
        {"data without revision", std::string(TwoMatches), DownloadResult::Parsed, "", 5},
        {"three parts keep the revision", std::string(TwoMatches) + "<>1<>2",
         DownloadResult::Parsed, "", 5},
        {"revision that is no number", "Tq8#rW2eK<>x7", DownloadResult::NoChange, "", 5},
        {"negative revision", "Tq8#rW2eK<>-1", DownloadResult::NoChange, "", -1},
        {"empty league", "Wc5&yJ1oD", DownloadResult::Parsed, "", 5},
        {"empty league marker is not split", "Wc5&yJ1oD<>4", DownloadResult::Parsed, "", 4},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The in-memory and the stored revision are both put back to 5, and old messages are
        // cleared, so every case is measured from the same start.
        settings_.DataRevision[0] = 5;
        store_->SaveSettingValue(SectionData, RevisionKey(0), "5");
        messages_.Shown.clear();
        ServeDecoded(c.Decoded);

        EXPECT_EQ(Loader().DownloadLeagueData(0, -1), c.Result);
        EXPECT_EQ(settings_.DataRevision[0], c.RevisionAfter);
        // The revision is also written to the store, even by failing cases: "unavailable with
        // revision" leaves 8 there and "server error code" leaves 3.
        EXPECT_EQ(StoredRevision(0), std::to_string(c.RevisionAfter));
        if (c.Message.empty()) {
            EXPECT_TRUE(messages_.Shown.empty());
        } else {
            // Each case that names a message shows exactly one box, with the exclamation icon and
            // the default title.
            ASSERT_EQ(messages_.Shown.size(), 1u);
            EXPECT_EQ(messages_.Shown[0].Icon, MessageIcon::Exclamation);
            EXPECT_EQ(messages_.Shown[0].Text, c.Message);
            EXPECT_EQ(messages_.Shown[0].Title, DefaultMessageTitle);
        }
    }
}

TEST_F(LeagueDownloadTest, ParsedReplyFillsTheLeagueAndTheEmptyMarkerClearsIt) {
    // The default reply fills matchday 1 of the first league.
    EXPECT_EQ(Loader().DownloadLeagueData(0, -1), DownloadResult::Parsed);
    ExpectTwoMatchesIn(season_);

    // The empty-league reply is also Parsed, yet it clears the matches; the team names stay those
    // of the catalogue.
    ServeDecoded("Wc5&yJ1oD");
    EXPECT_EQ(Loader().DownloadLeagueData(0, -1), DownloadResult::Parsed);
    EXPECT_EQ(season_.MatchAt(0, 1, 0), Match::Cleared());
    EXPECT_EQ(season_.TeamAt(0, 0).Name, CatalogueTeamName(0, 0));
}

// Replies the protocol lets through as data but in which not one match can be read: the
// "Fehlerhafte Daten" box, and the league, its cache and its revision stay as they were.
TEST_F(LeagueDownloadTest, DamagedDataKeepsLeagueCacheAndRevision) {
    // The first forced load stores the cache and revision 9, which every damaged reply below must
    // leave untouched.
    ServeDecoded(std::string(TwoMatches) + "<>9");
    ASSERT_TRUE(Loader().LoadLeagueData(0, true, -1));
    const std::string cached = StoredCache(0);

    std::string everyByte;
    // With i % 256, the 1024 bytes contain each of the 256 byte values four times.
    for (int i = 0; i < 1024; ++i) {
        everyByte += static_cast<char>(i % 256);
    }
    struct Case {
        const char* Name;
        std::string Body; ///< sent as it is, not scrambled
    };
    // The last two bodies carry revisions of their own (12 and 13), yet the revision stays at 9,
    // so a reply without a readable match does not move it.
    for (const Case& c :
         {Case{"every byte value", everyByte}, Case{"64 NULs", std::string(64, '\0')},
          Case{"records without fields", Toggle128Text("x;y;z<>12")},
          Case{"team numbers out of range", Toggle128Text("1|1809202030|99|98||<>13")}}) {
        SCOPED_TRACE(c.Name);
        ScriptedReply reply;
        reply.Body = c.Body;
        server_.AlwaysReply(reply);
        messages_.Shown.clear();

        // Damaged data gives false and one box titled "Fehlerhafte Daten" with the information
        // icon, not the exclamation icon used for the protocol failures.
        EXPECT_FALSE(Loader().LoadLeagueData(0, true, -1));
        ASSERT_EQ(messages_.Shown.size(), 1u);
        EXPECT_EQ(messages_.Shown[0].Title, "Fehlerhafte Daten");
        EXPECT_EQ(messages_.Shown[0].Icon, MessageIcon::Information);
        ExpectTwoMatchesIn(season_);
        EXPECT_EQ(StoredCache(0), cached);
        EXPECT_EQ(StoredRevision(0), "9");
        EXPECT_EQ(settings_.DataRevision[0], 9);
    }
}

TEST_F(LeagueDownloadTest, ForcedLoadSavesNewDataAndFallsBackToTheCache) {
    // The forced load with the default reply writes the cache; reading it back into a separate
    // SeasonData shows that the cache alone reproduces both matches.
    EXPECT_TRUE(Loader().LoadLeagueData(0, true, -1));
    const std::string cached = StoredCache(0);
    ASSERT_FALSE(cached.empty());
    SeasonData fromCache;
    test::RecordingStatus status;
    ASSERT_TRUE(LoadLeagueCache(*store_, fromCache, status, messages_, 0));
    ExpectTwoMatchesIn(fromCache);

    struct Case {
        std::optional<std::string> Decoded;
        bool Expected;
    };
    // Only the no-change reply counts as success. A server failure, the unavailable reply and the
    // blocked reply give false, yet in all four cases the league is filled from the cache and the
    // cache is left as it was.
    for (const Case& c : {Case{"Tq8#rW2eK<>3", true}, Case{std::nullopt, false},
                          Case{"1<>4", false}, Case{"Hn3%pZx6U", false}}) {
        SCOPED_TRACE(c.Decoded.value_or("server failure"));
        // Emptying season_ before each case makes ExpectTwoMatchesIn prove that this call filled
        // the matches.
        season_ = SeasonData{};
        ServeDecoded(c.Decoded);
        EXPECT_EQ(Loader().LoadLeagueData(0, true, -1), c.Expected);
        ExpectTwoMatchesIn(season_); // the cached data is shown either way
        EXPECT_EQ(StoredCache(0), cached);
    }
}

TEST_F(LeagueDownloadTest, CacheFirstAsksTheServerOnlyWithoutUsableCache) {
    // Nothing cached: downloaded and saved.
    EXPECT_TRUE(Loader().LoadLeagueData(0, false, -1));
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_FALSE(StoredCache(0).empty());

    // Cached: the server is not asked.
    season_ = SeasonData{};
    // season_ was emptied first, so the matches checked next can only come from the cache, and the
    // request count stays at 1.
    EXPECT_TRUE(Loader().LoadLeagueData(0, false, -1));
    EXPECT_EQ(server_.Requests().size(), 1u);
    ExpectTwoMatchesIn(season_);

    // Damaged cache: its message, then the server.
    store_->SaveSettingValue(SectionData, LeagueCacheKey(0), CryptText("Wahr;x"));
    messages_.Shown.clear();
    EXPECT_TRUE(Loader().LoadLeagueData(0, false, -1));
    // The damaged cache shows its own "Fehlerhafte Daten" box; then the server is asked, which
    // raises the count to 2, and the load still gives true.
    EXPECT_EQ(server_.Requests().size(), 2u);
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_EQ(messages_.Shown[0].Title, "Fehlerhafte Daten");
}

TEST_F(LeagueDownloadTest, CacheFirstWithoutCacheReportsTheServerAnswer) {
    struct Case {
        std::optional<std::string> Decoded;
        bool Expected;
        bool Cached;
    };
    // With no cache, the no-change reply still counts as success but stores nothing. A server
    // failure and a bare revision give false, and only real data is both true and cached.
    for (const Case& c : {Case{"Tq8#rW2eK", true, false}, Case{std::nullopt, false, false},
                          Case{"<>17", false, false}, Case{std::string(TwoMatches), true, true}}) {
        SCOPED_TRACE(c.Decoded.value_or("server failure"));
        // A new TemporaryStore is made for each case, so no case finds the cache written by the
        // one before; the loader is built on it instead of on store_.
        test::TemporaryStore fresh; // an empty store each time
        LeagueLoader loader(season_, fresh.Store, settings_, http_, status_, messages_);
        ServeDecoded(c.Decoded);
        EXPECT_EQ(loader.LoadLeagueData(0, false, -1), c.Expected);
        EXPECT_EQ(!fresh.Store.GetSettingValue(SectionData, LeagueCacheKey(0), "").empty(),
                  c.Cached);
    }
}

} // namespace
} // namespace rav
