#include "socket_test_support.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rav::test {
namespace {

// Only a guard against a hung peer; every wait normally ends much sooner.
constexpr int PeerPatienceMs = 5000;

// Reads back the port the kernel picked when the listener was bound with port 0; ntohs converts it
// from network byte order.
std::int32_t BoundPort(int handle) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// sin_port is left at zero, so bind takes a free ephemeral port on loopback; SOCK_CLOEXEC keeps
// the descriptor out of child processes.
int LoopbackListener() {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(handle, 5);
    return handle;
}

// On a listener POLLIN means a connection is pending, on a connection data or end of stream; a
// timeout (0) and an error (-1) both give false, which ends every caller's loop.
bool Readable(int connection) {
    pollfd waitFor{connection, POLLIN, 0};
    return poll(&waitFor, 1, PeerPatienceMs) > 0;
}

} // namespace

// Each handler records the socket's state as it was during the callback, so tests can check which
// state an event was delivered in.
void EventRecorder::CloseSck(CEventSocket& socket) {
    Events.push_back({"CloseSck", 0, 0, {}, {}, socket.State()});
}

void EventRecorder::Connect(CEventSocket& socket) {
    Events.push_back({"Connect", 0, 0, {}, {}, socket.State()});
}

void EventRecorder::ConnectionRequest(CEventSocket& socket, std::int32_t requestID) {
    Events.push_back({"ConnectionRequest",
                      requestID,
                      socket.RemotePort(),
                      socket.RemoteHostIP(),
                      {},
                      socket.State()});
    // The hook runs after recording, so Events already holds this event when the hook acts.
    if (OnConnectionRequest) {
        OnConnectionRequest(socket, requestID);
    }
}

void EventRecorder::DataArrival(CEventSocket& socket, std::int32_t bytesTotal) {
    Events.push_back({"DataArrival", bytesTotal, 0, {}, {}, socket.State()});
    if (OnDataArrival) {
        OnDataArrival(socket, bytesTotal);
    }
}

void EventRecorder::Error(CEventSocket& socket, std::int32_t number, std::string& description,
                          std::int32_t sCode, const std::string& source,
                          const std::string& helpFile, std::int32_t helpContext,
                          bool& cancelDisplay) {
    // These expectations hold the socket to fixed values on every Error: no sCode, help file or
    // help context, and cancelDisplay arriving true; the handler then writes back CancelDisplay so
    // a test chooses what the socket receives.
    EXPECT_EQ(sCode, 0);
    EXPECT_EQ(helpFile, "");
    EXPECT_EQ(helpContext, 0);
    EXPECT_TRUE(cancelDisplay);
    Events.push_back({"Error", number, 0, description, source, socket.State()});
    cancelDisplay = CancelDisplay;
}

void EventRecorder::SendComplete(CEventSocket& socket) {
    Events.push_back({"SendComplete", 0, 0, {}, {}, socket.State()});
}

void EventRecorder::SendProgress(CEventSocket& socket, std::int32_t bytesSent,
                                 std::int32_t bytesRemaining) {
    Events.push_back({"SendProgress", bytesSent, bytesRemaining, {}, {}, socket.State()});
}

std::vector<std::string> EventRecorder::Names() const {
    std::vector<std::string> names;
    for (const SocketEventRecord& event : Events) {
        names.push_back(event.Name);
    }
    return names;
}

bool EventRecorder::Saw(const std::string& name) const {
    return std::any_of(Events.begin(), Events.end(),
                       [&name](const SocketEventRecord& e) { return e.Name == name; });
}

SocketEventRecord EventRecorder::First(const std::string& name) const {
    const auto it = std::find_if(Events.begin(), Events.end(),
                                 [&name](const SocketEventRecord& e) { return e.Name == name; });
    // A default record is returned after ADD_FAILURE, so the test carries on with empty fields
    // instead of stopping.
    if (it == Events.end()) {
        ADD_FAILURE() << "no " << name << " event";
        return {};
    }
    return *it;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The 10 ms timer stops WaitForMoreEvents from blocking forever when no socket event comes, so
    // the condition and the deadline are checked again at least every tick.
    QTimer tick;
    tick.start(10);
    while (!condition()) {
        // The deadline is checked only after the condition has failed, so a condition that holds
        // on entry returns true even with a zero limit.
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void RunEventsFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    // The doubled limit is only a guard; the condition itself turns true once the duration has
    // passed, so 1 ms pumps events for just over 1 ms.
    WaitUntil([end] { return std::chrono::steady_clock::now() > end; }, duration * 2);
}

LoopbackPeer::LoopbackPeer(std::function<void(int connection)> script)
    : listener_(LoopbackListener())
    , port_(BoundPort(listener_)) {
    // The listener and port exist before the constructor returns, so Port() can be used at once;
    // if nobody connects within five seconds the thread ends without running the script.
    thread_ = std::thread([this, script = std::move(script)] {
        if (!Readable(listener_)) {
            return;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            script(connection);
            // The peer closes the connection after the script, so scripts must not close it
            // themselves.
            close(connection);
        }
    });
}

LoopbackPeer::~LoopbackPeer() {
    // Joining before closing keeps the thread from polling or accepting on a closed listener.
    Join();
    close(listener_);
}

void LoopbackPeer::Join() {
    // The joinable check lets Join be called again, for example by an accessor and then by the
    // destructor.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

std::string ReadBytes(int connection, std::size_t count) {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < count && Readable(connection)) {
        const ssize_t received =
            recv(connection, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
        if (received <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(received));
    }
    return bytes;
}

bool WaitForClose(int connection) {
    char buffer[4096];
    while (Readable(connection)) {
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) {
            // recv returns 0 on an orderly close by the other side (true) and a negative value on
            // an error (false); data that arrives in the meantime is discarded.
            return received == 0;
        }
    }
    return false;
}

std::int32_t UnusedPort() {
    const int handle = LoopbackListener();
    const std::int32_t port = BoundPort(handle);
    // After close nothing listens on the port, so connecting to it normally gets refused.
    close(handle);
    return port;
}

std::vector<std::string> OpenSockets() {
    std::vector<std::string> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error_code overload gives an empty path instead of throwing when a descriptor
        // vanishes or cannot be read, and such entries are skipped.
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with("socket:")) {
            sockets.push_back(entry.path().filename().string() + " -> " + target);
        }
    }
    return sockets;
}

SocketTest::SocketTest() {
    // The event loop opens what it needs on its first run; that is not the tests' doing.
    RunEventsFor(std::chrono::milliseconds(1));
    // The snapshot is taken after that first run, so whatever the loop opened counts as part of
    // the baseline.
    socketsBefore_ = OpenSockets();
}

SocketTest::~SocketTest() {
    // Derived members are already destroyed when this base destructor runs; pumping once more lets
    // queued events finish before the sockets are counted.
    RunEventsFor(std::chrono::milliseconds(1));
    EXPECT_EQ(OpenSockets(), socketsBefore_);
    // Any leaked object, registration or table entry in the event-socket module, or a module left
    // started, fails the test here.
    const EventSocketModuleState module = modEventSocket::ModuleState();
    EXPECT_EQ(module.LiveObjects, 0);
    EXPECT_FALSE(module.Started);
    EXPECT_EQ(module.RegisteredSockets, 0);
    EXPECT_EQ(module.SocketTableEntries, 0);
    EXPECT_EQ(module.LookupTableEntries, 0);
    EXPECT_EQ(module.AcceptListEntries, 0);
}

} // namespace rav::test
