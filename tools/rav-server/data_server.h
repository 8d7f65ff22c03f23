#pragma once

// The HTTP side of the data server: binds, serves AnswerRequest for every GET and logs one line
// per request. The data it serves can be replaced at any time from another thread (reload);
// each request works on the snapshot it took when it started, so a swap never tears a reply.

#include "server_data.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace rav::server {

/// Writes whole lines to a stream from several threads, flushing each so that a reader on the
/// other end of a pipe sees it at once.
class LineLog {
public:
    explicit LineLog(std::FILE* stream)
        : stream_(stream) {}
    void Write(const std::string& line);

private:
    std::mutex mutex_;
    std::FILE* stream_;
};

class DataServer {
public:
    DataServer(std::shared_ptr<const ServerData> data, LineLog& log);
    ~DataServer();
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    /// Binds the listening socket; port 0 picks a free port. Returns the bound port, or -1.
    int Bind(const std::string& address, int port);
    /// Serves until Stop; false when serving could not start.
    bool Run();
    /// Ends Run; may be called from any thread, also before Run has started serving.
    void Stop();

    void ReplaceData(std::shared_ptr<const ServerData> data);
    std::shared_ptr<const ServerData> Data() const;

    /// "address:port" as bound.
    const std::string& ListenAddress() const { return listenAddress_; }

private:
    void InstallHandlers();

    std::unique_ptr<httplib::Server> http_;
    LineLog& log_;
    mutable std::mutex dataMutex_;
    std::shared_ptr<const ServerData> data_;
    std::string listenAddress_;
    std::mutex runMutex_;
    bool stopRequested_ = false;
    bool running_ = false;
};

/// One log line: "<local time> <client address:port> <method> <target> <status> <bytes>"; the
/// target's control and non-ASCII bytes are written as %XX so a line stays one line.
std::string RequestLogLine(std::string_view clientAddress, int clientPort, std::string_view method,
                           std::string_view target, int status, std::size_t bytes);

} // namespace rav::server
