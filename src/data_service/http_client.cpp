#include "http_client.h"

#include "http_transfer.h"
#include "server_protocol.h"

#include <QCoreApplication>
#include <QNetworkInformation>

#include <algorithm>

namespace rav {

std::string_view HttpFailureName(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None:
        return "none";
    case HttpFailure::NoConnection:
        return "no connection";
    case HttpFailure::TimedOut:
        return "timed out";
    case HttpFailure::HttpStatus:
        return "HTTP status";
    case HttpFailure::BodyTooLarge:
        return "body too large";
    case HttpFailure::ProxyRefused:
        return "proxy refused";
    case HttpFailure::NoAnswer:
        return "no answer";
    }
    return "unknown";
}

HttpClient::HttpClient(const ProgramSettings& settings, ServerAddress server)
    : settings_(settings)
    , server_(std::move(server)) {}

HttpClient::~HttpClient() = default;

HttpReply HttpClient::HttpGet(std::string_view path, bool firstLineOnly) {
    if (!IsOnline()) {
        return {HttpFailure::NoConnection, 0, {}};
    }
    HttpReply reply = RunHttpTransfer(settings_, server_, path);
    if (!reply.Ok()) {
        return reply;
    }
    if (firstLineOnly) {
        reply.Body.resize(std::min(reply.Body.size(), reply.Body.find('\n')));
    }
    if (reply.Body.size() < 2 || reply.Body.find(NotFoundText) != std::string::npos) {
        reply.Failure = HttpFailure::NoAnswer;
        reply.Body.clear();
    }
    return reply;
}

std::string HttpClient::HttpGetText(std::string_view path, bool firstLineOnly,
                                    std::string_view failureText) {
    HttpReply reply = HttpGet(path, firstLineOnly);
    return reply.Ok() ? std::move(reply.Body) : std::string(failureText);
}

bool HttpClient::IsOnline() const {
    if (IsLoopbackHost(server_.Host) || QCoreApplication::instance() == nullptr) {
        return true;
    }
    // Only a platform that positively reports no network counts as offline; without a
    // backend the request itself finds out.
    static const bool backendLoaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !(backendLoaded && information != nullptr &&
             information->reachability() == QNetworkInformation::Reachability::Disconnected);
}

} // namespace rav
