#pragma once

// The one way tests run the real rav-server: a child process on free loopback ports, its
// standard output read line by line on a thread of its own (so a server logging thousands of
// requests never blocks on a full pipe), stopped by signal. The destructor kills a server that
// is still running, so no test leaves one behind. Needs RAV_SERVER_EXECUTABLE.

#include "data_service/endpoints.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace rav::test {

class ServerProcess {
public:
    /// extraArgs are appended to the command line (limits, a socket port, for instance).
    explicit ServerProcess(const std::filesystem::path& dataDir,
                           const std::vector<std::string>& extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Waits for the "listening on" line and takes the port from it; false when the server
    /// ended (or said nothing) instead.
    bool WaitUntilListening();
    int Port() const { return port_; }
    ServerAddress Address() const { return {"127.0.0.1", static_cast<std::uint16_t>(port_)}; }
    int Pid() const { return pid_; }

    /// The next output line containing the text, or "" when the output ends first.
    std::string WaitForLine(std::string_view text);
    /// Lines are no longer kept for WaitForLine from now on (the log keeps its tail).
    void DiscardOutput();
    /// The last lines the server wrote, for failure messages.
    std::string Log() const;

    void Signal(int signal) const;
    /// Waits for the process to end and returns its wait status.
    int WaitForExit();

private:
    void ReadOutput();

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> unread_;
    std::deque<std::string> tail_;
    bool ended_ = false;
    bool discarding_ = false;
    std::thread reader_;
};

/// A server on a private copy of a data folder, which the test may change and reload.
class RavServerProcess {
public:
    explicit RavServerProcess(const std::filesystem::path& sourceDataDir);
    ~RavServerProcess();
    RavServerProcess(const RavServerProcess&) = delete;
    RavServerProcess& operator=(const RavServerProcess&) = delete;

    bool Running() const { return server_ != nullptr && server_->Port() > 0; }
    ServerAddress Address() const { return server_ ? server_->Address() : ServerAddress{}; }
    /// The served copy of the data folder.
    QString DataDir() const { return QString::fromStdString((copy_ / "data").string()); }
    /// Sends SIGHUP and waits until the server reports the reload; false when it failed.
    bool Reload();
    std::string Log() const { return server_ ? server_->Log() : problem_; }

private:
    std::filesystem::path copy_;
    std::string problem_;
    std::unique_ptr<ServerProcess> server_;
};

/// Sends raw bytes to the loopback port and returns all that comes back until the server closes
/// the connection. With closeSending the sending side is shut at once, so the server sees the
/// end of the request (it then answers nothing, as the client is gone).
std::string RawExchange(int port, std::string_view bytes, bool closeSending);

} // namespace rav::test
