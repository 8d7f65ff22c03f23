// The real rav-server on loopback under clients that stall, drip, flood, pipeline or crowd it:
// everybody else keeps being answered promptly, and what a client can make it hold is bounded.

#include "raw_http.h"
#include "support/rav_server_process.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <signal.h>
#include <thread>
#include <vector>

namespace rav::server {
namespace {

using namespace std::chrono_literals;
using rav::test::ServerProcess;
using test::AskLeagueWithin;
using test::GetRequest;
using test::RawConnection;
using test::RawReply;

// A normal request must be answered within this while others misbehave; a stalled server
// (one that waits on a slow client) takes seconds.
constexpr auto Prompt = 1000ms;
// Only a guard against a hung server.
constexpr auto SafetyLimit = 20s;

constexpr std::string_view LeagueTarget = "/rav/ud/gd2021.php?l=1&ui=-1";

class RavServerUnderLoad : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& args = {}) {
        // The real season, so a league reply is the full 5 kB one.
        server_ = std::make_unique<ServerProcess>(test::RepositoryDataDir(), args);
        ASSERT_TRUE(server_->WaitUntilListening());
        server_->DiscardOutput();
    }
    int Port() const { return server_->Port(); }

    /// A normal league request on a fresh connection is answered in full within Prompt.
    void ExpectPromptAnswer(const char* situation) const {
        const std::optional<RawReply> reply = AskLeagueWithin(Port(), Prompt);
        ASSERT_TRUE(reply) << situation;
        EXPECT_EQ(reply->Status, 200) << situation;
        EXPECT_GT(reply->Body.size(), 4000u) << situation;
    }

    std::unique_ptr<ServerProcess> server_;
};

TEST_F(RavServerUnderLoad, StalledClientsAndADripperDoNotDelayOthers) {
    Start();
    std::vector<RawConnection> stalled;
    for (int i = 0; i < 300; ++i) {
        stalled.emplace_back(Port());
        ASSERT_TRUE(stalled.back().Send("GET /rav/ud/gd2021.php?l=1&u")) << i;
    }
    RawConnection dripper(Port());
    const std::string slowRequest = GetRequest(LeagueTarget);
    std::jthread dripping([&dripper, &slowRequest](const std::stop_token& stop) {
        for (const char byte : slowRequest) {
            for (int tick = 0; tick < 10 && !stop.stop_requested(); ++tick) {
                std::this_thread::sleep_for(100ms);
            }
            if (stop.stop_requested() || !dripper.Send(std::string_view(&byte, 1))) {
                return;
            }
        }
    });
    for (int round = 0; round < 3; ++round) {
        ExpectPromptAnswer("300 stalled clients and one sending a byte a second");
        std::this_thread::sleep_for(500ms);
    }
}

// The library's own time-out only ends a connection that sends nothing; one that keeps
// dripping bytes must be ended by the deadline for the whole request head.
TEST_F(RavServerUnderLoad, SlowClientsAreDroppedAfterTheTimeOut) {
    Start({"--timeout", "1"});
    struct Case {
        const char* Name;
        std::string_view Opening; // sent once after connecting
        std::string_view Trickle; // then one byte of this every 200 ms, if any
    };
    const Case cases[] = {
        {"silent", "", ""},
        {"half a request line", "GET /rav/ud/gd2021.php?l=1&u", ""},
        {"dripping a header", "GET /rav/ud/gd2021.php?l=1&ui=-1 HTTP/1.1\r\nX-Slow: ",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const Case& c : cases) {
        RawConnection client(Port());
        ASSERT_TRUE(client.Send(c.Opening)) << c.Name;
        bool closed = false;
        // Well beyond the one-second deadline, and long enough for a dripper to never fall
        // silent for a whole second.
        for (std::size_t i = 0; i < 20 && !closed; ++i) {
            if (!c.Trickle.empty() && !client.Send(c.Trickle.substr(i, 1))) {
                closed = true;
                break;
            }
            closed = client.ClosedByServer(200ms);
        }
        EXPECT_TRUE(closed) << c.Name;
    }
    ExpectPromptAnswer("after dropping slow clients");
}

TEST_F(RavServerUnderLoad, OversizedRequestsAreRefusedAndMemoryStaysBounded) {
    Start();
    struct Case {
        const char* Name;
        std::string Opening;
        std::string Filler; // repeated until the server answers or closes
        int Status;
    };
    const Case cases[] = {
        {"request line", "GET /rav/ud/gd2021.php?l=1&ui=-1&x=", std::string(8192, 'a'), 414},
        {"header lines", "GET /rav/ud/gd2021.php?l=1&ui=-1 HTTP/1.1\r\nHost: 127.0.0.1\r\n",
         "X-Filler: " + std::string(8192, 'b') + "\r\n", 431},
    };
    const long residentBefore = test::ResidentKiB(server_->Pid());
    for (const Case& c : cases) {
        // Several at once, each offering up to 16 MB.
        std::vector<RawConnection> clients;
        for (int i = 0; i < 8; ++i) {
            clients.emplace_back(Port());
            ASSERT_TRUE(clients.back().Send(c.Opening)) << c.Name;
        }
        for (RawConnection& client : clients) {
            std::optional<RawReply> reply;
            std::size_t sent = 0;
            while (!reply && sent < 16u << 20 && client.Send(c.Filler)) {
                sent += c.Filler.size();
                reply = client.ReadReply(0ms);
            }
            if (!reply) {
                reply = client.ReadReply(Prompt);
            }
            ASSERT_TRUE(reply) << c.Name << " after " << sent << " bytes";
            EXPECT_EQ(reply->Status, c.Status) << c.Name;
            EXPECT_LT(sent, 4u << 20) << c.Name; // stopped long before it was all sent
            EXPECT_TRUE(client.ClosedByServer(Prompt)) << c.Name;
        }
        ExpectPromptAnswer(c.Name);
    }
    const long residentAfter = test::ResidentKiB(server_->Pid());
    EXPECT_LT(residentAfter - residentBefore, 8 * 1024)
        << "from " << residentBefore << " KiB to " << residentAfter << " KiB";
}

TEST_F(RavServerUnderLoad, PipelinedRequestsAreAnsweredInOrder) {
    Start();
    const std::string targets[] = {"/rav/dl/fw2021.php?s=2", "/rav/ud/gd2021.php?l=4&ui=-1",
                                   std::string(LeagueTarget), "/rav/dl/fw2021.php?s=1",
                                   "/rav/ud/news2021.php"};
    std::vector<std::string> separately;
    std::string together;
    for (const std::string& target : targets) {
        RawConnection single(Port());
        ASSERT_TRUE(single.Send(GetRequest(target, "Connection: close\r\n")));
        const std::optional<RawReply> reply = single.ReadReply(SafetyLimit);
        ASSERT_TRUE(reply) << target;
        separately.push_back(reply->Body);
        together += GetRequest(target, &target == &targets[4] ? "Connection: close\r\n" : "");
    }

    RawConnection pipelined(Port());
    ASSERT_TRUE(pipelined.Send(together));
    for (std::size_t i = 0; i < separately.size(); ++i) {
        const std::optional<RawReply> reply = pipelined.ReadReply(SafetyLimit);
        ASSERT_TRUE(reply) << targets[i];
        EXPECT_EQ(reply->Status, 200) << targets[i];
        EXPECT_TRUE(reply->Body == separately[i]) << targets[i];
    }
    EXPECT_TRUE(pipelined.ClosedByServer(SafetyLimit));
}

TEST_F(RavServerUnderLoad, ManyByteRangesReturnTheReplyOnce) {
    Start();
    RawConnection plain(Port());
    ASSERT_TRUE(plain.Send(GetRequest(LeagueTarget)));
    const std::optional<RawReply> whole = plain.ReadReply(SafetyLimit);
    ASSERT_TRUE(whole);

    std::string ranges = "Range: bytes=0-4999";
    for (int i = 1; i < 1000; ++i) {
        ranges += "," + std::to_string(i) + "-4999";
    }
    RawConnection ranged(Port());
    ASSERT_TRUE(ranged.Send(GetRequest(LeagueTarget, ranges + "\r\nConnection: close\r\n")));
    const std::optional<RawReply> reply = ranged.ReadReply(SafetyLimit);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, 200);
    EXPECT_EQ(reply->Body.size(), whole->Body.size());
    EXPECT_TRUE(reply->Body == whole->Body);
    EXPECT_TRUE(ranged.ClosedByServer(SafetyLimit)); // and nothing after it
}

TEST_F(RavServerUnderLoad, BurstOfConnectsIsAnsweredInFull) {
    // A thousand connections are close to the usual limit of 1024 descriptors of this process.
    test::RaiseOpenFileLimit();
    Start();
    constexpr int Burst = 1000;
    std::vector<RawConnection> clients;
    for (int i = 0; i < Burst; ++i) {
        clients.emplace_back(Port());
        ASSERT_TRUE(clients.back().Connected()) << i;
    }
    const std::string request = GetRequest(LeagueTarget, "Connection: close\r\n");
    for (RawConnection& client : clients) {
        ASSERT_TRUE(client.Send(request));
    }
    int answered = 0;
    for (RawConnection& client : clients) {
        const std::optional<RawReply> reply = client.ReadReply(SafetyLimit);
        answered += reply && reply->Status == 200 && reply->Body.size() > 4000u ? 1 : 0;
    }
    EXPECT_EQ(answered, Burst);
}

// Keep-alive clients whose requests are all waiting when the server looks, on one serving
// thread. With an event loop that takes ready connections in batches of 128, exactly 128 or 256
// waiting requests once left their answers until the next time-out, seconds later. The server
// is stopped while the requests go out, so they are all waiting when it goes on.
TEST_F(RavServerUnderLoad, RequestsWaitingInFullBatchesAreAnsweredAtOnce) {
    Start({"--threads", "1"});
    const std::string request = GetRequest(LeagueTarget);
    for (const int count : {128, 256}) {
        std::vector<RawConnection> clients;
        for (int i = 0; i < count; ++i) {
            clients.emplace_back(Port());
            ASSERT_TRUE(clients.back().Send(request)) << i;
            ASSERT_TRUE(clients.back().ReadReply(SafetyLimit)) << i;
        }
        ASSERT_EQ(kill(server_->Pid(), SIGSTOP), 0);
        for (RawConnection& client : clients) {
            ASSERT_TRUE(client.Send(request));
        }
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(kill(server_->Pid(), SIGCONT), 0);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const std::optional<RawReply> reply = clients[i].ReadReply(Prompt);
            ASSERT_TRUE(reply) << count << " waiting requests, client " << i;
            EXPECT_EQ(reply->Status, 200);
        }
    }
}

TEST_F(RavServerUnderLoad, TenThousandIdleConnectionsDoNotBlockOthers) {
    // Each side of a loopback connection needs a descriptor in its own process; the server
    // raises its own limit.
    const long fileLimit = test::RaiseOpenFileLimit();
    const int idleCount = static_cast<int>(std::min<long>(10000, fileLimit - 200));
    if (idleCount < 10000) {
        std::printf("open-file limit %ld: holding %d idle connections\n", fileLimit, idleCount);
    }
    Start({"--timeout", "60"});
    std::vector<RawConnection> idle;
    idle.reserve(static_cast<std::size_t>(idleCount));
    for (int i = 0; i < idleCount; ++i) {
        idle.emplace_back(Port());
        ASSERT_TRUE(idle.back().Connected()) << i;
    }
    ExpectPromptAnswer("with idle connections held open");
    RecordProperty("server_rss_kib_with_idle_connections", test::ResidentKiB(server_->Pid()));

    // The idle ones were taken in, not left waiting: the first and the last can still ask.
    for (RawConnection* client : {&idle.front(), &idle.back()}) {
        ASSERT_TRUE(client->Send(GetRequest(LeagueTarget)));
        const std::optional<RawReply> reply = client->ReadReply(Prompt);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->Status, 200);
    }
}

TEST_F(RavServerUnderLoad, ConnectionsOverTheCapWaitForAFreeSlot) {
    Start({"--max-connections", "20"});
    std::vector<RawConnection> holding;
    for (int i = 0; i < 20; ++i) {
        holding.emplace_back(Port());
    }
    RawConnection waiting(Port());
    ASSERT_TRUE(waiting.Send(GetRequest(LeagueTarget)));
    EXPECT_FALSE(waiting.ReadReply(500ms)) << "answered beyond the cap";
    holding.clear();
    const std::optional<RawReply> reply = waiting.ReadReply(Prompt);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, 200);
}

} // namespace
} // namespace rav::server
