/*
 * Unit tests of the reply functions with no process or socket involved. AnswerRequest takes a
 * ServerData, a path, query parameters, the request's Host and a fallback listen address, and
 * returns a Reply with status, body and content type. League and news bodies are scrambled with
 * Toggle128Text, so the tests unscramble them before comparing. A last group checks that
 * PreparedReplies holds, for every league and revision, the same reply LeagueDataReply computes.
 */
#include "rav-server/prepared_replies.h"
#include "rav-server/replies.h"
#include "settings/text_scrambling.h"

#include <gtest/gtest.h>

namespace rav::server {
namespace {

// Listen address used for the setup link when the Host value cannot be used.
constexpr std::string_view Fallback = "127.0.0.1:8021";

// Only Leagues[0] gets data. Its revision is set to 4711 by hand rather than hashed, so the
// expected "<>4711" suffix is fixed; every other league stays empty.
ServerData SampleData() {
    ServerData data;
    data.Leagues[0].DataText = "1|1809202030|6|11|8|0;||0|3|2|3";
    data.Leagues[0].Revision = 4711;
    data.Leagues[0].RecordCount = 2;
    data.LatestVersion = "2.6.1";
    data.History = "v2.6.1 (22.10.2020)\n- Korrektur";
    data.News = "Gr\xFC\xDF"
                "e";
    return data;
}

Reply Get(const ServerData& data, std::string_view path, const QueryParams& params,
          std::string_view host = "example.test:8021") {
    return AnswerRequest(data, path, params, host, Fallback);
}

/// The reply body as the client sees it after unscrambling.
std::string Decoded(const Reply& reply) {
    return Toggle128Text(reply.Body);
}

TEST(Replies, LeagueDataCarriesTheRevisionOrTheNoChangeMarker) {
    const ServerData data = SampleData();
    struct Case {
        const char* Ui;
        const char* Decoded;
    };
    // "-1" and a stale "4710" both get the full text; only the matching "4711" gets the no-change
    // marker. All three end in "<>4711".
    const Case cases[] = {
        {"-1", "1|1809202030|6|11|8|0;||0|3|2|3<>4711"},
        {"4710", "1|1809202030|6|11|8|0;||0|3|2|3<>4711"},
        {"4711", "Tq8#rW2eK<>4711"},
    };
    for (const Case& c : cases) {
        const Reply reply = Get(data, LeagueDataPath, {{"l", "1"}, {"ui", c.Ui}});
        EXPECT_EQ(reply.Status, StatusOk) << c.Ui;
        EXPECT_EQ(Decoded(reply), c.Decoded) << c.Ui;
    }
    // The body on the wire is the scrambled text, not the plain one.
    EXPECT_EQ(Get(data, LeagueDataPath, {{"l", "1"}, {"ui", "4711"}}).Body,
              Toggle128Text("Tq8#rW2eK<>4711"));
}

TEST(Replies, EmptyLeagueAnswersTheBareMarkerWhateverTheRevision) {
    const ServerData data = SampleData();
    // l=2 and l=8 read the empty Leagues[1] and Leagues[7]. Whatever ui says, the body is the
    // marker alone, with no "<>" and no revision.
    for (const char* league : {"2", "8"}) {
        for (const char* ui : {"-1", "0", "4711"}) {
            const Reply reply = Get(data, LeagueDataPath, {{"l", league}, {"ui", ui}});
            EXPECT_EQ(reply.Status, StatusOk);
            EXPECT_EQ(reply.Body, Toggle128Text("Wc5&yJ1oD")) << league << " " << ui;
        }
    }
}

TEST(Replies, BadLeagueQueriesAreNotFound) {
    const ServerData data = SampleData();
    // Missing parameters, leagues outside 1..8, non-digits, trailing characters, empty values, an
    // overflowing league number, a ui that is not a whole number, has a leading space or is one
    // past the 32-bit unsigned range, and upper-case parameter names all get 404.
    const QueryParams cases[] = {
        {},
        {{"l", "1"}},
        {{"ui", "-1"}},
        {{"l", "0"}, {"ui", "-1"}},
        {{"l", "9"}, {"ui", "-1"}},
        {{"l", "-1"}, {"ui", "-1"}},
        {{"l", "abc"}, {"ui", "-1"}},
        {{"l", "1x"}, {"ui", "-1"}},
        {{"l", ""}, {"ui", "-1"}},
        {{"l", "99999999999999999999"}, {"ui", "-1"}},
        {{"l", "1"}, {"ui", ""}},
        {{"l", "1"}, {"ui", "abc"}},
        {{"l", "1"}, {"ui", "1.5"}},
        {{"l", "1"}, {"ui", " 4711"}},
        {{"l", "1"}, {"ui", "4294967296"}},
        {{"L", "1"}, {"UI", "-1"}},
    };
    for (const QueryParams& params : cases) {
        const Reply reply = Get(data, LeagueDataPath, params);
        EXPECT_EQ(reply.Status, StatusNotFound) << params.size();
        EXPECT_NE(reply.Body.find("Seite nicht gefunden"), std::string::npos);
    }
}

TEST(Replies, ProgramInfoAnswersVersionHistoryAndSetupAddress) {
    const ServerData data = SampleData();
    EXPECT_EQ(Get(data, ProgramInfoPath, {{"s", "2"}}).Body, "2.6.1");
    EXPECT_EQ(Get(data, ProgramInfoPath, {{"s", "1"}}).Body, "v2.6.1 (22.10.2020)\n- Korrektur");
    // The Host value goes into the setup link as it is when it is a plain host.
    EXPECT_EQ(Get(data, ProgramInfoPath, {{"s", "0"}}).Body,
              "http://example.test:8021/rav/dl/setup/rav2021_setup.exe");
    // A Host value that is missing or not a plain host falls back to the listen address.
    for (const char* host : {"", "evil host", "a/b", "x\r\nSet-Cookie: 1"}) {
        EXPECT_EQ(Get(data, ProgramInfoPath, {{"s", "0"}}, host).Body,
                  "http://127.0.0.1:8021/rav/dl/setup/rav2021_setup.exe")
            << host;
    }
    // s must be exactly "0", "1" or "2": a missing s, "3", "" and the leading-zero "02" are all
    // not found.
    for (const QueryParams& params : {QueryParams{}, QueryParams{{"s", "3"}},
                                      QueryParams{{"s", ""}}, QueryParams{{"s", "02"}}}) {
        const Reply reply = Get(data, ProgramInfoPath, params);
        EXPECT_EQ(reply.Status, StatusNotFound);
        EXPECT_NE(reply.Body.find("Seite nicht gefunden"), std::string::npos);
    }
}

TEST(Replies, NewsIsScrambledAndOtherPathsAreNotFound) {
    const ServerData data = SampleData();
    const Reply news = Get(data, NewsPath, {});
    EXPECT_EQ(news.Status, StatusOk);
    EXPECT_EQ(Decoded(news), "Gr\xFC\xDF"
                             "e");
    // Paths match exactly: a trailing slash, different case, another year, the setup file itself
    // or an extra suffix are not served, even with valid parameters.
    for (const char* path : {"/", "/rav/ud/gd2021.php/", "/rav/ud/GD2021.php", "/rav/ud/gd2020.php",
                             "/rav/dl/setup/rav2021_setup.exe", "/rav/ud/news2021.phpx"}) {
        const Reply reply = Get(data, path, {{"l", "1"}, {"ui", "-1"}, {"s", "2"}});
        EXPECT_EQ(reply.Status, StatusNotFound) << path;
        EXPECT_NE(reply.Body.find("Seite nicht gefunden"), std::string::npos) << path;
    }
}

} // namespace
} // namespace rav::server

namespace rav::server {
namespace {

TEST(Replies, HomepageAndReportPageAreHtml) {
    ServerData data = SampleData();
    // The news holds markup and an ampersand to show that the home page HTML-escapes it.
    data.News = "<b>Tore & Punkte</b>";
    const Reply home = Get(data, "/", {});
    EXPECT_EQ(home.Status, StatusOk);
    EXPECT_EQ(home.ContentType, HtmlType);
    EXPECT_NE(home.Body.find("Saison 2020 / 2021"), std::string::npos);
    EXPECT_NE(home.Body.find("&lt;b&gt;Tore &amp; Punkte&lt;/b&gt;"), std::string::npos);
    // One row shows a league without data and one a league with data, each followed by its status
    // text in the next cell.
    EXPECT_NE(home.Body.find("Regionalliga West</td><td>noch keine Daten"), std::string::npos);
    EXPECT_NE(home.Body.find("1. Bundesliga</td><td>Spielplan und Ergebnisse verf\xFCgbar"),
              std::string::npos);

    // s=report on "/" gives the error-report page.
    const Reply report = Get(data, "/", {{"s", "report"}});
    EXPECT_EQ(report.Status, StatusOk);
    EXPECT_NE(report.Body.find("Fehler melden"), std::string::npos);
}

} // namespace
} // namespace rav::server

namespace rav::server {
namespace {

// The prepared replies stand in for the computed ones on every league request.
TEST(PreparedReplies, EveryLeagueRequestGetsTheComputedReply) {
    auto data = std::make_shared<ServerData>(SampleData());
    // Leagues[7] gets data with revision 0, so the case where ui 0 matches the revision is covered
    // as well. The ui values sit on both sides of 4711 and include the int32 maximum.
    data->Leagues[7].DataText = "1||3|4|1|1";
    data->Leagues[7].Revision = 0;
    const PreparedReplies prepared(data);
    for (int league = 0; league < MaxLeagues; ++league) {
        for (const std::int32_t ui : {-1, 0, 1, 4710, 4711, 4712, 2147483647}) {
            const LeagueQuery query{league, ui};
            const Reply computed = LeagueDataReply(*data, query);
            // LeagueSlot maps a query to a slot, and At returns the reply stored there.
            const Reply& stored = prepared.At(prepared.LeagueSlot(query));
            EXPECT_EQ(stored.Status, computed.Status) << league << " " << ui;
            EXPECT_EQ(stored.Body, computed.Body) << league << " " << ui;
            EXPECT_EQ(stored.ContentType, computed.ContentType) << league << " " << ui;
        }
    }
    // The not-found reply also has a fixed slot, with the same body and status as NotFoundReply().
    EXPECT_EQ(prepared.At(PreparedReplies::NotFoundSlot).Body, NotFoundReply().Body);
    EXPECT_EQ(prepared.At(PreparedReplies::NotFoundSlot).Status, StatusNotFound);
}

} // namespace
} // namespace rav::server
