#pragma once

// Closes connections that take too long to send a request. The HTTP library only times out a
// connection that sends nothing at all; a client that drips a byte a second would hold its
// connection for hours. Here every connection gets a deadline for its whole request head,
// counted from when it opened or from its last reply.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

namespace rav::server {

/// What the server keeps per open connection.
struct ClientConnection {
    std::string Address; ///< client address as text, for the log
    int Port = 0;
    int Socket = -1;
    std::string Target;        ///< request target of the request being read or answered
    std::size_t BodyBytes = 0; ///< body bytes of that request read so far
    /// Steady-clock milliseconds since the connection waits for a request head; 0 while a
    /// request is being answered.
    std::atomic<std::int64_t> WaitingSince{0};

    void StartWaiting();
    void StopWaiting() { WaitingSince.store(0, std::memory_order_relaxed); }
};

class ConnectionWatch {
public:
    explicit ConnectionWatch(std::chrono::milliseconds headDeadline);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    void Start();
    void Stop();

    /// Add when the connection opens and remove before its socket is closed: a connection
    /// past its deadline is shut down while it is known to be open.
    void Add(ClientConnection& connection);
    void Remove(ClientConnection& connection);

    /// Shuts down every connection past its deadline at the given moment; returns how many.
    int CloseLate(std::int64_t nowMs);

    static std::int64_t NowMs();

private:
    void Watch();

    const std::chrono::milliseconds deadline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_set<ClientConnection*> open_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace rav::server
