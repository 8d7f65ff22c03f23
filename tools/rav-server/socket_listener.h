#pragma once

// The data server's socket port for the program's socket downloader. A client connects, sends
// one byte, the league number 1..8, and receives the league's reply: the bytes of the HTTP
// league reply without a revision (the scrambled data text, or the empty-league marker). The
// server then closes. A wrong byte closes the connection at once; so does a client that lets
// ten seconds pass without sending, reading or closing.
//
// The reply goes out in pieces of 1460 bytes, one every few milliseconds, and always ends with
// a piece shorter than the one before it: a client that takes a shorter chunk as the end of the
// transfer (and does not wait for the close) then gets all of it. See ReplyPieceSizes.
//
// One thread of its own serves every connection with poll(); the league texts come from a
// function called for each request, so a reload of the data reaches the next client.

#include "server_data.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rav::server {

inline constexpr std::size_t SocketPieceSize = 1460;

/// The reply for a league number 1..8, or nothing for any other number.
using SocketLeagueText = std::function<std::optional<std::string>(int leagueNumber)>;

/// The socket reply of the loaded data.
std::optional<std::string> SocketLeagueReply(const ServerData& data, int leagueNumber);

/// How a reply of the given length is cut: pieces of SocketPieceSize, the last one shorter than
/// the one before. Where the plain cut does not end that way (a multiple of the piece size, or a
/// reply of one piece), a single byte goes ahead on its own and the rest is cut again, the last
/// piece of one piece split in two. Replies of up to 3 bytes go out whole.
std::vector<std::size_t> ReplyPieceSizes(std::size_t length);

struct SocketListenerTimes {
    /// A connection without any progress for this long is closed.
    std::chrono::milliseconds IdleLimit{10000};
    /// Pause after each piece, so that each reaches the client as a chunk of its own.
    std::chrono::milliseconds PieceGap{10};
};

class SocketListener {
public:
    /// log receives one line per connection (may be empty).
    SocketListener(SocketLeagueText leagueText, std::function<void(const std::string&)> log,
                   SocketListenerTimes times = {});
    /// Stops serving; open connections are closed.
    ~SocketListener();
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;

    /// Binds the address and port (0 = any free port) and starts serving. Returns the bound
    /// port, or -1 with the reason in error.
    int Start(const std::string& address, int port, std::string& error);

    /// "address:port" as bound.
    const std::string& ListenAddress() const { return listenAddress_; }

private:
    struct Connection;

    void Serve();
    void AcceptConnections(std::vector<Connection>& connections);
    /// False when the connection is over.
    bool Advance(Connection& connection, short events);
    bool ReadCode(Connection& connection);
    bool WritePieces(Connection& connection);
    void Finish(Connection& connection, const std::string& outcome);

    SocketLeagueText leagueText_;
    std::function<void(const std::string&)> log_;
    SocketListenerTimes times_;
    int listener_ = -1;
    int wakeUp_ = -1;
    std::string listenAddress_;
    std::thread thread_;
};

} // namespace rav::server
