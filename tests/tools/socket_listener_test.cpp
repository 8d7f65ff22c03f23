// The data server's socket port in process: a listener on loopback with made-up league texts,
// and real clients on blocking sockets.

#include "data_service/server_protocol.h"
#include "rav-server/server_options.h"
#include "rav-server/socket_listener.h"
#include "settings/text_scrambling.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <numeric>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rav::server {
namespace {

using namespace std::chrono_literals;

// Only a guard against a hung listener; every wait normally ends much sooner.
constexpr int PatienceMs = 10000;

/// League n has a text of Lengths[n - 1] bytes, all the letter of the league.
constexpr std::size_t Lengths[] = {3220, 2920, 1460, 9, 1, 0, 100000, 4};

// Stands in for the league lookup the listener is built with: leagues 1 to 8 give Lengths[n - 1]
// copies of the n-th lowercase letter (league 3 is 1460 'c's, league 6 is an empty text), and any
// other number gives no text.
std::optional<std::string> MadeUpLeague(int number) {
    if (number < 1 || number > 8) {
        return std::nullopt;
    }
    return std::string(Lengths[number - 1], static_cast<char>('a' + number - 1));
}

class SocketListenerTest : public ::testing::Test {
protected:
    // Log lines are appended under logMutex_ so that Log can read log_ while the listener is still
    // writing to it.
    void Start(SocketListenerTimes times) {
        listener_ = std::make_unique<SocketListener>(
            MadeUpLeague,
            [this](const std::string& line) {
                const std::lock_guard lock(logMutex_);
                log_.push_back(line);
            },
            times);
        std::string error;
        // Port 0 asks for any free port; Start returns the bound port, and a value not above 0
        // counts as failure with error filled.
        port_ = listener_->Start("127.0.0.1", 0, error);
        ASSERT_GT(port_, 0) << error;
        EXPECT_EQ(listener_->ListenAddress(), "127.0.0.1:" + std::to_string(port_));
    }
    void TearDown() override {
        // The listener is destroyed first, so it shuts down while client sockets may still be
        // open.
        listener_.reset();
        for (const int client : clients_) {
            close(client);
        }
    }

    int Connect() {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void.
        EXPECT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Recorded so that TearDown closes every client even when a test stops early.
        clients_.push_back(client);
        return client;
    }

    /// Every chunk as it was received, until the server closed (or the patience ran out).
    static std::vector<std::string> Chunks(int client) {
        std::vector<std::string> chunks;
        char buffer[200000];
        pollfd waitFor{client, POLLIN, 0};
        // Each recv result is kept as a chunk of its own, so chunk sizes show how the reply was
        // split when the server paused between pieces; the buffer is larger than the biggest reply
        // of 100000 bytes.
        while (poll(&waitFor, 1, PatienceMs) > 0) {
            const ssize_t count = recv(client, buffer, sizeof buffer, 0);
            if (count <= 0) {
                break;
            }
            chunks.emplace_back(buffer, static_cast<std::size_t>(count));
        }
        return chunks;
    }
    static std::string Joined(const std::vector<std::string>& chunks) {
        return std::accumulate(chunks.begin(), chunks.end(), std::string());
    }
    /// The log once it has the number of lines (or what it has after a generous wait).
    std::vector<std::string> Log(std::size_t lines) {
        // Checks every 10 ms for up to PatienceMs in all, holding the lock only for each check so
        // the listener's logger is not blocked during the sleep.
        for (int attempt = 0; attempt < PatienceMs / 10; ++attempt) {
            {
                const std::lock_guard lock(logMutex_);
                if (log_.size() >= lines) {
                    return log_;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        const std::lock_guard lock(logMutex_);
        return log_;
    }

    std::unique_ptr<SocketListener> listener_;
    int port_ = 0;
    std::vector<int> clients_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST(ReplyPieceSizes, FullPiecesAndAShorterLastOne) {
    struct Case {
        std::size_t Length;
        std::vector<std::size_t> Pieces;
    };
    // Worked cases: 0 bytes give no piece, 3 fit in one, 4 become 1, 2, 1, 1461 is a full piece
    // plus 1, and 3220 is two full pieces plus 300.
    const Case cases[] = {
        {0, {}},
        {3, {3}},
        {4, {1, 2, 1}},
        {9, {1, 7, 1}},
        {1460, {1, 1458, 1}},
        {1461, {1460, 1}},
        {2920, {1, 1460, 1459}},
        {3220, {1460, 1460, 300}},
        {4380, {1, 1460, 1460, 1459}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyPieceSizes(c.Length), c.Pieces) << c.Length;
    }
    // Whatever the length: all bytes, no piece over 1460, and the first piece shorter than the
    // one before it is the last one.
    for (std::size_t length = 4; length < 3 * SocketPieceSize + 10; ++length) {
        const std::vector<std::size_t> pieces = ReplyPieceSizes(length);
        ASSERT_EQ(std::accumulate(pieces.begin(), pieces.end(), std::size_t{0}), length);
        ASSERT_LE(*std::max_element(pieces.begin(), pieces.end()), SocketPieceSize);
        ASSERT_GE(pieces.size(), 2u) << length;
        // Every piece before the last is at least as long as the one before it; the last must be
        // strictly shorter than its predecessor.
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            ASSERT_GE(pieces[i], pieces[i - 1]) << length;
        }
        ASSERT_LT(pieces.back(), pieces[pieces.size() - 2]) << length;
    }
}

TEST(SocketLeagueReply, TheHttpRepliesBytesWithoutTheRevision) {
    std::string error;
    const std::optional<ServerData> data = LoadServerData(test::FixtureDataDir(), error);
    ASSERT_TRUE(data) << error;
    // The reply is the league's data text run through Toggle128Text, or the toggled
    // EmptyLeagueMarker for request 4; numbers 0 and 9 get no reply.
    EXPECT_EQ(SocketLeagueReply(*data, 1), Toggle128Text(data->Leagues[0].DataText));
    EXPECT_EQ(SocketLeagueReply(*data, 4), Toggle128Text(EmptyLeagueMarker));
    EXPECT_EQ(SocketLeagueReply(*data, 0), std::nullopt);
    EXPECT_EQ(SocketLeagueReply(*data, 9), std::nullopt);
}

TEST(SocketPortOption, DefaultsTo1234AndTakesAnyPort) {
    std::string error;
    EXPECT_EQ(ParseServerOptions({}, error)->SocketPort, 1234);
    EXPECT_EQ(ParseServerOptions({"--socket-port", "0"}, error)->SocketPort, 0);
    // Setting the socket port leaves the HTTP port at its default.
    EXPECT_EQ(ParseServerOptions({"--socket-port", "4321"}, error)->Port, 8021);
    for (const char* bad : {"", "-1", "65536", "12x"}) {
        EXPECT_FALSE(ParseServerOptions({"--socket-port", bad}, error)) << bad;
        // Every refusal must name the flag in the error text.
        EXPECT_NE(error.find("--socket-port"), std::string::npos) << error;
    }
}

TEST_F(SocketListenerTest, EachPieceArrivesOnItsOwnAndTheServerCloses) {
    // A gap long enough that a reading client sees every piece as a chunk of its own.
    Start({10s, 150ms});
    for (const int league : {1, 2, 3, 4}) {
        SCOPED_TRACE(league);
        const int client = Connect();
        // The request is one byte holding the league number itself, not its digit character.
        ASSERT_EQ(send(client, std::string(1, static_cast<char>(league)).data(), 1, 0), 1);
        const std::vector<std::string> chunks = Chunks(client);
        EXPECT_EQ(Joined(chunks), *MadeUpLeague(league));
        std::vector<std::size_t> sizes;
        for (const std::string& chunk : chunks) {
            sizes.push_back(chunk.size());
        }
        // Matching ReplyPieceSizes exactly shows that each piece went out as a separate write.
        EXPECT_EQ(sizes, ReplyPieceSizes(Lengths[league - 1]));
    }
}

TEST_F(SocketListenerTest, ManyClientsAreServedAtOnce) {
    Start({});
    std::vector<std::pair<int, int>> requests;
    // 24 clients cycle through the 8 leagues, so each league is asked for three times.
    for (int i = 0; i < 24; ++i) {
        requests.emplace_back(Connect(), i % 8 + 1);
    }
    // All ask before anyone reads; the biggest reply does not fit into the socket buffers.
    for (const auto& [client, league] : requests) {
        ASSERT_EQ(send(client, std::string(1, static_cast<char>(league)).data(), 1, 0), 1);
    }
    // Clients are read in order; a listener that served one client at a time would stall on the
    // 100000-byte reply and the later reads would time out.
    for (const auto& [client, league] : requests) {
        EXPECT_EQ(Joined(Chunks(client)), *MadeUpLeague(league)) << league;
    }
}

TEST_F(SocketListenerTest, AWrongByteOrSilenceClosesTheConnection) {
    // The silent client may only be closed once the first time has passed, which the elapsed-time
    // check below confirms.
    Start({300ms, 10ms});
    const auto start = std::chrono::steady_clock::now();
    const int silent = Connect();
    // Byte 0, byte 9 and 'A' are all outside leagues 1 to 8, so each connection must close with no
    // reply at all.
    for (const char wrong : {'\0', '\x09', 'A'}) {
        const int client = Connect();
        ASSERT_EQ(send(client, &wrong, 1, 0), 1);
        EXPECT_TRUE(Chunks(client).empty()) << int{wrong};
    }
    EXPECT_TRUE(Chunks(silent).empty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "closed before the limit";

    // Four lines: the three refusals in sending order, then the idle close; the line for 'A' is
    // not checked.
    const std::vector<std::string> log = Log(4);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[0].find(" SOCKET byte=0 refused 0"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find(" SOCKET byte=9 refused 0"), std::string::npos) << log[1];
    EXPECT_NE(log[3].find(" SOCKET - idle 0"), std::string::npos) << log[3];
}

TEST_F(SocketListenerTest, BytesAfterTheRequestDoNotSpoilTheReply) {
    Start({});
    const int client = Connect();
    // Ten bytes: league byte 1 and trailing text; only the first byte counts as the request.
    ASSERT_EQ(send(client, "\x01 and more", 10, 0), 10);
    EXPECT_EQ(Joined(Chunks(client)), *MadeUpLeague(1));
    close(client);
    // Cleared so that TearDown does not close the same descriptor a second time.
    clients_.clear();
    const std::vector<std::string> log = Log(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("127.0.0.1:"), std::string::npos);
    // The line holds the client address and 3220, the byte count of league 1.
    EXPECT_NE(log[0].find(" SOCKET l=1 sent 3220"), std::string::npos) << log[0];
}

} // namespace
} // namespace rav::server
