#include "data_server.h"

#include "replies.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace rav::server {
namespace {

constexpr const char* ContentType = "text/plain; charset=windows-1252";
constexpr int StatusInternalError = 500;

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

void AppendEscaped(std::string& line, std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '%') {
            line += '%';
            line += hex[byte >> 4];
            line += hex[byte & 0x0F];
        } else {
            line += c;
        }
    }
}

void SetReply(httplib::Response& res, const Reply& reply) {
    res.status = reply.Status;
    res.set_content(reply.Body, std::string(reply.ContentType));
}

} // namespace

void LineLog::Write(const std::string& line) {
    const std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

std::string RequestLogLine(std::string_view clientAddress, int clientPort, std::string_view method,
                           std::string_view target, int status, std::size_t bytes) {
    std::string line = LocalTimeText() + ' ';
    // A request the library could not parse carries no client address.
    if (clientAddress.empty()) {
        line += "- ";
    } else {
        AppendEscaped(line, clientAddress);
        line += ':' + std::to_string(clientPort) + ' ';
    }
    AppendEscaped(line, method.empty() ? std::string_view("-") : method);
    line += ' ';
    AppendEscaped(line, target.empty() ? std::string_view("-") : target);
    line += ' ' + std::to_string(status) + ' ' + std::to_string(bytes);
    return line;
}

DataServer::DataServer(std::shared_ptr<const ServerData> data, LineLog& log)
    : http_(std::make_unique<httplib::Server>())
    , log_(log)
    , data_(std::move(data)) {
    InstallHandlers();
}

DataServer::~DataServer() = default;

void DataServer::InstallHandlers() {
    http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            const std::shared_ptr<const ServerData> snapshot = Data();
            SetReply(res, AnswerRequest(*snapshot, req.path, req.params,
                                        req.get_header_value("Host"), listenAddress_));
        } catch (...) {
            res.status = StatusInternalError;
            res.set_content("500 - Interner Fehler", ContentType);
        }
    });
    // Unknown methods and paths the router did not take still get the page the client knows.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (res.status != StatusNotFound) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            SetReply(res, NotFoundReply());
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_.Write(RequestLogLine(req.remote_addr, req.remote_port, req.method,
                                  req.target.empty() ? req.path : req.target, res.status,
                                  res.body.size()));
    });
    // Short idle keep-alive so that a stop does not wait long for idle connections.
    http_->set_keep_alive_timeout(2);
}

int DataServer::Bind(const std::string& address, int port) {
    int bound = -1;
    if (port == 0) {
        bound = http_->bind_to_any_port(address);
    } else if (http_->bind_to_port(address, port)) {
        bound = port;
    }
    if (bound > 0) {
        const bool ipv6 = address.find(':') != std::string::npos;
        listenAddress_ = (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(bound);
    }
    return bound > 0 ? bound : -1;
}

bool DataServer::Run() {
    {
        const std::lock_guard lock(runMutex_);
        if (stopRequested_) {
            return true;
        }
        running_ = true;
    }
    const bool served = http_->listen_after_bind();
    const std::lock_guard lock(runMutex_);
    running_ = false;
    return served;
}

void DataServer::Stop() {
    {
        const std::lock_guard lock(runMutex_);
        stopRequested_ = true;
    }
    // The library ignores a stop until its accept loop has started; wait for that moment
    // (or for Run to have ended) rather than lose the request.
    while (true) {
        {
            const std::lock_guard lock(runMutex_);
            if (!running_) {
                return;
            }
            if (http_->is_running()) {
                http_->stop();
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void DataServer::ReplaceData(std::shared_ptr<const ServerData> data) {
    const std::lock_guard lock(dataMutex_);
    data_ = std::move(data);
}

std::shared_ptr<const ServerData> DataServer::Data() const {
    const std::lock_guard lock(dataMutex_);
    return data_;
}

} // namespace rav::server
