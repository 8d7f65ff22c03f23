/*
 * Runs rav-server on a copy of the source data, on a loopback port chosen by the system, and
 * learns its address from the "listening on " line it prints. The server's merged output builds up
 * in log_, and WaitForLine scans it from scanned_ onward, so a line that was already read is never
 * matched again. Reload signals the running server and waits for its next report.
 */
#include "rav_server_process.h"

#include <filesystem>
#include <signal.h>

namespace rav::test {

// The copy lets tests edit league files without touching the source data; if the copy fails, the
// server is not started and log_ says why.
RavServerProcess::RavServerProcess(const QString& executable, const QString& sourceDataDir) {
    std::error_code error;
    std::filesystem::copy(sourceDataDir.toStdString(), DataDir().toStdString(),
                          std::filesystem::copy_options::recursive, error);
    if (error) {
        log_ = "cannot copy the data folder: " + error.message();
        return;
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(executable, {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("--port"), QStringLiteral("0"),
                                QStringLiteral("--data"), DataDir()});
    const std::string prefix = "listening on ";
    const std::string line = WaitForLine(prefix);
    if (const auto address =
            ParseServerAddress(line.substr(std::min(line.size(), prefix.size())))) {
        address_ = *address;
    }
}

RavServerProcess::~RavServerProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // The server is asked to terminate first, and is killed only if it has not ended within 5
        // seconds.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

bool RavServerProcess::Reload() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGHUP);
    // Waits for a "reloaded " line; a "reload failed" line, or the server ending, gives an empty
    // line and therefore false.
    return WaitForLine("reloaded ").size() > 0;
}

std::string RavServerProcess::WaitForLine(const std::string& prefix) {
    // At most 100 rounds of up to 100 ms each, so about ten seconds before giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        log_ += process_.readAll().toStdString();
        // Only complete lines are taken; a partial last line stays in log_ until a later round
        // completes it.
        for (std::size_t end; (end = log_.find('\n', scanned_)) != std::string::npos;) {
            const std::string line = log_.substr(scanned_, end - scanned_);
            scanned_ = end + 1;
            if (line.starts_with(prefix)) {
                return line;
            }
            if (line.starts_with("reload failed")) {
                return {};
            }
        }
        if (process_.state() == QProcess::NotRunning) {
            return {};
        }
        process_.waitForReadyRead(100);
    }
    return {};
}

} // namespace rav::test
