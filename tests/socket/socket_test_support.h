#pragma once

// What the socket tests share: a recorder for a socket's events, a wait that runs the event
// loop, a real TCP peer on loopback that runs a script on its own thread, and the process's
// open sockets.

#include "socket/c_event_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace rav::test {

/// One event as the handler saw it.
struct SocketEventRecord {
    std::string Name; ///< the event's name
    std::int32_t First = 0;
    std::int32_t Second = 0;
    std::string Text; ///< Error: description; ConnectionRequest: the peer's address
    std::string Source;
    SocketState StateThen = SocketState::Closed;
};

class EventRecorder : public CEventSocketEvents {
public:
    void CloseSck(CEventSocket& socket) override;
    void Connect(CEventSocket& socket) override;
    void ConnectionRequest(CEventSocket& socket, std::int32_t requestID) override;
    void DataArrival(CEventSocket& socket, std::int32_t bytesTotal) override;
    void Error(CEventSocket& socket, std::int32_t number, std::string& description,
               std::int32_t sCode, const std::string& source, const std::string& helpFile,
               std::int32_t helpContext, bool& cancelDisplay) override;
    void SendComplete(CEventSocket& socket) override;
    void SendProgress(CEventSocket& socket, std::int32_t bytesSent,
                      std::int32_t bytesRemaining) override;

    /// Names of the events so far, in order.
    std::vector<std::string> Names() const;
    bool Saw(const std::string& name) const;
    /// The first event of that name; fails the test when there is none.
    SocketEventRecord First(const std::string& name) const;

    std::vector<SocketEventRecord> Events;
    /// Run inside the events when set, after recording.
    std::function<void(CEventSocket&, std::int32_t)> OnConnectionRequest;
    std::function<void(CEventSocket&, std::int32_t)> OnDataArrival;
    /// What the Error handler leaves in CancelDisplay.
    bool CancelDisplay = true;
};

/// Runs the event loop until the condition holds; false when the limit passed first.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Lets the event loop run for a while, so that events that should not come have the chance.
void RunEventsFor(std::chrono::milliseconds duration);

/// A TCP listener on 127.0.0.1 that accepts one connection and runs the script on it, on a
/// thread of its own; the connection is closed when the script returns. The destructor waits
/// for the script.
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::function<void(int connection)> script);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::int32_t Port() const { return port_; }
    /// Waits until the script has returned.
    void Join();

private:
    int listener_ = -1;
    std::int32_t port_ = 0;
    std::thread thread_;
};

// Blocking helpers for the peers' scripts.
void SendAll(int connection, const std::string& bytes);
/// Reads exactly count bytes; fewer when the connection ends first or nothing comes for
/// a few seconds.
std::string ReadBytes(int connection, std::size_t count);
/// Reads until the other side closes; true when it did within a few seconds.
bool WaitForClose(int connection);

/// A free TCP port on 127.0.0.1 that nothing listens on (bound and released again).
std::int32_t UnusedPort();

/// The process's open socket descriptors ("<fd> -> socket:[<inode>]").
std::vector<std::string> OpenSockets();

/// Checks that every test leaves no socket open and the module released, once the test's
/// sockets and peers are gone (fixture members included).
class SocketTest : public ::testing::Test {
protected:
    SocketTest();
    ~SocketTest() override;

private:
    std::vector<std::string> socketsBefore_;
};

} // namespace rav::test
