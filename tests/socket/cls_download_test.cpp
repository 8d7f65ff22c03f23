// clsDownload against scripted servers on loopback: the byte it sends, the shorter-chunk rule,
// the server's close and the five-second waits.

#include "socket/cls_download.h"
#include "socket_test_support.h"

#include <thread>

namespace rav {
namespace {

using namespace std::chrono_literals;

class DownloadTest : public test::SocketTest {};

/// A server that reads the league byte and answers with the pieces, pausing before each so
/// that each arrives as a chunk of its own. Then it closes, or waits for the client to close.
class ScriptedServer {
public:
    ScriptedServer(std::vector<std::string> pieces, bool closeAfter)
        : peer_([this, pieces = std::move(pieces), closeAfter](int connection) {
            request_ = test::ReadBytes(connection, 1);
            for (const std::string& piece : pieces) {
                std::this_thread::sleep_for(200ms);
                test::SendAll(connection, piece);
            }
            closedByClient_ = !closeAfter && test::WaitForClose(connection);
        }) {}

    std::int32_t Port() const { return peer_.Port(); }
    /// The byte the client sent; waits for the script to end.
    std::string Request() {
        peer_.Join();
        return request_;
    }
    /// Whether the client closed while the server still held the connection open.
    bool ClosedByClient() {
        peer_.Join();
        return closedByClient_;
    }

private:
    std::string request_;
    bool closedByClient_ = false;
    test::LoopbackPeer peer_;
};

std::string Download(std::int32_t league, std::int32_t port) {
    clsDownload download("127.0.0.1", port);
    return download.GetData(league);
}

TEST_F(DownloadTest, AShorterChunkEndsTheTransferAtOnce) {
    const std::string expected =
        std::string(1460, 'a') + std::string(1460, 'b') + std::string(300, 'c');
    for (const std::int32_t league : {0, 7}) {
        SCOPED_TRACE(league);
        ScriptedServer server(
            {expected.substr(0, 1460), expected.substr(1460, 1460), expected.substr(2920)}, false);
        EXPECT_EQ(Download(league, server.Port()), expected);
        EXPECT_EQ(server.Request(), std::string(1, static_cast<char>(league + 1)));
        // Neither the server's close nor the time-out ended it.
        EXPECT_TRUE(server.ClosedByClient());
    }
}

TEST_F(DownloadTest, TheServersCloseEndsTheTransferWithWhatArrived) {
    ScriptedServer server({"a reply of one chunk"}, true);
    EXPECT_EQ(Download(3, server.Port()), "a reply of one chunk");
    EXPECT_EQ(server.Request(), "\x04");
}

TEST_F(DownloadTest, WithoutAnEndOrAServerTheWaitRunsOutEmpty) {
    struct Case {
        const char* Name;
        std::vector<std::string> Pieces;
        bool Listening;
    };
    const Case cases[] = {
        {"no server", {}, false},
        {"equal chunks and no close", {std::string(1460, 'a'), std::string(1460, 'b')}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<ScriptedServer> server;
        std::int32_t port = test::UnusedPort();
        if (c.Listening) {
            server = std::make_unique<ScriptedServer>(c.Pieces, false);
            port = server->Port();
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Download(1, port), "");
        EXPECT_GT(std::chrono::steady_clock::now() - start, SocketDownloadWait);
        if (server) {
            EXPECT_TRUE(server->ClosedByClient());
        }
    }
}

} // namespace
} // namespace rav
