#include "http_transfer.h"

#include "settings/qt_ansi.h"
#include "user_agent.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace rav {
namespace {

QByteArray ToBytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QUrl RequestUrl(const ServerAddress& server, std::string_view path) {
    const bool ipv6 = server.Host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + server.Host + "]" : server.Host;
    const std::string url =
        "http://" + host + ":" + std::to_string(server.Port) + std::string(path);
    return QUrl::fromEncoded(ToBytes(url), QUrl::TolerantMode);
}

QNetworkRequest MakeRequest(const ProgramSettings& settings, const ServerAddress& server,
                            std::string_view path) {
    QNetworkRequest request(RequestUrl(server, path));
    // The agent's scrambled bytes go out as they are; the server reverses the scrambling.
    request.setRawHeader("User-Agent", ToBytes(UserAgentText(settings, CurrentLocalTime())));
    request.setRawHeader("Connection", "Keep-Alive");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

QNetworkProxy ProxyOf(const ProgramSettings& settings) {
    if (!settings.UseProxy) {
        // Explicitly none, so proxies from the environment do not interfere.
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, ToQString(settings.ProxyAddress),
                         static_cast<quint16>(std::clamp(settings.ProxyPort, 0, 65535)),
                         ToQString(settings.ProxyUser), ToQString(settings.ProxyPassword));
}

int StatusOf(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

bool IsProxyError(QNetworkReply::NetworkError error) {
    return error >= QNetworkReply::ProxyConnectionRefusedError &&
           error <= QNetworkReply::UnknownProxyError;
}

// The data server never asks for credentials, so through a proxy a demand for them (401 from
// some proxies, 407 from others) is the proxy refusing the ones it was given.
bool IsCredentialDemand(int status) {
    return status == 401 || status == 407;
}

// Why a transfer that Qt ended on its own did not deliver a usable body.
HttpFailure FailureOf(const QNetworkReply& reply, int status, bool viaProxy) {
    const QNetworkReply::NetworkError error = reply.error();
    if (IsProxyError(error) || (viaProxy && IsCredentialDemand(status))) {
        return HttpFailure::ProxyRefused;
    }
    if (error == QNetworkReply::TimeoutError) {
        return HttpFailure::TimedOut;
    }
    const bool statusOk = status >= 200 && status <= 299;
    if (status != 0 && !statusOk) {
        return HttpFailure::HttpStatus;
    }
    if (error != QNetworkReply::NoError || !statusOk) {
        return HttpFailure::NoConnection;
    }
    return HttpFailure::None;
}

// One GET from start to end. The deadline covers the whole transfer; the body is read as it
// arrives through a small read buffer, so Qt stops taking bytes from the socket until we have
// taken ours, and we give up as soon as the body would exceed MaxReplyBytes.
class Transfer {
public:
    Transfer(const ProgramSettings& settings, const ServerAddress& server, std::string_view path)
        : settings_(settings) {
        manager_.setProxy(ProxyOf(settings));
        QObject::connect(&manager_, &QNetworkAccessManager::proxyAuthenticationRequired,
                         [this](const QNetworkProxy&, QAuthenticator* authenticator) {
                             AnswerProxyChallenge(authenticator);
                         });
        // Precise, because a coarse timer may fire 5 % late: three seconds on a minute.
        deadline_.setTimerType(Qt::PreciseTimer);
        deadline_.setSingleShot(true);
        deadline_.setInterval(std::max(settings.ServerTimeoutMs, 1));
        QObject::connect(&deadline_, &QTimer::timeout, [this] { Fail(HttpFailure::TimedOut); });
        deadline_.start();

        reply_ = manager_.get(MakeRequest(settings, server, path));
        reply_->setReadBufferSize(static_cast<qint64>(TransferReadBufferBytes));
        QObject::connect(reply_, &QNetworkReply::metaDataChanged,
                         [this] { CheckAnnouncedLength(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, [this] { ReadAvailable(); });
        QObject::connect(reply_, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
    }
    ~Transfer() { delete reply_; }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpReply Run() {
        if (!reply_->isFinished()) {
            loop_.exec();
        }
        deadline_.stop();
        if (!cause_) {
            ReadAvailable();
        }
        HttpReply result;
        result.Status = StatusOf(*reply_);
        result.Failure = cause_.value_or(FailureOf(*reply_, result.Status, settings_.UseProxy));
        if (result.Ok()) {
            result.Body = std::move(body_);
        }
        return result;
    }

private:
    // The first cause wins: aborting makes Qt report a cancelled operation of its own.
    void Fail(HttpFailure cause) {
        if (!cause_) {
            cause_ = cause;
        }
        if (!reply_->isFinished()) {
            reply_->abort();
        }
    }

    void CheckAnnouncedLength() {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > MaxReplyBytes) {
            Fail(HttpFailure::BodyTooLarge);
        }
    }

    void ReadAvailable() {
        if (cause_) {
            return;
        }
        // One byte beyond the limit is enough to know the body is too large.
        const qint64 room = static_cast<qint64>(MaxReplyBytes - body_.size()) + 1;
        const QByteArray chunk = reply_->read(std::min(reply_->bytesAvailable(), room));
        body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        if (body_.size() > MaxReplyBytes) {
            body_.clear();
            Fail(HttpFailure::BodyTooLarge);
        }
    }

    // The credentials are offered once; a proxy that refuses them ends the request instead
    // of asking again and again.
    void AnswerProxyChallenge(QAuthenticator* authenticator) {
        if (proxyChallenges_++ > 0) {
            return;
        }
        authenticator->setUser(ToQString(settings_.ProxyUser));
        authenticator->setPassword(ToQString(settings_.ProxyPassword));
    }

    const ProgramSettings& settings_;
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    QEventLoop loop_;
    std::string body_;
    std::optional<HttpFailure> cause_;
    int proxyChallenges_ = 0;
};

} // namespace

HttpReply RunHttpTransfer(const ProgramSettings& settings, const ServerAddress& server,
                          std::string_view path) {
    return Transfer(settings, server, path).Run();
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
