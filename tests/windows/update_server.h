#pragma once

// A loopback HTTP server that answers the update requests with fixed texts: the version,
// history and setup address by the value of "s", and 404 for anything else.

#include "data_service/endpoints.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace rav {

/// Reply texts by the query value of "s".
using UpdateReplies = std::map<std::string, std::string>;

class UpdateServer {
public:
    /// Replies by the query value of "s" ("2" version, "1" history, "0" setup address).
    explicit UpdateServer(UpdateReplies replies);
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    ServerAddress Address() const { return {"127.0.0.1", port_}; }
    /// Path and query of every request so far.
    std::vector<std::string> Requests() const;

private:
    UpdateReplies replies_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

/// An address on which nothing listens (a port that was just free).
ServerAddress ClosedAddress();

} // namespace rav
