/*
 * Implements HttpClient's blocking GET on top of RunHttpTransfer and RunHttpTransfers, with a
 * store of prefetched replies keyed by path. HttpGet checks reachability first, then takes a kept
 * reply if there is one, and otherwise runs its own transfer. Only after that does it judge the
 * body, so a prefetched reply is cut and judged by the firstLineOnly of the call that takes it.
 */
#include "http_client.h"

#include "http_transfer.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace rav {

HttpClient::HttpClient(const ProgramSettings& settings, ServerAddress server)
    : settings_(settings)
    , server_(std::move(server)) {}

HttpClient::~HttpClient() = default;

HttpReply HttpClient::HttpGet(std::string_view path, bool firstLineOnly) {
    // The offline check comes before the lookup, so while offline a kept reply is not used and
    // stays stored.
    if (!IsOnline()) {
        return {HttpFailure::NoConnection, 0, {}};
    }
    HttpReply reply;
    if (const auto kept = prefetched_.find(path); kept != prefetched_.end()) {
        reply = std::move(kept->second);
        // Erasing the entry means each prefetched reply answers only one HttpGet; the next request
        // for that path goes to the server.
        prefetched_.erase(kept);
    } else {
        reply = RunHttpTransfer(settings_, server_, path);
    }
    if (!reply.Ok()) {
        return reply;
    }
    JudgeAnswerBody(reply, firstLineOnly);
    return reply;
}

std::string HttpClient::HttpGetText(std::string_view path, bool firstLineOnly,
                                    std::string_view failureText) {
    HttpReply reply = HttpGet(path, firstLineOnly);
    return reply.Ok() ? std::move(reply.Body) : std::string(failureText);
}

void HttpClient::Prefetch(const std::vector<std::string>& paths) {
    if (paths.empty() || !IsOnline()) {
        return;
    }
    std::vector<HttpReply> replies = RunHttpTransfers(settings_, server_, paths);
    // Replies are matched to paths by index. When a path is listed twice, the later reply replaces
    // the earlier one.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        prefetched_.insert_or_assign(paths[i], std::move(replies[i]));
    }
}

bool HttpClient::IsOnline() const {
    // A loopback server, or running without a Qt application object, counts as online without
    // asking the platform.
    if (IsLoopbackHost(server_.Host) || QCoreApplication::instance() == nullptr) {
        return true;
    }
    // Only a platform that positively reports no network counts as offline; without a
    // backend the request itself finds out.
    static const bool backendLoaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    // backendLoaded is static, so loading the backend is tried only once per process.
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !(backendLoaded && information != nullptr &&
             information->reachability() == QNetworkInformation::Reachability::Disconnected);
}

} // namespace rav
