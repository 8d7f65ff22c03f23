/*
 * Plain-socket HTTP helpers for tests against the server on loopback. A RawConnection connects at
 * construction. Send writes every byte, Receive polls and appends arrivals to pending_, and
 * ReadReply cuts one reply at a time out of pending_ by the blank line and Content-Length, leaving
 * any following bytes for the next call. ClosedByServer drains the connection until it ends. Free
 * functions build GET requests, ask for league 1 within a time limit, read a process's resident
 * memory and raise the open-file limit.
 */
#include "raw_http.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rav::server::test {
namespace {

using Clock = std::chrono::steady_clock;

// Matches only the exact spelling "Content-Length: " after a CR LF, so the status line can never
// match. A missing header gives 0. Digits are read up to the first non-digit, and an out-of-range
// value leaves length at 0, because from_chars does not touch it then.
int ContentLength(std::string_view head) {
    constexpr std::string_view name = "\r\nContent-Length: ";
    const std::size_t at = head.find(name);
    if (at == std::string_view::npos) {
        return 0;
    }
    int length = 0;
    const char* start = head.data() + at + name.size();
    std::from_chars(start, head.data() + head.size(), length);
    return length;
}

} // namespace

RawConnection::RawConnection(int port) {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket() already leaves -1. A failed connect closes the socket and stores -1, so
    // Connected() reports false.
    if (socket_ >= 0 &&
        connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket_);
        socket_ = -1;
    }
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : socket_(other.socket_)
    , pending_(std::move(other.pending_))
    , ended_(other.ended_) {
    // The moved-from object no longer owns the socket, so only one destructor closes it.
    other.socket_ = -1;
}

RawConnection::~RawConnection() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

bool RawConnection::Send(std::string_view bytes) {
    // send may write only part of the bytes, so the loop resends the rest. MSG_NOSIGNAL turns a
    // closed peer into an error return instead of a SIGPIPE that would kill the test process.
    while (!bytes.empty()) {
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool RawConnection::Receive(Clock::time_point deadline) {
    if (ended_ || socket_ < 0) {
        return false;
    }
    // A deadline already past becomes a poll limit of 0, not a negative one, which poll would
    // treat as waiting forever.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd waitFor{socket_, POLLIN, 0};
    // A limit of zero still looks once at what has arrived.
    if (poll(&waitFor, 1, static_cast<int>(std::max<std::int64_t>(0, left.count()))) <= 0) {
        // A time-out returns false without setting ended_, so later calls can still read.
        return false;
    }
    char buffer[16384];
    const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
    if (count <= 0) {
        // End of stream or an error is remembered, so every later Receive fails at once.
        ended_ = true;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

std::optional<RawReply> RawConnection::ReadReply(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    std::size_t headEnd = std::string::npos;
    // First phase: gather bytes until the head's closing blank line has arrived.
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!Receive(deadline)) {
            return std::nullopt;
        }
    }
    RawReply reply;
    reply.Head = pending_.substr(0, headEnd);
    const auto bodyLength = static_cast<std::size_t>(ContentLength(reply.Head));
    // Second phase: gather the body, 4 bytes past the head end for the CR LF CR LF. On time-out,
    // everything read stays in pending_.
    while (pending_.size() < headEnd + 4 + bodyLength) {
        if (!Receive(deadline)) {
            return std::nullopt;
        }
    }
    reply.Body = pending_.substr(headEnd + 4, bodyLength);
    pending_.erase(0, headEnd + 4 + bodyLength);
    if (reply.Head.starts_with("HTTP/1.")) {
        // The status code starts at offset 9: in "HTTP/1.1 404" that is the '4'. A head not
        // starting with "HTTP/1." leaves Status at 0.
        std::from_chars(reply.Head.data() + 9, reply.Head.data() + reply.Head.size(), reply.Status);
    }
    return reply;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    // Received bytes are thrown away. The result is true only if the stream ended or failed; a
    // plain time-out gives false.
    while (Receive(deadline)) {
        pending_.clear();
    }
    return ended_;
}

std::string GetRequest(std::string_view target, std::string_view extraHeaders) {
    return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           std::string(extraHeaders) + "\r\n";
}

std::optional<RawReply> AskLeagueWithin(int port, std::chrono::milliseconds limit) {
    RawConnection connection(port);
    if (!connection.Connected() ||
        !connection.Send(GetRequest("/rav/ud/gd2021.php?l=1&ui=-1", "Connection: close\r\n"))) {
        return std::nullopt;
    }
    return connection.ReadReply(limit);
}

long ResidentKiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // The line looks like "VmRSS:   1234 kB"; stol skips the spaces and stops at " kB". A
            // missing process or line gives -1.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

long RaiseOpenFileLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The soft limit is raised to the hard limit; reading it back reports what actually took
    // effect.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    // An unlimited limit is reported as 1 << 20, that is 1048576.
    return files.rlim_cur == RLIM_INFINITY ? 1 << 20 : static_cast<long>(files.rlim_cur);
}

} // namespace rav::server::test
