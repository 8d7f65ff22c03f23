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
}

TEST(ServerOptions, ValuesAndErrors) {
    std::string error;
    const auto options =
        ParseServerOptions({"--port", "0", "--data", "/tmp/d", "--listen", "::1"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Port, 0);
    EXPECT_EQ(options->DataDir, "/tmp/d");
    EXPECT_EQ(options->ListenAddress, "::1");

    const std::vector<std::string> bad[] = {
        {"--port"},     {"--port", "65536"}, {"--port", "-1"}, {"--port", "80x"},
        {"--port", ""}, {"--data", ""},      {"--verbose"},    {"8021"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseServerOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace rav::server
