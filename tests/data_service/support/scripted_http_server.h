#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the network tests. It records every request byte for
// byte and answers each with a reply the test scripts: a status and a body (optionally sent in
// pieces), raw bytes, or no answer at all. It runs on the test's own thread: the client's
// waiting loop serves it.

#include "data_service/endpoints.h"

#include <QTcpServer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rav::test {

struct RecordedRequest {
    std::string Method;
    std::string Target;  ///< as sent: "/path?query", or an absolute address through a proxy
    std::string Version; ///< "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> Headers;

    /// Values of a header (name compared without case), in the order received.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

struct ScriptedReply {
    int Status = 200;
    std::string Body;
    /// When set, the body goes out in pieces of this size, each after the previous has left.
    std::size_t PieceSize = 0;
    /// When set, these bytes are sent instead of a composed reply.
    std::string Raw;
    /// Accept the request and keep the connection open without a word.
    bool NeverAnswer = false;
    /// When set, the reply is made piece by piece, for replies too large or too slow to
    /// script whole: called with the number of pieces sent, it returns the next one; "" ends
    /// the reply by closing, nothing resets the connection. A piece goes out once the one
    /// before has left and StreamIntervalMs have passed, so the server holds little.
    std::function<std::optional<std::string>(std::size_t)> Stream;
    int StreamIntervalMs = 0;
};

class ScriptedHttpServer : public QObject {
public:
    ScriptedHttpServer();

    ServerAddress Address() const;
    quint16 Port() const { return server_.serverPort(); }

    void SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
        handler_ = std::move(handler);
    }
    /// Answers every request with the same reply.
    void AlwaysReply(ScriptedReply reply);
    /// Answers every request with status 200 and this body.
    void AlwaysReplyBody(std::string body);

    const std::vector<RecordedRequest>& Requests() const { return requests_; }

private:
    void Accept();

    QTcpServer server_;
    std::function<ScriptedReply(const RecordedRequest&)> handler_;
    std::vector<RecordedRequest> requests_;
};

} // namespace rav::test
