#pragma once

// Runs the real rav-server executable for a test: started on a free port with a given data
// folder, its standard output read line by line, stopped by signal. The destructor kills a
// server that is still running, so no test leaves one behind.

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace rav::server::test {

class ServerProcess {
public:
    /// extraArgs are appended to the command line (limits, for instance).
    explicit ServerProcess(const std::filesystem::path& dataDir,
                           const std::vector<std::string>& extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Waits for the "listening on" line and takes the port from it; false when the server
    /// ended (or said nothing) instead.
    bool WaitUntilListening();
    int Port() const { return port_; }
    int Pid() const { return pid_; }

    /// The next output line containing the text, or "" when the output ends first.
    std::string WaitForLine(std::string_view text);
    /// Reads and drops the output from now on, so a server that logs thousands of requests
    /// never blocks on a full pipe. WaitForLine is not to be used afterwards.
    void DiscardOutput();

    void Signal(int signal) const;
    /// Waits for the process to end and returns its wait status.
    int WaitForExit();

private:
    bool ReadLine(std::string& line);

    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    int port_ = -1;
    std::thread discarding_;
};

/// Sends raw bytes to the loopback port and returns all that comes back until the server closes
/// the connection. With closeSending the sending side is shut at once, so the server sees the
/// end of the request (it then answers nothing, as the client is gone).
std::string RawExchange(int port, std::string_view bytes, bool closeSending);

} // namespace rav::server::test
