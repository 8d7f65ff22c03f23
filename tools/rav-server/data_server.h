#pragma once

// The HTTP side of the data server: an event-driven server (one epoll loop per processor) that
// answers every request from the loaded data and logs one line per request. Slow, stalled or
// idle clients only hold their own connection; ServerLimits bounds what they can hold.
//
// The data can be replaced at any time from another thread (reload); each request works on
// the snapshot it took when it started, so a swap never tears a reply.

#include "request_log.h"
#include "server_data.h"
#include "server_options.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace rav::server {

class DataServer {
public:
    /// Errors (of the HTTP layer, and failures inside a request) go to standard error.
    DataServer(std::shared_ptr<const ServerData> data, LineLog& log);
    DataServer(std::shared_ptr<const ServerData> data, LineLog& log, LineLog& errors,
               const ServerLimits& limits);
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
    const std::string& ListenAddress() const;
    /// The limits in force: the connection cap is lowered to what the open-file limit allows,
    /// and 0 threads becomes the number of processors.
    const ServerLimits& Limits() const;

    class Transport;

private:
    std::unique_ptr<Transport> transport_;
    std::mutex runMutex_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;
};

} // namespace rav::server
