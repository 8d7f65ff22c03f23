#include "tiny_proxy.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace rav::test {
namespace {

const QString ProxyProgram = QStringLiteral("/usr/bin/tinyproxy");

// The probe releases the port when it goes out of scope, so tinyproxy can bind it.
quint16 FreeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool AcceptsConnections(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

} // namespace

bool TinyProxy::IsInstalled() {
    return QFile::exists(ProxyProgram);
}

TinyProxy::TinyProxy(const std::string& user, const std::string& password)
    : port_(FreeLoopbackPort()) {
    const QString configPath = dir_.filePath(QStringLiteral("tinyproxy.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly)) {
        return;
    }
    const std::string text = "Port " + std::to_string(port_) +
                             "\nListen 127.0.0.1\nTimeout 30\nMaxClients 10\nAllow 127.0.0.1\n"
                             "BasicAuth " +
                             user + " " + password + "\nLogLevel Error\n";
    config.write(text.data(), static_cast<qint64>(text.size()));
    config.close();

    process_.setProcessChannelMode(QProcess::MergedChannels);
    // -d keeps tinyproxy in the foreground, so the QProcess state follows the proxy itself.
    process_.start(ProxyProgram, {QStringLiteral("-d"), QStringLiteral("-c"), configPath});
    if (!process_.waitForStarted(5000)) {
        return;
    }
    // Wait until it listens (or has given up), a bounded number of tries.
    for (int attempt = 0; attempt < 50 && process_.state() == QProcess::Running; ++attempt) {
        if (AcceptsConnections(port_)) {
            running_ = true;
            return;
        }
        process_.waitForFinished(100);
    }
}

TinyProxy::~TinyProxy() {
    if (process_.state() != QProcess::NotRunning) {
        // On Unix terminate sends SIGTERM; after 3 s without an exit, kill follows.
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

// readAll returns only what has not been read yet, so a second call gives only newer output.
std::string TinyProxy::Output() {
    return process_.readAll().toStdString();
}

} // namespace rav::test
