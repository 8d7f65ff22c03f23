#pragma once

// clsDownload fetches one league's data over a plain TCP connection to the data server's
// socket port: it connects, sends one byte naming the league (LeagueId + 1) and collects what
// comes back. It waits at most a little over five seconds for the connection and as long again
// for the reply, running the event loop meanwhile; a wait that runs out gives "".
//
// The server writes its reply in pieces and makes the last one shorter, so a chunk shorter than
// the one before it ends the transfer. The server closing the connection ends it too, with what
// has arrived: a reply of a single chunk has no shorter chunk after it and would otherwise be
// lost to the time-out.

#include "data_service/endpoints.h"
#include "socket/c_event_socket.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace rav {

/// The data server's port for socket downloads.
inline constexpr std::int32_t SocketDownloadPort = 1234;

/// Each of the two waits ends when more than this has passed.
inline constexpr std::chrono::seconds SocketDownloadWait{5};

class clsDownload : private CEventSocketEvents {
public:
    /// The data server's host as the HTTP client has it; the port can be another for tests.
    explicit clsDownload(std::string host = DataServerAddress().Host,
                         std::int32_t port = SocketDownloadPort);
    ~clsDownload() override;
    clsDownload(const clsDownload&) = delete;
    clsDownload& operator=(const clsDownload&) = delete;

    /// The league's data as the server sends it (ANSI bytes), or "" when the connection or the
    /// reply did not come in time.
    std::string GetData(std::int32_t eLiga);

private:
    void Connect(CEventSocket& socket) override;
    void DataArrival(CEventSocket& socket, std::int32_t bytesTotal) override;
    void CloseSck(CEventSocket& socket) override;

    /// Runs the event loop until the flag is set (true) or the wait ran out (false).
    bool WaitFor(const bool& flag) const;

    std::string host_;
    std::int32_t port_;
    CEventSocket socket_;
    std::string received_;
    std::int32_t previousLength_ = 0;
    bool finished_ = false;
    bool connected_ = false;
};

} // namespace rav
