#pragma once

// Plain sockets against the server on loopback, for what an HTTP client library hides: bytes
// sent as they are, several requests in one write, connections held open without a word,
// replies read one by one with a limit on the wait.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rav::server::test {

struct RawReply {
    int Status = 0;
    std::string Head; ///< status line and header lines, as received
    std::string Body;
};

class RawConnection {
public:
    /// Connects at once; Connected() tells whether that worked.
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return socket_ >= 0; }
    /// Sends all bytes; false when the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    /// Reads the next reply (Content-Length framing); nothing when none is complete in time.
    /// A limit of zero takes only what has arrived already; a partial reply stays pending.
    std::optional<RawReply> ReadReply(std::chrono::milliseconds limit);
    /// True when the server ends the connection within the limit (bytes it sends are dropped).
    bool ClosedByServer(std::chrono::milliseconds limit);

private:
    /// Waits for more bytes until the deadline; false on time-out, end or error.
    bool Receive(std::chrono::steady_clock::time_point deadline);

    int socket_ = -1;
    std::string pending_;
    bool ended_ = false;
};

/// A GET with Host and the given extra header lines (each ending in CR LF).
std::string GetRequest(std::string_view target, std::string_view extraHeaders = "");

/// Asks for league 1 on a fresh connection; the reply, or nothing when it does not come in time.
std::optional<RawReply> AskLeagueWithin(int port, std::chrono::milliseconds limit);

/// Resident memory of a process in KiB, from /proc.
long ResidentKiB(int pid);

/// Raises this process's open-file limit as far as allowed and returns it.
long RaiseOpenFileLimit();

} // namespace rav::server::test
