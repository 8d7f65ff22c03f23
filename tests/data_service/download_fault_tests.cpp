// rav-cli download --league 0 --force against servers that misbehave, each in its own way:
// the program's connection message within the time-out and one second, the cached league
// untouched, and the process never holding much memory.

#include "core/ansi_text.h"
#include "data_service/league_cache.h"
#include "data_service/league_data_text.h"
#include "settings/settings_keys.h"
#include "support/cli_process.h"
#include "support/hostile_replies.h"
#include "support/network_fixture.h"
#include "support/tiny_proxy.h"

#include <gtest/gtest.h>

#include <memory>

namespace rav {
namespace {

#ifdef RAV_CLI_EXECUTABLE

// Bound used together with the time-out setting "0" that SetUp stores; each run must end within it
// plus one second.
constexpr int TimeoutMs = 5000; // list position 0
// 100 MiB of peak memory for the tool, so a 100 MB body must not be held whole.
constexpr long MemoryBoundKiB = 100 * 1024;

struct FaultCase {
    const char* Name;
    std::optional<test::ScriptedReply> Reply; ///< nothing: the case needs no scripted server
    std::string Server;                       ///< "" = the scripted server
    // Stores proxy settings whose credentials the local proxy refuses, so the request must stop at
    // the proxy.
    bool ThroughRefusingProxy = false;
};

// A reply that never comes, so only the time-out can end the run.
test::ScriptedReply Silence() {
    test::ScriptedReply reply;
    reply.NeverAnswer = true;
    return reply;
}

class DownloadFaultTest : public ::testing::Test {
protected:
    // Saves one parsed league 0 into a fresh settings file, sets the time-out setting to "0" and
    // remembers the league's cache text and revision. Every fault case must leave these unchanged.
    void SetUp() override {
        SettingsStore store(config_.filePath(QStringLiteral("RAV2021.ini")));
        auto season = std::make_unique<SeasonData>();
        NullStatusProgress status;
        ParseLeagueData(*season, "1|1809202030|0|1|2|0;||2|3||", status, 0);
        ASSERT_TRUE(SaveLeagueCache(store, *season, 0, 7));
        ASSERT_TRUE(WriteSetting(store, ServerTimeoutKey, "0"));
        cache_ = Cached();
    }

    // Opens the settings file again on each call, so the values are read from the file as the tool
    // left it.
    std::pair<std::string, std::string> Cached() const {
        const SettingsStore store(config_.filePath(QStringLiteral("RAV2021.ini")));
        return {store.GetSettingValue(SectionData, LeagueCacheKey(0), ""),
                store.GetSettingValue(SectionData, RevisionKey(0), "")};
    }

    // Turns the proxy on with the loopback address, the given port and a password the proxy does
    // not accept.
    void UseProxy(quint16 port) {
        SettingsStore store(config_.filePath(QStringLiteral("RAV2021.ini")));
        for (const auto& [key, value] : {std::pair{UseProxyKey, std::string("1")},
                                         std::pair{ProxyAddressKey, std::string("127.0.0.1")},
                                         std::pair{ProxyPortKey, std::to_string(port)},
                                         std::pair{ProxyUserKey, std::string("raver")},
                                         std::pair{ProxyPasswordKey, std::string("wrong")}}) {
            ASSERT_TRUE(WriteSetting(store, key, value));
        }
    }

    QTemporaryDir config_;
    std::pair<std::string, std::string> cache_;
};

TEST_F(DownloadFaultTest, EachFaultEndsInTimeWithTheMessageAndTheCacheKept) {
    const std::vector<FaultCase> cases = {
        {"never answers", Silence(), ""},
        {"resets in the body", test::ResetInBodyReply(), ""},
        {"one byte per second", test::DrippingReply(1000), ""},
        {"100 MB body", test::HugeBodyReply(100u << 20, false), ""},
        {"endless chunked body", test::EndlessChunkedReply(), ""},
        {"header lines without end", test::HeaderFloodReply(), ""},
        {"proxy refuses the credentials", test::ScriptedReply{}, "", true},
        {"host name does not resolve", std::nullopt, "no-such-host.invalid:80"},
    };
    // The expected message goes through AnsiFromUtf8 and back, so only what survives that
    // conversion is compared.
    const std::string message = Utf8FromAnsi(AnsiFromUtf8("Konnte keine Verbindung zum Server"));
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new scripted server. Without a reply set, as for the host that does not
        // resolve, the server is not the target.
        test::ScriptedHttpServer server;
        if (c.Reply) {
            server.AlwaysReply(*c.Reply);
        }
        std::unique_ptr<test::TinyProxy> proxy;
        if (c.ThroughRefusingProxy) {
            // When tinyproxy is missing, the proxy case is passed over rather than failed.
            if (!test::TinyProxy::IsInstalled()) {
                continue;
            }
            proxy = std::make_unique<test::TinyProxy>("raver", "s3cret");
            ASSERT_TRUE(proxy->Running()) << proxy->Output();
            UseProxy(proxy->Port());
        }
        // An empty Server field means the scripted server on its loopback port.
        const std::string address =
            c.Server.empty() ? "127.0.0.1:" + std::to_string(server.Port()) : c.Server;
        const test::CliRun run =
            test::RunCli(QString::fromUtf8(RAV_CLI_EXECUTABLE),
                         {QStringLiteral("download"), QStringLiteral("--league"),
                          QStringLiteral("0"), QStringLiteral("--force")},
                         test::CliEnvironment(config_.path(), address));

        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
        EXPECT_LT(run.Took.count(), TimeoutMs + 1000);
        EXPECT_LT(run.PeakKiB, MemoryBoundKiB);
        EXPECT_EQ(Cached(), cache_);
        // A refusing proxy must not forward the request, so the scripted server records none.
        if (c.ThroughRefusingProxy) {
            EXPECT_TRUE(server.Requests().empty());
        }
    }
}

#else

TEST(DownloadFaultTest, NeedsTheTool) {
    GTEST_SKIP() << "rav-cli is not part of this build";
}

#endif

} // namespace
} // namespace rav
