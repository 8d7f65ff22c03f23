/*
 * Serves the socket download protocol on one background thread. Start binds a nonblocking
 * listener, creates an eventfd used for stopping and launches Serve, which loops over poll().
 * Advance moves each connection through three phases: waiting for the one-byte league number,
 * sending the reply in paced pieces, then draining until the client closes. An idle deadline
 * applies in every phase. Finish logs each connection, Serve closes and drops it, and the
 * destructor signals the eventfd and joins the thread.
 */
#include "socket_listener.h"

#include "data_service/server_protocol.h"
#include "settings/text_scrambling.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rav::server {
namespace {

using Clock = std::chrono::steady_clock;

/// More clients wait in the listen queue until others are done.
constexpr std::size_t MaxConnections = 256;
constexpr int ListenBacklog = 64;

// Whole pieces of SocketPieceSize while more than one piece remains, then the rest; e.g. 3000
// gives {1460, 1460, 80}, 2920 gives {1460, 1460}, and 0 gives none.
std::vector<std::size_t> PlainCut(std::size_t length) {
    std::vector<std::size_t> pieces;
    for (; length > SocketPieceSize; length -= SocketPieceSize) {
        pieces.push_back(SocketPieceSize);
    }
    if (length > 0) {
        pieces.push_back(length);
    }
    return pieces;
}

// True when the cut already ends with a piece shorter than the one before it.
bool EndsShorter(const std::vector<std::size_t>& pieces) {
    return pieces.size() >= 2 && pieces.back() < pieces[pieces.size() - 2];
}

// localtime_r fills the caller's struct, so the serving thread shares no static buffer as
// localtime would.
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Numeric host and port only, with no name lookup; IPv6 hosts are bracketed so the colon before
// the port stays unambiguous, and "-" stands in when conversion fails.
std::string PeerText(const sockaddr_storage& address) {
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host, sizeof host,
                    port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return "-";
    }
    const bool ipv6 = address.ss_family == AF_INET6;
    return (ipv6 ? "[" + std::string(host) + "]" : std::string(host)) + ":" + port;
}

// Reports the port actually bound, which differs from the requested one when 0 asked for any free
// port.
int BoundPort(int handle) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    return address.ss_family == AF_INET6
               ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
               : ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

int ListeningSocket(const std::string& address, int port, std::string& error) {
    addrinfo hints{};
    // The numeric flags keep getaddrinfo from doing lookups, so any failure is reported as a
    // non-numeric address; only the first result is used.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        error = "not a numeric address: " + address;
        return -1;
    }
    const int handle =
        socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restarted server bind the port while old connections are still in
    // TIME_WAIT.
    const int reuse = 1;
    const bool ready =
        handle >= 0 && setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
        bind(handle, found->ai_addr, found->ai_addrlen) == 0 && listen(handle, ListenBacklog) == 0;
    // errno is saved before freeaddrinfo and close can change it.
    const int failure = errno;
    freeaddrinfo(found);
    if (!ready) {
        error = std::strerror(failure);
        if (handle >= 0) {
            close(handle);
        }
        return -1;
    }
    return handle;
}

} // namespace

// leagueNumber is 1-based while the array is 0-based; an empty league sends the marker, and either
// text passes through Toggle128Text.
std::optional<std::string> SocketLeagueReply(const ServerData& data, int leagueNumber) {
    if (leagueNumber < 1 || leagueNumber > MaxLeagues) {
        return std::nullopt;
    }
    const LeagueContent& league = data.Leagues[static_cast<std::size_t>(leagueNumber - 1)];
    return Toggle128Text(league.HasData() ? std::string_view(league.DataText)
                                          : std::string_view(EmptyLeagueMarker));
}

std::vector<std::size_t> ReplyPieceSizes(std::size_t length) {
    std::vector<std::size_t> pieces = PlainCut(length);
    // Replies of 0 to 3 bytes, and cuts that already end shorter such as 3000 into {1460, 1460,
    // 80}, are kept as they are.
    if (length <= 3 || EndsShorter(pieces)) {
        return pieces;
    }
    // A first piece of one byte is never taken for the end, so the rest can end shorter.
    std::vector<std::size_t> rest = PlainCut(length - 1);
    // A remainder that fits in one piece is split into n-1 and 1: 1460 gives {1, 1458, 1} and 4
    // gives {1, 2, 1}, while for 2920 the rest {1460, 1459} already ends shorter, giving {1, 1460,
    // 1459}.
    if (rest.size() == 1) {
        rest = {rest[0] - 1, 1};
    }
    pieces = {1};
    pieces.insert(pieces.end(), rest.begin(), rest.end());
    return pieces;
}

// State of one client connection, held by value in Serve's vector and moved when earlier ones are
// erased.
struct SocketListener::Connection {
    enum class Phase { AwaitingCode, Sending, Draining };

    int Handle = -1;
    std::string Peer;
    Phase Step = Phase::AwaitingCode;
    // "-" stays in the log line when no byte was read.
    std::string Request = "-";
    std::string Reply;
    std::vector<std::size_t> Pieces;
    std::size_t Piece = 0;    ///< the piece being written
    std::size_t Sent = 0;     ///< bytes of the reply written
    // Cumulative: the sum of all pieces up to and including Piece, so Sent catches up with it one
    // piece at a time.
    std::size_t PieceEnd = 0; ///< where the piece being written ends in the reply
    // Base of the idle deadline, moved on each byte read from the client in draining or written to
    // it.
    Clock::time_point LastProgress;
    // Earliest time the next piece may be written; Serve asks for POLLOUT only from then on.
    Clock::time_point NextWrite;
};

SocketListener::SocketListener(SocketLeagueText leagueText,
                               std::function<void(const std::string&)> log,
                               SocketListenerTimes times)
    : leagueText_(std::move(leagueText))
    , log_(std::move(log))
    , times_(times) {}

// The eventfd write makes Serve's first poll entry readable, so it leaves its loop and closes its
// connections; joining first keeps the thread from using descriptors closed below.
SocketListener::~SocketListener() {
    if (thread_.joinable()) {
        const std::uint64_t stop = 1;
        (void)write(wakeUp_, &stop, sizeof stop);
        thread_.join();
    }
    if (wakeUp_ >= 0) {
        close(wakeUp_);
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

int SocketListener::Start(const std::string& address, int port, std::string& error) {
    listener_ = ListeningSocket(address, port, error);
    if (listener_ < 0) {
        return -1;
    }
    // Nonblocking, so the stop write in the destructor never blocks; if this fails the listener
    // stays open until the destructor closes it.
    wakeUp_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp_ < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int bound = BoundPort(listener_);
    // Any colon marks an IPv6 literal, written in brackets before the port.
    const bool ipv6 = address.find(':') != std::string::npos;
    listenAddress_ = (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(bound);
    // The thread uses this object, so the destructor joins it before any member goes away.
    thread_ = std::thread([this] { Serve(); });
    return bound;
}

void SocketListener::Serve() {
    std::vector<Connection> connections;
    std::vector<pollfd> watched;
    while (true) {
        const Clock::time_point now = Clock::now();
        Clock::duration wait = Clock::duration::max();
        // At the connection limit the listener is polled for no events, so new clients wait in the
        // kernel's listen queue.
        const short accepting = connections.size() < MaxConnections ? short{POLLIN} : short{0};
        watched.assign({{wakeUp_, POLLIN, 0}, {listener_, accepting, 0}});
        for (const Connection& connection : connections) {
            short events = POLLIN;
            if (connection.Step == Connection::Phase::Sending) {
                // A sending connection asks for POLLOUT only once its pause is over; poll still
                // reports errors and hangups for it.
                events = connection.NextWrite <= now ? short{POLLOUT} : short{0};
                wait = std::min(wait, connection.NextWrite - now);
            }
            watched.push_back({connection.Handle, events, 0});
            // wait ends at the nearest idle deadline or next write time; one already past gives a
            // negative value, clamped to 0 below.
            wait = std::min(wait, connection.LastProgress + times_.IdleLimit - now);
        }
        // Rounding up to whole milliseconds keeps poll from waking just before a deadline and
        // looping again; -1 waits without limit when there are no connections.
        const int timeout =
            wait == Clock::duration::max()
                ? -1
                : static_cast<int>(std::max<std::int64_t>(
                      0, std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
        // Any poll failure other than an interruption ends serving.
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
            break;
        }
        // The eventfd becomes readable only through the destructor's write.
        if (watched[0].revents != 0) {
            break;
        }
        // Connections accepted now have no entry in watched; they are polled next time.
        const std::size_t polled = connections.size();
        // Walking backwards lets erase remove entry i without shifting connections still to be
        // visited; watched is offset by two for the eventfd and listener entries.
        for (std::size_t i = polled; i-- > 0;) {
            if (!Advance(connections[i], watched[i + 2].revents)) {
                close(connections[i].Handle);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Accepting after the loop appends new connections past the polled ones, so indices into
        // watched stay matched.
        if (watched[1].revents != 0) {
            AcceptConnections(connections);
        }
    }
    for (const Connection& connection : connections) {
        close(connection.Handle);
    }
}

void SocketListener::AcceptConnections(std::vector<Connection>& connections) {
    // Accepts until accept4 fails, as it does once the queue is empty on this nonblocking
    // listener, or until the limit is reached.
    while (connections.size() < MaxConnections) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int handle = accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (handle < 0) {
            return;
        }
        // Each piece leaves as soon as it is written, not when the previous one is acknowledged.
        const int noDelay = 1;
        setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        Connection connection;
        connection.Handle = handle;
        connection.Peer = PeerText(address);
        connection.LastProgress = Clock::now();
        connections.push_back(std::move(connection));
    }
}

bool SocketListener::Advance(Connection& connection, short events) {
    const Clock::time_point now = Clock::now();
    // Checked before any event is handled; a draining connection that times out is logged as sent,
    // since its reply is already out.
    if (now - connection.LastProgress >= times_.IdleLimit) {
        Finish(connection, connection.Step == Connection::Phase::Draining ? "sent" : "idle");
        return false;
    }
    switch (connection.Step) {
    case Connection::Phase::AwaitingCode:
        // No event means keep waiting; otherwise one byte is read.
        return events == 0 || ReadCode(connection);
    case Connection::Phase::Sending:
        if ((events & (POLLERR | POLLHUP)) != 0) {
            Finish(connection, "gone");
            return false;
        }
        return (events & POLLOUT) == 0 || WritePieces(connection);
    case Connection::Phase::Draining:
        break;
    }
    if (events == 0) {
        return true;
    }
    // The reply is out; what the client still sends is ignored until it closes.
    char ignored[512];
    const ssize_t received = recv(connection.Handle, ignored, sizeof ignored, 0);
    // Bytes read extend the idle deadline, a would-block or interrupted read leaves it, and end of
    // stream or any other error ends the connection as sent.
    if (received > 0 || (received < 0 && (errno == EAGAIN || errno == EINTR))) {
        connection.LastProgress = received > 0 ? now : connection.LastProgress;
        return true;
    }
    Finish(connection, "sent");
    return false;
}

bool SocketListener::ReadCode(Connection& connection) {
    unsigned char code = 0;
    // Reads a single byte; anything the client sends after it is read only in the draining phase,
    // which discards it.
    const ssize_t received = recv(connection.Handle, &code, 1, 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) {
        return true;
    }
    if (received <= 0) {
        Finish(connection, received == 0 ? "closed" : "failed");
        return false;
    }
    // The byte goes in as is, 0..255; when the function returns nothing, the byte is logged as
    // byte=N and the connection is refused.
    const std::optional<std::string> reply = leagueText_(code);
    if (!reply) {
        connection.Request = "byte=" + std::to_string(code);
        Finish(connection, "refused");
        return false;
    }
    connection.Request = "l=" + std::to_string(code);
    connection.Reply = *reply;
    connection.Pieces = ReplyPieceSizes(reply->size());
    connection.PieceEnd = connection.Pieces.empty() ? 0 : connection.Pieces[0];
    connection.Step = Connection::Phase::Sending;
    connection.LastProgress = Clock::now();
    connection.NextWrite = connection.LastProgress;
    // An empty reply has no piece to wait for, so it goes straight to the shutdown in WritePieces.
    return connection.Pieces.empty() ? WritePieces(connection) : true;
}

bool SocketListener::WritePieces(Connection& connection) {
    const Clock::time_point now = Clock::now();
    if (connection.Piece < connection.Pieces.size()) {
        const ssize_t written =
            send(connection.Handle, connection.Reply.data() + connection.Sent,
                 connection.PieceEnd - connection.Sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                return true;
            }
            Finish(connection, "gone");
            return false;
        }
        connection.Sent += static_cast<std::size_t>(written);
        connection.LastProgress = now;
        // A partial write keeps the piece and resumes at Sent on the next POLLOUT, with no pause.
        if (connection.Sent < connection.PieceEnd) {
            return true;
        }
        if (++connection.Piece < connection.Pieces.size()) {
            connection.PieceEnd += connection.Pieces[connection.Piece];
            // The pause starts only after a whole piece is out.
            connection.NextWrite = now + times_.PieceGap;
            return true;
        }
    }
    // Only the sending side is shut, so that bytes the client still sends cannot turn the close
    // into a reset that would throw away the end of the reply on the client's side.
    shutdown(connection.Handle, SHUT_WR);
    connection.Step = Connection::Phase::Draining;
    return true;
}

// Only logs; Serve closes the socket and removes the connection. The last field counts reply bytes
// written, e.g. "... SOCKET l=3 sent 2920".
void SocketListener::Finish(Connection& connection, const std::string& outcome) {
    if (log_) {
        log_(LocalTimeText() + " " + connection.Peer + " SOCKET " + connection.Request + " " +
             outcome + " " + std::to_string(connection.Sent));
    }
}

} // namespace rav::server
