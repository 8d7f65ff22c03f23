/*
 * Runs the server executable as a child process whose standard output and error both go into one
 * pipe. A reader thread splits that pipe into lines, queues them for WaitForLine and keeps the
 * last 200 for Log; mutex_ guards this state and arrived_ wakes the waiters. The server is started
 * on port 0, so WaitUntilListening has to be called before the port is known. RavServerProcess
 * serves a copy of a data folder in a new temporary folder and removes the folder afterwards.
 * RawExchange exchanges raw bytes with a loopback port.
 */
#include "rav_server_process.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rav::test {
namespace {

// Only a guard against a hung server; every wait normally ends much sooner.
constexpr std::chrono::milliseconds SafetyLimit{20000};
// Log keeps this many of the latest lines; older ones are dropped.
constexpr std::size_t TailLines = 200;

} // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArgs) {
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe from reaching other programs; the copies that dup2 makes in the
    // child do not carry the flag, so the server keeps them as its output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    const std::string data = dataDir.string();
    std::vector<const char*> args = {
        RAV_SERVER_EXECUTABLE, "--listen", "127.0.0.1", "--port", "0", "--data", data.c_str()};
    for (const std::string& arg : extraArgs) {
        args.push_back(arg.c_str());
    }
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        execv(RAV_SERVER_EXECUTABLE, const_cast<char* const*>(args.data()));
        // Reached only if execv fails; _exit skips the parent's exit handlers. The reader then
        // sees the pipe end and WaitUntilListening returns false.
        _exit(127);
    }
    // The parent must close its write end, or read would never return 0 after the child exits and
    // the reader would block forever.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    reader_ = std::thread([this] { ReadOutput(); });
}

// The kill and reap have to come first: the pipe ends only when the child has gone, and until then
// join would wait. After WaitForExit, pid_ is -1 and no signal is sent.
ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) {
        reader_.join(); // ends with the output
    }
    if (output_ >= 0) {
        close(output_);
    }
}

void ServerProcess::ReadOutput() {
    std::string pending;
    char buffer[65536];
    ssize_t count = 0;
    // The loop ends when read returns 0 at the pipe's end or -1 on an error.
    while ((count = read(output_, buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<std::size_t>(count));
        const std::lock_guard lock(mutex_);
        // A line without its newline yet stays in pending until the next read completes it.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!discarding_) {
                unread_.push_back(line);
            }
            tail_.push_back(std::move(line));
            if (tail_.size() > TailLines) {
                tail_.pop_front();
            }
        }
        // Waiters are woken once per chunk read, not once per line.
        arrived_.notify_all();
    }
    const std::lock_guard lock(mutex_);
    ended_ = true;
    arrived_.notify_all();
}

// Lines that do not match are consumed and lost to later calls. The 20 s deadline covers the whole
// call; once the output has ended and nothing is queued, the result is empty.
std::string ServerProcess::WaitForLine(std::string_view text) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + SafetyLimit;
    while (true) {
        while (!unread_.empty()) {
            std::string line = std::move(unread_.front());
            unread_.pop_front();
            if (line.find(text) != std::string::npos) {
                return line;
            }
        }
        if (ended_ ||
            !arrived_.wait_until(lock, deadline, [this] { return ended_ || !unread_.empty(); })) {
            if (unread_.empty()) {
                return {};
            }
        }
    }
}

void ServerProcess::DiscardOutput() {
    const std::lock_guard lock(mutex_);
    discarding_ = true;
    unread_.clear();
}

std::string ServerProcess::Log() const {
    const std::lock_guard lock(mutex_);
    std::string log;
    for (const std::string& line : tail_) {
        log += line + '\n';
    }
    return log;
}

bool ServerProcess::WaitUntilListening() {
    constexpr std::string_view prefix = "listening on 127.0.0.1:";
    const std::string line = WaitForLine(prefix);
    if (line.empty()) {
        return false;
    }
    port_ = std::stoi(line.substr(line.find(prefix) + prefix.size()));
    return port_ > 0;
}

void ServerProcess::Signal(int signal) const {
    kill(pid_, signal);
}

// Setting pid_ to -1 keeps the destructor from signalling or reaping the process again.
int ServerProcess::WaitForExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

RavServerProcess::RavServerProcess(const std::filesystem::path& sourceDataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rav-server-XXXXXX").string();
    // mkdtemp creates a folder with a unique name and writes that name into pattern in place of
    // XXXXXX.
    if (mkdtemp(pattern.data()) == nullptr) {
        problem_ = "cannot make a temporary folder";
        return;
    }
    copy_ = pattern;
    std::error_code error;
    std::filesystem::copy(sourceDataDir, copy_ / "data", std::filesystem::copy_options::recursive,
                          error);
    if (error) {
        problem_ = "cannot copy the data folder: " + error.message();
        return;
    }
    server_ = std::make_unique<ServerProcess>(copy_ / "data");
    // On failure the server's last output becomes problem_, and resetting server_ makes Running()
    // false and lets Log() return that output.
    if (!server_->WaitUntilListening()) {
        problem_ = server_->Log();
        server_.reset();
    }
}

RavServerProcess::~RavServerProcess() {
    // The server is stopped before its folder is removed, so it never serves a folder that is
    // being deleted.
    server_.reset();
    if (!copy_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(copy_, ignored);
    }
}

bool RavServerProcess::Reload() {
    if (!server_) {
        return false;
    }
    server_->Signal(SIGHUP);
    // "reloaded ..." or "reload failed ...", whichever the server says.
    return server_->WaitForLine("reload").starts_with("reloaded ");
}

// The reply is empty when connect fails. Each poll waits up to 20 s for more data, and reading
// stops on a timeout, on an error, or when recv returns 0 because the server has closed the
// connection.
std::string RawExchange(int port, std::string_view bytes, bool closeSending) {
    const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // MSG_NOSIGNAL turns a send to a connection the server has already closed into an error
        // instead of SIGPIPE.
        send(socketFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (closeSending) {
            shutdown(socketFd, SHUT_WR);
        }
        char buffer[4096];
        pollfd waitFor{socketFd, POLLIN, 0};
        while (poll(&waitFor, 1, static_cast<int>(SafetyLimit.count())) > 0) {
            const ssize_t count = recv(socketFd, buffer, sizeof buffer, 0);
            if (count <= 0) {
                break;
            }
            reply.append(buffer, static_cast<std::size_t>(count));
        }
    }
    close(socketFd);
    return reply;
}

} // namespace rav::test
