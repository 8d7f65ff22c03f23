#include "http_client.h"

#include "http_transfer.h"
#include "server_protocol.h"
#include "settings/qt_ansi.h"
#include "user_agent.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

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

bool IsSuccessStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    return code >= 200 && code <= 299;
}

// One GET from start to end: the body is read as it arrives, the transfer is aborted after
// ServerTimeoutMs without any progress or when the body grows beyond MaxReplyBytes.
class Transfer {
public:
    Transfer(const ProgramSettings& settings, const ServerAddress& server, std::string_view path)
        : settings_(settings) {
        manager_.setProxy(ProxyOf(settings));
        QObject::connect(&manager_, &QNetworkAccessManager::proxyAuthenticationRequired,
                         [this](const QNetworkProxy&, QAuthenticator* authenticator) {
                             AnswerProxyChallenge(authenticator);
                         });
        reply_ = manager_.get(MakeRequest(settings, server, path));
        inactivity_.setSingleShot(true);
        inactivity_.setInterval(std::max(settings.ServerTimeoutMs, 1));
        QObject::connect(&inactivity_, &QTimer::timeout, [this] {
            failed_ = true;
            reply_->abort();
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, [this] { ReadAvailable(); });
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, [this] { inactivity_.start(); });
        QObject::connect(reply_, &QNetworkReply::downloadProgress, [this] { inactivity_.start(); });
        QObject::connect(reply_, &QNetworkReply::uploadProgress, [this] { inactivity_.start(); });
        QObject::connect(reply_, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
    }
    ~Transfer() { delete reply_; }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// The body, or nothing on any failure. Window events run while it waits.
    std::optional<std::string> Run() {
        inactivity_.start();
        if (!reply_->isFinished()) {
            loop_.exec();
        }
        inactivity_.stop();
        if (!failed_) {
            ReadAvailable();
        }
        if (failed_ || reply_->error() != QNetworkReply::NoError || !IsSuccessStatus(*reply_)) {
            return std::nullopt;
        }
        return std::move(body_);
    }

private:
    void ReadAvailable() {
        inactivity_.start();
        const QByteArray chunk = reply_->readAll();
        if (body_.size() + static_cast<std::size_t>(chunk.size()) > MaxReplyBytes) {
            failed_ = true;
            reply_->abort();
            return;
        }
        body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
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
    QTimer inactivity_;
    QEventLoop loop_;
    std::string body_;
    bool failed_ = false;
    int proxyChallenges_ = 0;
};

} // namespace

bool IsLoopbackHost(std::string_view host) {
    const QString name = ToQString(host);
    if (name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

HttpClient::HttpClient(const ProgramSettings& settings, ServerAddress server)
    : settings_(settings)
    , server_(std::move(server)) {}

HttpClient::~HttpClient() = default;

std::string HttpClient::HttpGetText(std::string_view path, bool firstLineOnly,
                                    std::string_view failureText) {
    if (!IsOnline()) {
        return std::string(failureText);
    }
    std::string result = Transfer(settings_, server_, path).Run().value_or(std::string());
    if (firstLineOnly) {
        result.resize(std::min(result.size(), result.find('\n')));
    }
    if (result.size() < 2 || result.find(NotFoundText) != std::string::npos) {
        return std::string(failureText);
    }
    return result;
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
