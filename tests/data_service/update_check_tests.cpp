// The version, history, setup-address and news requests against a scripted server, the
// start-up decision on the newest version, and the history carried by the program.

#include "data_service/update_check.h"
#include "settings/text_scrambling.h"
#include "support/network_fixture.h"
#include "support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace rav {
namespace {

using test::ScriptedReply;

// Replies are looked up by the exact target, query included, when each request arrives, so a test
// may change replies_ between calls; an unknown target gets a 404 with an empty body.
class UpdateCheckTest : public test::NetworkTest {
protected:
    UpdateCheckTest() {
        server_.SetHandler([this](const test::RecordedRequest& request) {
            ScriptedReply reply;
            if (const auto it = replies_.find(request.Target); it != replies_.end()) {
                reply.Body = it->second;
            } else {
                reply.Status = 404;
            }
            return reply;
        });
    }

    std::map<std::string, std::string> replies_;
    // Declared before http_, so its address is ready when http_ is built.
    test::ScriptedHttpServer server_;
    HttpClient http_{settings_, server_.Address()};
};

TEST_F(UpdateCheckTest, EachTextComesFromItsPath) {
    // The extra spaces and the second line must not appear in the result.
    replies_["/rav/dl/fw2021.php?s=2"] = "  2.7.0 \nnot this line";
    replies_["/rav/dl/fw2021.php?s=1"] = "v2.7.0 (01.08.2021)\n- Neue Saison\n";
    replies_["/rav/dl/fw2021.php?s=0"] = "http://127.0.0.1/setup.exe";
    // The news is served scrambled; GetNewsLine has to undo Toggle128Text.
    replies_["/rav/ud/news2021.php"] = Toggle128Text("Neu: \xE4nderungen");

    EXPECT_EQ(GetLatestVersion(http_), "2.7.0");
    EXPECT_EQ(GetVersionHistory(http_), "v2.7.0 (01.08.2021)\n- Neue Saison\n");
    EXPECT_EQ(GetDownloadUrl(http_), "http://127.0.0.1/setup.exe");
    EXPECT_EQ(GetNewsLine(http_), "Neu: \xE4nderungen");
}

// No replies are scripted here, so every path gets a 404.
TEST_F(UpdateCheckTest, FailuresGiveTheConnectionTextOrTheDefaultNews) {
    EXPECT_EQ(GetLatestVersion(http_), ConnectFailedText);
    EXPECT_EQ(GetVersionHistory(http_), ConnectFailedText);
    EXPECT_EQ(GetDownloadUrl(http_), ConnectFailedText);
    EXPECT_EQ(GetNewsLine(http_), DefaultNewsLine);

    // The default line itself is shown as it is, not unscrambled.
    replies_["/rav/ud/news2021.php"] = std::string(DefaultNewsLine);
    EXPECT_EQ(GetNewsLine(http_), DefaultNewsLine);
}

// Versions compare as plain text: "2.10.0" sorts below "2.6.1" because '1' < '6', and "2.6.10"
// above it because it extends the same prefix.
TEST(StartupVersionTest, NewerVersionsByPlainTextComparison) {
    using enum StartupVersionOutcome;
    const std::vector<std::pair<std::string, StartupVersionOutcome>> cases = {
        {std::string(ConnectFailedText), ConnectionFailed},
        {"2.6.1", NoMessage},
        {"2.7.0", NewVersionAvailable},
        {"2.6.10", NewVersionAvailable},
        {"2.10.0", NoMessage}, // sorts before "2.6.1"
        {"2.5.9", NoMessage},
        {"3.0", NewVersionAvailable},
        {"3", NoMessage}, // two characters or fewer are no version
        {"30", NoMessage},
        {"", NoMessage},
    };
    for (const auto& [newest, expected] : cases) {
        EXPECT_EQ(DecideStartupVersion(newest), expected) << newest;
    }
    // 0xE9 must compare above '1', which holds only with unsigned bytes.
    EXPECT_TRUE(VersionSortsBefore("2.6.1", "2.6.\xE9")); // bytes compare unsigned
    EXPECT_FALSE(VersionSortsBefore("2.6.1", "2.6.1"));
}

// Always gives at least one part: an empty text gives one empty string, and a trailing separator
// gives an empty last part.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size()) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

TEST(BuiltInHistoryTest, TwentyNineEntriesNewestFirstInCrLfLines) {
    const std::string& history = BuiltInHistory();
    const std::vector<std::string> entries = Split(history, "\r\n\r\n");
    // Entries are separated by an empty CRLF line.
    ASSERT_EQ(entries.size(), 29u);
    EXPECT_EQ(entries[0], "v2.6.1 (22.10.2020)\r\n- Korrektur der Anzeige der letzten "
                          "Spielbegegnung bei der RL S\xFC"
                          "dwest");
    EXPECT_EQ(entries[1], "v2.6.0 (22.10.2020)\r\n- Neue Saison 2020 / 2021\r\n"
                          "- Aufsplittung Regionalliga Nord in Nord und S\xFC"
                          "d");
    EXPECT_EQ(entries[2], "v2.5.0 (10.08.2019)\r\n- Neue Saison 2019 / 2020");
    EXPECT_TRUE(entries[28].starts_with("v1.2.0 (28.06.2006)\r\n"));
    // A trailing newline would end up in the last entry.
    EXPECT_FALSE(history.ends_with("\n"));

    const std::regex heading(R"(v\d+\.\d+\.\d+ \((\d\d)\.(\d\d)\.(\d{4})\))");
    // Sorts after any real date, so the first entry always passes.
    std::string previousDate = "99999999";
    for (const std::string& entry : entries) {
        const std::vector<std::string> lines = Split(entry, "\r\n");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[0], match, heading)) << lines[0];
        // Rebuilt as YYYYMMDD, so "22.10.2020" becomes "20201022" and string order is date order.
        const std::string date = match[3].str() + match[2].str() + match[1].str();
        // LE allows equal dates, which entries 0 and 1 share.
        EXPECT_LE(date, previousDate) << lines[0];
        previousDate = date;
        // Each entry needs at least one "- " line below its heading.
        ASSERT_GE(lines.size(), 2u) << lines[0];
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with("- ")) << lines[i];
            EXPECT_EQ(lines[i].find('\n'), std::string::npos);
            EXPECT_EQ(lines[i].find('\r'), std::string::npos);
        }
    }
}

} // namespace
} // namespace rav
