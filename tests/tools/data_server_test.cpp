// The data server's HTTP side in process, as the program's own tests use it: bind, serve,
// swap the data while serving, stop from another thread.

#include "rav-server/data_server.h"
#include "raw_http.h"
#include "settings/text_scrambling.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>

namespace rav::server {
namespace {

using namespace std::chrono_literals;
using test::GetRequest;
using test::RawConnection;

std::shared_ptr<const ServerData> FixtureData() {
    std::string error;
    std::optional<ServerData> data = LoadServerData(test::FixtureDataDir(), error);
    EXPECT_TRUE(data) << error;
    return std::make_shared<const ServerData>(data ? std::move(*data) : ServerData{});
}

/// The decoded body of league 1 asked for on a fresh connection.
std::string FirstLeague(int port) {
    RawConnection connection(port);
    connection.Send(GetRequest("/rav/ud/gd2021.php?l=1&ui=-1", "Connection: close\r\n"));
    const std::optional<test::RawReply> reply = connection.ReadReply(5s);
    return reply ? Toggle128Text(reply->Body) : std::string("no reply");
}

class DataServerInProcess : public ::testing::Test {
protected:
    ~DataServerInProcess() override { std::fclose(logFile_); }

    std::FILE* logFile_ = std::tmpfile();
    LineLog log_{logFile_};
};

TEST_F(DataServerInProcess, ServesSwapsTheDataAndStops) {
    const std::shared_ptr<const ServerData> data = FixtureData();
    DataServer server(data, log_);
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    EXPECT_EQ(server.ListenAddress(), "127.0.0.1:" + std::to_string(port));
    std::future<bool> served = std::async(std::launch::async, [&server] { return server.Run(); });

    EXPECT_TRUE(FirstLeague(port).starts_with(data->Leagues[0].DataText + "<>"));
    // A connection kept open across the swap gets the new data on its next request.
    RawConnection kept(port);
    ASSERT_TRUE(kept.Send(GetRequest("/rav/dl/fw2021.php?s=2")));
    ASSERT_TRUE(kept.ReadReply(5s));

    ServerData changed = *data;
    changed.Leagues[0].DataText = "1|1809202030|6|11|9|9";
    changed.Leagues[0].Revision = LeagueRevision(changed.Leagues[0].DataText);
    server.ReplaceData(std::make_shared<const ServerData>(changed));
    EXPECT_EQ(server.Data()->Leagues[0].DataText, changed.Leagues[0].DataText);
    EXPECT_EQ(FirstLeague(port),
              "1|1809202030|6|11|9|9<>" + std::to_string(changed.Leagues[0].Revision));
    ASSERT_TRUE(kept.Send(GetRequest("/rav/ud/gd2021.php?l=1&ui=-1")));
    const std::optional<test::RawReply> afterSwap = kept.ReadReply(5s);
    ASSERT_TRUE(afterSwap);
    EXPECT_TRUE(Toggle128Text(afterSwap->Body).starts_with("1|1809202030|6|11|9|9<>"));

    server.Stop();
    ASSERT_EQ(served.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(served.get());
    EXPECT_FALSE(RawConnection(port).Connected()); // the listening socket is gone
}

TEST_F(DataServerInProcess, StopBeforeRunEndsRunAtOnceAndAPortInUseIsRefused) {
    DataServer first(FixtureData(), log_);
    const int port = first.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    DataServer second(FixtureData(), log_);
    EXPECT_EQ(second.Bind("127.0.0.1", port), -1);
    first.Stop();
    EXPECT_TRUE(first.Run());
}

} // namespace
} // namespace rav::server
