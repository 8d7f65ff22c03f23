#include "http_transfer.h"

#include "http_response_reader.h"
#include "settings/qt_ansi.h"
#include "user_agent.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace rav {
namespace {

/// Status line and header lines of a reply together; real replies need a few hundred bytes.
constexpr std::size_t MaxReplyHeadBytes = 64 * 1024;

std::string HostPart(const std::string& host, std::uint16_t port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Through a proxy the request names the whole address; the credentials go with every
// request, as the options window stores them.
std::string RequestText(const ProgramSettings& settings, const ServerAddress& server,
                        std::string_view path) {
    const std::string host = HostPart(server.Host, server.Port);
    std::string request = "GET ";
    request += settings.UseProxy ? "http://" + host + std::string(path) : std::string(path);
    request += " HTTP/1.1\r\nHost: " + host + "\r\n";
    // The agent's scrambled bytes go out as they are; the server reverses the scrambling.
    request += "User-Agent: " + UserAgentText(settings, CurrentLocalTime()) + "\r\n";
    request += "Connection: Keep-Alive\r\n";
    if (settings.UseProxy && !settings.ProxyUser.empty()) {
        const std::string credentials = settings.ProxyUser + ":" + settings.ProxyPassword;
        const QByteArray encoded =
            QByteArray(credentials.data(), static_cast<qsizetype>(credentials.size())).toBase64();
        request += "Proxy-Authorization: Basic " + encoded.toStdString() + "\r\n";
    }
    return request + "\r\n";
}

// The data server never asks for credentials, so through a proxy a demand for them (401 from
// some proxies, 407 from others) is the proxy refusing the ones it was given.
bool IsCredentialDemand(int status) {
    return status == 401 || status == 407;
}

// One GET from start to end on a connection of its own, in the calling thread: the deadline
// covers the whole transfer (name lookup, connect, request, every byte of the reply), the
// socket holds at most TransferReadBufferBytes before it stops reading, and the reader gives
// up as soon as the head or the body exceeds its limit. The owner runs the event loop until
// every transfer reported its end.
class Transfer {
public:
    Transfer(const ProgramSettings& settings, const ServerAddress& server, std::string_view path,
             std::function<void()> ended)
        : settings_(settings)
        , server_(server)
        , request_(RequestText(settings, server, path))
        , reader_(MaxReplyHeadBytes, MaxReplyBytes)
        , ended_(std::move(ended)) {
        // Explicitly none, so proxies from the environment do not interfere.
        socket_.setProxy(QNetworkProxy::NoProxy);
        socket_.setReadBufferSize(static_cast<qint64>(TransferReadBufferBytes));
        QObject::connect(&socket_, &QTcpSocket::connected, [this] {
            socket_.write(request_.data(), static_cast<qint64>(request_.size()));
        });
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { ReadAvailable(); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { ConnectionEnded(); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this] { ConnectionEnded(); });

        // Precise, because a coarse timer may fire 5 % late: three seconds on a minute.
        deadline_.setTimerType(Qt::PreciseTimer);
        deadline_.setSingleShot(true);
        deadline_.setInterval(std::max(settings.ServerTimeoutMs, 1));
        QObject::connect(&deadline_, &QTimer::timeout, [this] { End(HttpFailure::TimedOut); });
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Start() {
        deadline_.start();
        const bool viaProxy = settings_.UseProxy;
        socket_.connectToHost(ToQString(viaProxy ? settings_.ProxyAddress : server_.Host),
                              viaProxy
                                  ? static_cast<quint16>(std::clamp(settings_.ProxyPort, 0, 65535))
                                  : server_.Port);
    }

    /// After the end: the reply, and the connection closed.
    HttpReply Finish() {
        deadline_.stop();
        socket_.abort();
        HttpReply reply;
        reply.Status = reader_.Status();
        reply.Failure = cause_.value_or(HttpFailure::NoConnection);
        if (reply.Ok()) {
            reply.Body = reader_.Body();
        }
        return reply;
    }

private:
    void ReadAvailable() {
        while (!cause_ && socket_.bytesAvailable() > 0) {
            const QByteArray bytes = socket_.read(static_cast<qint64>(TransferReadBufferBytes));
            Judge(reader_.Feed(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        }
    }

    void ConnectionEnded() {
        ReadAvailable();
        if (!cause_) {
            Judge(reader_.Close());
        }
    }

    void Judge(HttpResponseReader::State state) {
        switch (state) {
        case HttpResponseReader::State::Reading:
            return;
        case HttpResponseReader::State::TooLarge:
            End(HttpFailure::BodyTooLarge);
            return;
        case HttpResponseReader::State::Failed:
            End(HttpFailure::NoConnection);
            return;
        case HttpResponseReader::State::Complete:
            break;
        }
        const int status = reader_.Status();
        if (settings_.UseProxy && IsCredentialDemand(status)) {
            End(HttpFailure::ProxyRefused);
        } else if (status < 200 || status > 299) {
            End(HttpFailure::HttpStatus);
        } else {
            End(HttpFailure::None);
        }
    }

    // The first end wins; what the socket reports while it is torn down does not count.
    void End(HttpFailure cause) {
        if (cause_) {
            return;
        }
        cause_ = cause;
        deadline_.stop();
        ended_();
    }

    const ProgramSettings& settings_;
    const ServerAddress& server_;
    const std::string request_;
    HttpResponseReader reader_;
    std::function<void()> ended_;
    QTcpSocket socket_;
    QTimer deadline_;
    std::optional<HttpFailure> cause_;
};

} // namespace

HttpReply RunHttpTransfer(const ProgramSettings& settings, const ServerAddress& server,
                          std::string_view path) {
    return RunHttpTransfers(settings, server, {std::string(path)}).front();
}

std::vector<HttpReply> RunHttpTransfers(const ProgramSettings& settings,
                                        const ServerAddress& server,
                                        const std::vector<std::string>& paths) {
    QEventLoop loop;
    std::size_t running = paths.size();
    const auto ended = [&] {
        if (--running == 0) {
            loop.quit();
        }
    };
    std::vector<std::unique_ptr<Transfer>> transfers;
    transfers.reserve(paths.size());
    for (const std::string& path : paths) {
        transfers.push_back(std::make_unique<Transfer>(settings, server, path, ended));
    }
    for (const auto& transfer : transfers) {
        transfer->Start();
    }
    if (running > 0) {
        loop.exec();
    }
    std::vector<HttpReply> replies;
    replies.reserve(transfers.size());
    for (const auto& transfer : transfers) {
        replies.push_back(transfer->Finish());
    }
    return replies;
}

bool IsLoopbackHost(std::string_view host) {
    const QString name = ToQString(host);
    if (name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

} // namespace rav
