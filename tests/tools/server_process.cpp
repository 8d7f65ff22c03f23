/*
 * Starts the server executable as a child process with its standard output sent into a pipe, so a
 * test can read that output line by line, wait for the listening line to learn the port, signal
 * the child and collect its exit status. ReadLine keeps unread bytes in pending_ between calls, so
 * WaitForLine and WaitUntilListening share one buffered stream. DiscardOutput hands the pipe to a
 * background thread, after which the line readers are not to be used. The destructor kills and
 * reaps a child that is still running, joins that thread and closes the pipe, and RawExchange
 * sends raw bytes over loopback and collects the whole reply.
 */
#include "server_process.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rav::server::test {
namespace {

// Only a guard against a hung server; every wait normally ends much sooner.
constexpr int SafetyLimitMs = 20000;

} // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArgs) {
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the executed server; dup2 does not copy close-on-exec,
    // so the duplicated standard output survives the exec.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    const std::string data = dataDir.string();
    // Port 0 leaves the choice of a free port to the system, and the server reports it in its
    // listening line; the c_str pointers stay valid because data and extraArgs outlive the execv
    // call.
    std::vector<const char*> args = {
        RAV_SERVER_EXECUTABLE, "--listen", "127.0.0.1", "--port", "0", "--data", data.c_str()};
    for (const std::string& arg : extraArgs) {
        args.push_back(arg.c_str());
    }
    // execv needs the argument array to end with a null pointer.
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        execv(RAV_SERVER_EXECUTABLE, const_cast<char* const*>(args.data()));
        // Only reached when execv fails; _exit skips the exit handlers and stdio flushing that the
        // forked copy would otherwise run.
        _exit(127);
    }
    // The parent must drop its write end, or read would never see end of file after the child
    // exits and ReadLine would wait out the whole safety limit.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        // SIGKILL cannot be caught, so the waitpid that follows cannot hang, and it reaps the
        // child so no zombie is left.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Join only after the kill: the drain thread stops only when read hits end of file, which
    // happens once the child's end of the pipe is closed.
    if (discarding_.joinable()) {
        discarding_.join(); // ends with the output
    }
    // Closed after the join because the drain thread reads this descriptor until then.
    if (output_ >= 0) {
        close(output_);
    }
}

// Complete lines already buffered are returned before anything new is read; for example, pending_
// "ab\ncd" yields "ab" and keeps "cd". A last line without a newline is never returned, and false
// means timeout, end of file or a read error.
bool ServerProcess::ReadLine(std::string& line) {
    while (true) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        pollfd waitFor{output_, POLLIN, 0};
        // poll gives 0 on timeout and a negative value on error; both end the read as if the
        // output had ended.
        if (poll(&waitFor, 1, SafetyLimitMs) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = read(output_, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

// Lines that do not contain the text are consumed and lost for later calls.
std::string ServerProcess::WaitForLine(std::string_view text) {
    std::string line;
    while (ReadLine(line)) {
        if (line.find(text) != std::string::npos) {
            return line;
        }
    }
    return {};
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

void ServerProcess::DiscardOutput() {
    // The lambda captures only the descriptor, not this, so the thread never touches the object's
    // other members.
    discarding_ = std::thread([fd = output_] {
        char buffer[65536];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

void ServerProcess::Signal(int signal) const {
    kill(pid_, signal);
}

int ServerProcess::WaitForExit() {
    int status = 0;
    // pid_ becomes -1 so the destructor does not kill or wait for the reaped process again.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

// Socket or connect failures are not reported; the reply is then simply empty. Reading stops when
// the server closes, on an error, or when nothing arrives within the safety limit.
std::string RawExchange(int port, std::string_view bytes, bool closeSending) {
    const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process; a partial send is not retried.
        send(socketFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (closeSending) {
            // SHUT_WR sends end of stream to the server while this socket can still receive its
            // reply.
            shutdown(socketFd, SHUT_WR);
        }
        char buffer[4096];
        pollfd waitFor{socketFd, POLLIN, 0};
        while (poll(&waitFor, 1, SafetyLimitMs) > 0) {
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

} // namespace rav::server::test
