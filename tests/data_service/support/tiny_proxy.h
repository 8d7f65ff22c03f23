#pragma once

// A real HTTP proxy (tinyproxy) on a free loopback port, with basic authentication, started
// for one test and stopped with it.

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace rav::test {

class TinyProxy {
public:
    static bool IsInstalled();

    /// Starts the proxy requiring the given credentials; Running() tells whether it came up.
    TinyProxy(const std::string& user, const std::string& password);
    ~TinyProxy();
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool Running() const { return running_; }
    quint16 Port() const { return port_; }
    /// What the proxy wrote; shown when a test fails.
    std::string Output();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    bool running_ = false;
};

} // namespace rav::test
