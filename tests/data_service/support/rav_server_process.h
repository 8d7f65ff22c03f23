#pragma once

// The real data server (rav-server) as a child process on a free loopback port, serving a
// copy of a data folder that the test may change and reload.

#include "data_service/endpoints.h"

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace rav::test {

class RavServerProcess {
public:
    /// Copies sourceDataDir and starts the server on it; Running() tells whether it came up.
    RavServerProcess(const QString& executable, const QString& sourceDataDir);
    ~RavServerProcess();
    RavServerProcess(const RavServerProcess&) = delete;
    RavServerProcess& operator=(const RavServerProcess&) = delete;

    bool Running() const { return address_.Port != 0; }
    ServerAddress Address() const { return address_; }
    /// The served copy of the data folder.
    QString DataDir() const { return dir_.filePath(QStringLiteral("data")); }

    /// Sends SIGHUP and waits until the server reports the reload; false when it failed.
    bool Reload();
    /// Everything the server wrote so far (for failure messages).
    std::string Log() const { return log_; }

private:
    /// Reads output until a line starting with the prefix; returns that line, or "" when the
    /// server ended or a generous bound passed.
    std::string WaitForLine(const std::string& prefix);

    QTemporaryDir dir_;
    QProcess process_;
    ServerAddress address_;
    std::string log_;
    std::size_t scanned_ = 0;
};

} // namespace rav::test
