// The real rav-server executable on a loopback port with a private copy of the fixture data.

#include "rav-server/server_data.h"
#include "settings/text_scrambling.h"
#include "support/rav_server_process.h"
#include "temp_data_dir.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace rav::server {
namespace {

using rav::test::RawExchange;
using rav::test::ServerProcess;
using test::FixtureDataDir;
using test::ReadFile;
using test::TempDataDir;
using test::WriteFile;

// Parsed league reply; a Status of 0 with both parts empty means no HTTP reply came back at all.
struct LeagueAnswer {
    int Status = 0;
    std::string DataPart;
    std::string Revision;
};

// Requests league leagueNumber (1-based in the query, so 1 reads Leagues[0]) with ui as the
// client's known revision. It unscrambles the body and splits it at the first "<>": "abc<>4711"
// gives DataPart "abc" and Revision "4711". Without a separator the whole decoded text becomes
// DataPart and Revision stays empty.
LeagueAnswer AskLeague(int port, int leagueNumber, const std::string& revision) {
    httplib::Client client("127.0.0.1", port);
    const auto result =
        client.Get("/rav/ud/gd2021.php?l=" + std::to_string(leagueNumber) + "&ui=" + revision);
    if (!result) {
        return {};
    }
    // The same Toggle128Text call that scrambles a body also restores it, so the wire text is
    // decoded with it here.
    const std::string decoded = Toggle128Text(result->body);
    const std::size_t separator = decoded.find("<>");
    if (separator == std::string::npos) {
        return {result->status, decoded, ""};
    }
    return {result->status, decoded.substr(0, separator), decoded.substr(separator + 2)};
}

// A process killed by a signal, or one that exits with a code other than 0, does not count as
// clean.
bool ExitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Changes the first result of the league file, so its data text changes.
void ChangeFirstResult(const std::filesystem::path& file, const std::string& from,
                       const std::string& to) {
    std::string csv = ReadFile(file);
    const std::size_t at = csv.find(from);
    // A fatal assertion here only leaves this helper; the calling test goes on with the file
    // unchanged, so callers should not rely on the change having happened.
    ASSERT_NE(at, std::string::npos);
    // Only the first occurrence is replaced, and the file is written back in place so the next
    // SIGHUP reload reads it.
    csv.replace(at, from.size(), to);
    WriteFile(file, csv);
}

// Each test gets its own copy of the fixture data and its own server process on a loopback port.
class RavServerProcess : public ::testing::Test {
protected:
    // A failed assertion in SetUp skips the test body, so no test talks to a server that never
    // started listening.
    void SetUp() override { ASSERT_TRUE(server_.WaitUntilListening()); }

    // Declared before server_ so the directory exists when the process starts, and destroyed after
    // it, so the server goes first.
    TempDataDir data_{FixtureDataDir()};
    // A short time-out: some garbage leaves the HTTP library waiting for more, and a test
    // that waits for the server to hang up should not wait long.
    ServerProcess server_{data_.Path(), {"--timeout", "2"}};
};

TEST_F(RavServerProcess, AnswersEveryRequestTypeAndStopsOnSigterm) {
    // A ui of "-1" matches no revision, so the full data text comes back.
    const LeagueAnswer league = AskLeague(server_.Port(), 1, "-1");
    EXPECT_EQ(league.Status, 200);
    EXPECT_EQ(league.DataPart, "1|1809202030|6|11|8|0;|1909201530|0|3|2|3;||7|1|1|1;2||8|2||;"
                               "|0201211800|10|4|0|2");
    EXPECT_EQ(league.Revision, std::to_string(LeagueRevision(league.DataPart)));
    // Asking with the revision just received gets the no-change marker instead of the data.
    EXPECT_EQ(AskLeague(server_.Port(), 1, league.Revision).DataPart, "Tq8#rW2eK");
    // l=4 reads Leagues[3], which has no fixtures, so the bare marker comes back without a
    // revision.
    EXPECT_EQ(AskLeague(server_.Port(), 4, "-1").DataPart, "Wc5&yJ1oD");

    httplib::Client client("127.0.0.1", server_.Port());
    const auto version = client.Get("/rav/dl/fw2021.php?s=2");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, "2.7.0");
    EXPECT_EQ(version->get_header_value("Content-Type"), "text/plain; charset=windows-1252");
    const auto setup = client.Get("/rav/dl/fw2021.php?s=0");
    ASSERT_TRUE(setup);
    // The setup link is built from the Host header the client sent, so it carries this test's
    // port.
    EXPECT_EQ(setup->body, "http://127.0.0.1:" + std::to_string(server_.Port()) +
                               "/rav/dl/setup/rav2021_setup.exe");
    const auto news = client.Get("/rav/ud/news2021.php");
    ASSERT_TRUE(news);
    EXPECT_EQ(Toggle128Text(news->body), "Gr\xFC\xDF"
                                         "e vom Testserver");
    // An unknown path, league 9 (outside 1..8) and s=7 all get the German not-found page with
    // status 404.
    for (const char* path :
         {"/index.php", "/rav/ud/gd2021.php?l=9&ui=-1", "/rav/dl/fw2021.php?s=7"}) {
        const auto missing = client.Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
        EXPECT_NE(missing->body.find("Seite nicht gefunden"), std::string::npos) << path;
    }
    // A POST to a valid league path is also not found.
    const auto posted = client.Post("/rav/ud/gd2021.php?l=1&ui=-1", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404);
    EXPECT_NE(posted->body.find("Seite nicht gefunden"), std::string::npos);

    // The trailing space keeps the match to this exact target. The log line holds the time, the
    // client address, the status and the body size: "2.7.0" is 5 bytes, hence " 200 5".
    const std::string logged = server_.WaitForLine("GET /rav/dl/fw2021.php?s=2 ");
    EXPECT_TRUE(logged.starts_with("20")) << logged; // the time comes first
    EXPECT_NE(logged.find(" 127.0.0.1:"), std::string::npos) << logged;
    EXPECT_TRUE(logged.ends_with(" 200 5")) << logged;

    server_.Signal(SIGTERM);
    EXPECT_TRUE(ExitedCleanly(server_.WaitForExit()));
}

TEST_F(RavServerProcess, HangupReloadsOnlyTheChangedLeagueAndKeepsDataOnAFailedReload) {
    const LeagueAnswer before0 = AskLeague(server_.Port(), 1, "-1");
    const LeagueAnswer before2 = AskLeague(server_.Port(), 3, "-1");
    ASSERT_FALSE(before0.Revision.empty());
    ASSERT_FALSE(before2.Revision.empty());

    // Turns the last field of league 1's first record from 0 to 1, which the check on
    // after0.DataPart expects.
    ChangeFirstResult(data_.LeagueFile(0), "FC Schalke 04,8,0", "FC Schalke 04,8,1");
    server_.Signal(SIGHUP);
    // Waiting for the log line ensures the new snapshot is in place before the next request.
    ASSERT_NE(server_.WaitForLine("reloaded"), "");

    // The old revision no longer matches, so the full text comes back with a new revision.
    const LeagueAnswer after0 = AskLeague(server_.Port(), 1, before0.Revision);
    EXPECT_NE(after0.Revision, before0.Revision);
    EXPECT_TRUE(after0.DataPart.starts_with("1|1809202030|6|11|8|1;")) << after0.DataPart;
    EXPECT_EQ(AskLeague(server_.Port(), 1, after0.Revision).DataPart, "Tq8#rW2eK");
    // l=3 reads Leagues[2], whose file was not touched, so its revision stays the same and the old
    // one still gets the marker.
    const LeagueAnswer after2 = AskLeague(server_.Port(), 3, before2.Revision);
    EXPECT_EQ(after2.Revision, before2.Revision);
    EXPECT_EQ(after2.DataPart, "Tq8#rW2eK");

    // Appends a row that is too short for a match record, so the next reload fails.
    WriteFile(data_.LeagueFile(0), ReadFile(data_.LeagueFile(0)) + "3,2020-10-03,15:30,x\n");
    server_.Signal(SIGHUP);
    ASSERT_NE(server_.WaitForLine("reload failed"), "");
    // After a failed reload the server keeps serving the last good snapshot.
    EXPECT_EQ(AskLeague(server_.Port(), 1, "-1").Revision, after0.Revision);

    server_.Signal(SIGINT);
    EXPECT_TRUE(ExitedCleanly(server_.WaitForExit()));
}

TEST_F(RavServerProcess, KeepsAnsweringAfterMalformedRequests) {
    // Binary junk, a method with no target, an unknown HTTP version with a header lacking a colon,
    // a 100000-digit league number, invalid percent escapes with a non-ASCII Host, an overflowing
    // Content-Length, and a request cut off before its closing blank line. The explicit length
    // keeps the leading NUL byte in the string. The cut-off request leaves the server waiting
    // until its 2-second time-out.
    const std::string garbage[] = {
        std::string("\x00\xFF\xFE garbage \x01\x02\r\n\r\n", 19),
        "GET\r\n\r\n",
        "GET /rav/ud/news2021.php HTTP/9.9\r\nno colon here\r\n\r\n",
        "GET /rav/ud/gd2021.php?l=" + std::string(100000, '1') + "&ui=-1 HTTP/1.1\r\n\r\n",
        "GET /rav/ud/gd2021.php?l=%ff%00&ui=%zz HTTP/1.1\r\nHost: \xFF\r\n\r\n",
        "GET / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
        "GET /rav/ud/gd2021.php?l=1&ui=-1 HTTP/1.1\r\nHost: 127.0.0.1\r\n", // cut off
    };
    for (const std::string& request : garbage) {
        // Replies are discarded; only that the server survives matters.
        RawExchange(server_.Port(), request, true);
    }
    const std::string percent = RawExchange(
        server_.Port(),
        "GET /rav/ud/gd2021.php?l=%ff%00&ui=%zz HTTP/1.1\r\nConnection: close\r\n\r\n", false);
    // Invalid percent escapes make the league query unusable, so the answer is the not-found page
    // rather than a dropped connection.
    EXPECT_TRUE(percent.starts_with("HTTP/1.1 404")) << percent;
    EXPECT_NE(percent.find("Seite nicht gefunden"), std::string::npos) << percent;

    httplib::Client client("127.0.0.1", server_.Port());
    const auto version = client.Get("/rav/dl/fw2021.php?s=2");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->body, "2.7.0");
    server_.Signal(SIGTERM);
    EXPECT_TRUE(ExitedCleanly(server_.WaitForExit()));
}

// Every reply comes from one snapshot: its revision always belongs to its data text, whether
// it was served before, during or after a swap.
TEST_F(RavServerProcess, RepliesDuringReloadsAreConsistent) {
    std::vector<LeagueAnswer> answers;
    // Only this thread touches answers until join, so no lock is needed.
    std::thread asking([this, &answers] {
        for (int i = 0; i < 150; ++i) {
            answers.push_back(AskLeague(server_.Port(), 1, "-1"));
        }
    });
    for (int round = 0; round < 6; ++round) {
        // Rounds alternate "8,0" to "8,1" and back; after 6 rounds the file matches the fixture
        // again.
        const std::string goals = round % 2 == 0 ? "8,0" : "8,1";
        const std::string other = round % 2 == 0 ? "8,1" : "8,0";
        ChangeFirstResult(data_.LeagueFile(0), "FC Schalke 04," + goals, "FC Schalke 04," + other);
        server_.Signal(SIGHUP);
        ASSERT_NE(server_.WaitForLine("reloaded"), "");
    }
    asking.join();
    ASSERT_EQ(answers.size(), 150u);
    for (const LeagueAnswer& answer : answers) {
        EXPECT_EQ(answer.Status, 200);
        // A revision that belongs to different data text than the one it arrived with would mean a
        // reply mixed two snapshots.
        EXPECT_EQ(answer.Revision, std::to_string(LeagueRevision(answer.DataPart)));
    }
    server_.Signal(SIGTERM);
    EXPECT_TRUE(ExitedCleanly(server_.WaitForExit()));
}

TEST(RavServerStart, RefusesToStartWithBadData) {
    const TempDataDir data(FixtureDataDir());
    // Appends a match with an unknown team, "Nobody", which makes loading fail at start-up.
    WriteFile(data.LeagueFile(2),
              ReadFile(data.LeagueFile(2)) + "1,2020-09-19,14:00,Nobody,SC Verl,1,1\n");
    ServerProcess server(data.Path());
    EXPECT_FALSE(server.WaitUntilListening());
    const int status = server.WaitForExit();
    // Exit code 1 tells refused data apart from a crash or a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

} // namespace
} // namespace rav::server
