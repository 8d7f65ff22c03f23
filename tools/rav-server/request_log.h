#pragma once

// The server's line-oriented logs: one line per request on standard output, errors on
// standard error.

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace rav::server {

/// Writes whole lines to a stream from several threads, flushing each so that a reader on the
/// other end of a pipe sees it at once.
class LineLog {
public:
    explicit LineLog(std::FILE* stream)
        : stream_(stream) {}
    void Write(std::string_view line);

private:
    std::mutex mutex_;
    std::FILE* stream_;
};

/// One log line: "<local time> <client address:port> <method> <target> <status> <bytes>"; the
/// target's control and non-ASCII bytes are written as %XX so a line stays one line.
std::string RequestLogLine(std::string_view clientAddress, int clientPort, std::string_view method,
                           std::string_view target, int status, std::size_t bytes);

} // namespace rav::server
