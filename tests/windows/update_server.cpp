/*
 * Runs a cpp-httplib server on a loopback port the system picks, on a background thread, answering
 * one update path from a fixed map of reply texts. Each request is recorded under a mutex so the
 * test thread can read the list while the server thread adds to it.
 */
#include "update_server.h"

#include <QTcpServer>

#include <httplib.h>

namespace rav {

UpdateServer::UpdateServer(UpdateReplies replies)
    : replies_(std::move(replies))
    , server_(std::make_unique<httplib::Server>()) {
    server_->Get("/rav/dl/fw2021.php",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     {
                         const std::lock_guard lock(mutex_);
                         // Records the path with only the "s" value, so the recorded text does not
                         // depend on other query parameters.
                         requests_.push_back(request.path + "?s=" + request.get_param_value("s"));
                     }
                     const auto reply = replies_.find(request.get_param_value("s"));
                     if (reply == replies_.end()) {
                         response.status = 404;
                         return;
                     }
                     response.set_content(reply->second, "text/plain");
                 });
    // Binding happens here, before the thread starts, so Address() is valid as soon as the
    // constructor returns.
    port_ = static_cast<std::uint16_t>(server_->bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already running.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

UpdateServer::~UpdateServer() {
    server_->stop();
    thread_.join();
}

std::vector<std::string> UpdateServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

// Listens on a port the system picks, notes it and closes again, so a connection to it afterwards
// normally finds nothing listening.
ServerAddress ClosedAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const auto port = static_cast<std::uint16_t>(probe.serverPort());
    probe.close();
    return {"127.0.0.1", port};
}

} // namespace rav
