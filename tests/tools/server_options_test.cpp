/*
 * Runs ParseServerOptions on an empty argument list, which must give the loopback defaults, then
 * on a command line that sets every option, and finally on malformed command lines that must each
 * be refused with an error text.
 */
#include "rav-server/server_options.h"

#include <gtest/gtest.h>

namespace rav::server {
namespace {

TEST(ServerOptions, DefaultsServeTheRepositoryDataOnLoopback) {
    std::string error;
    const auto options = ParseServerOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ListenAddress, "127.0.0.1");
    EXPECT_EQ(options->Port, 8021);
    EXPECT_EQ(options->DataDir, "data");
    EXPECT_EQ(options->Limits.MaxConnections, 16384u);
    EXPECT_EQ(options->Limits.TimeoutSeconds, 10u);
    EXPECT_EQ(options->Limits.Threads, 0u);
}

TEST(ServerOptions, ValuesAndErrors) {
    std::string error;
    const auto options =
        ParseServerOptions({"--port", "0", "--data", "/tmp/d", "--listen", "::1",
                            "--max-connections", "50", "--timeout", "3", "--threads", "4"},
                           error);
    ASSERT_TRUE(options) << error;
    // Port 0 counts as a valid value, not as an error.
    EXPECT_EQ(options->Port, 0);
    EXPECT_EQ(options->DataDir, "/tmp/d");
    EXPECT_EQ(options->ListenAddress, "::1");
    EXPECT_EQ(options->Limits.MaxConnections, 50u);
    EXPECT_EQ(options->Limits.TimeoutSeconds, 3u);
    EXPECT_EQ(options->Limits.Threads, 4u);

    // Each entry breaks one rule: a flag with no value, a port out of range or with trailing
    // letters, an empty value, an unknown flag, a bare positional word, a zero limit, a timeout of
    // 3601 or a negative thread count.
    const std::vector<std::string> bad[] = {
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--port", ""},
        {"--data", ""},
        {"--verbose"},
        {"8021"},
        {"--max-connections", "0"},
        {"--max-connections", "x"},
        {"--timeout", "0"},
        {"--timeout", "3601"},
        {"--threads", "-1"},
        {"--threads"},
    };
    for (const auto& args : bad) {
        // Streaming args[0] names the failing case in the test output.
        EXPECT_FALSE(ParseServerOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace rav::server
