/*
 * Runs a small HTTP server on loopback: it buffers each connection's bytes until a blank line ends
 * the request head, parses that head into a RecordedRequest kept in requests_, and hands it to the
 * current handler, whose ScriptedReply Send turns into bytes. Send picks silence, a streamed
 * reply, raw bytes, or a composed head followed by the body whole or in pieces. The piecewise
 * paths re-arm themselves with single-shot timers on the event loop, and a QPointer guard ends the
 * chain once a disconnected socket has been deleted. The constructor installs a 200 "ok" handler,
 * which SetHandler or AlwaysReply may replace at any time.
 */
#include "scripted_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace rav::test {
namespace {

// Lowers only ASCII A to Z; every other byte stays as it is, so non-ASCII header names compare
// byte for byte.
std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// The head runs through the CRLF of its last header line. The request line is split at its first
// and last space, so "GET /a?b HTTP/1.1" gives "GET", "/a?b" and "HTTP/1.1".
RecordedRequest ParseRequest(std::string_view head) {
    RecordedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    request.Method = std::string(requestLine.substr(0, firstSpace));
    request.Target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    request.Version = std::string(requestLine.substr(lastSpace + 1));
    // Stops once the CRLF just found is the last one in the head.
    while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        // Lines without a colon are dropped without a trace.
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view value = line.substr(colon + 1);
        // Only leading spaces are removed; tabs and trailing spaces stay in the value.
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        request.Headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return request;
}

// Copies exactly size() bytes, so zero bytes in the text survive.
QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Connection: close matches the server closing each connection after its reply; e.g. a 404 with no
// body gives "Content-Length: 0".
std::string ComposedHead(const ScriptedReply& reply) {
    return "HTTP/1.1 " + std::to_string(reply.Status) + " Scripted\r\nContent-Type: text/html\r\n" +
           "Content-Length: " + std::to_string(reply.Body.size()) + "\r\nConnection: close\r\n\r\n";
}

// Sends the pieces one after the other, each once the previous one has been written out.
void SendInPieces(QTcpSocket* socket, std::shared_ptr<std::string> rest, std::size_t pieceSize) {
    // A graceful close, so Qt still writes out whatever is queued.
    if (rest->empty()) {
        socket->disconnectFromHost();
        return;
    }
    // The last piece may be shorter: a 10-byte body in 4-byte pieces goes out as 4, 4 and 2 bytes,
    // then the close.
    const std::size_t size = std::min(pieceSize, rest->size());
    socket->write(Bytes(std::string_view(*rest).substr(0, size)));
    rest->erase(0, size);
    // The socket is deleted later once it disconnects; the guard, and the socket as the timer's
    // context, end the chain then.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(1, socket, [guarded, rest, pieceSize] {
        if (guarded) {
            SendInPieces(guarded, rest, pieceSize);
        }
    });
}

// Writes the next piece of a streamed reply when the socket has sent what it had.
void SendStream(QTcpSocket* socket, std::shared_ptr<ScriptedReply> reply, std::size_t sent) {
    // Above 256 KiB still queued, no piece is asked for; the function only polls again after 1 ms.
    constexpr qint64 Backlog = 256 * 1024;
    int delay = 1;
    if (socket->bytesToWrite() <= Backlog) {
        const std::optional<std::string> piece = reply->Stream(sent);
        if (!piece) {
            // Abort resets the connection and drops anything still queued.
            socket->abort();
            return;
        }
        if (piece->empty()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(Bytes(*piece));
        ++sent;
        // Pieces are counted from 0; an interval of 0 means the next pass of the event loop.
        delay = reply->StreamIntervalMs;
    }
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(delay, socket, [guarded, reply, sent] {
        if (guarded && guarded->state() == QAbstractSocket::ConnectedState) {
            SendStream(guarded, reply, sent);
        }
    });
}

// The checks run in order of precedence: NeverAnswer, then Stream, then Raw, then the composed
// reply.
void Send(QTcpSocket* socket, const ScriptedReply& reply) {
    if (reply.NeverAnswer) {
        return;
    }
    if (reply.Stream) {
        // The reply is copied to the heap because the timer chain outlives this call.
        SendStream(socket, std::make_shared<ScriptedReply>(reply), 0);
        return;
    }
    if (!reply.Raw.empty()) {
        socket->write(Bytes(reply.Raw));
        socket->disconnectFromHost();
        return;
    }
    socket->write(Bytes(ComposedHead(reply)));
    if (reply.PieceSize == 0) {
        socket->write(Bytes(reply.Body));
        socket->disconnectFromHost();
        return;
    }
    // The head has already gone out whole; only the body is split.
    SendInPieces(socket, std::make_shared<std::string>(reply.Body), reply.PieceSize);
}

} // namespace

// Both names are lowered; duplicates keep their order of arrival, and an absent header gives an
// empty vector.
std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : Headers) {
        if (Lower(key) == Lower(name)) {
            values.push_back(value);
        }
    }
    return values;
}

ScriptedHttpServer::ScriptedHttpServer() {
    // Port 0 lets the system pick a free port; Port() reads back the one it chose.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &ScriptedHttpServer::Accept);
    AlwaysReplyBody("ok");
}

ServerAddress ScriptedHttpServer::Address() const {
    return {"127.0.0.1", Port()};
}

// The reply is captured by value, so each request gets its own copy.
void ScriptedHttpServer::AlwaysReply(ScriptedReply reply) {
    handler_ = [reply](const RecordedRequest&) { return reply; };
}

void ScriptedHttpServer::AlwaysReplyBody(std::string body) {
    ScriptedReply reply;
    reply.Body = std::move(body);
    AlwaysReply(std::move(reply));
}

void ScriptedHttpServer::Accept() {
    // Drains every pending connection, not only the one that raised the signal.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        auto received = std::make_shared<std::string>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            const QByteArray chunk = socket->readAll();
            received->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            const std::size_t end = received->find("\r\n\r\n");
            if (end == std::string::npos) {
                return;
            }
            // end + 2 keeps the CRLF of the last header line, which the parser needs to take that
            // line.
            requests_.push_back(ParseRequest(std::string_view(*received).substr(0, end + 2)));
            // Removes the head and the blank line; any body bytes stay at the front of the buffer.
            received->erase(0, end + 4);
            // The handler runs synchronously within readyRead, so whatever it does happens while
            // the client is still waiting.
            Send(socket, handler_(requests_.back()));
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace rav::test
