/*
 * Formats one line per request and appends lines to a shared stream. RequestLogLine builds "time
 * client:port method target status bytes", percent-escaping the fields that come from the client
 * so each stays one token without spaces. LineLog::Write appends a line under a mutex and flushes
 * it.
 */
#include "request_log.h"

#include <ctime>

namespace rav::server {
namespace {

/// Local time to the second; formatted once a second per thread, as every request needs it.
const std::string& LocalTimeText() {
    // The cache is per thread, so it needs no lock; the returned reference is this thread's string
    // and changes at its next call in a later second.
    thread_local std::time_t formatted = -1;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != formatted) {
        std::tm parts{};
        // localtime_r fills parts instead of shared static storage, as std::localtime would use.
        localtime_r(&now, &parts);
        char buffer[32] = {};
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
        text = buffer;
        formatted = now;
    }
    return text;
}

void AppendEscaped(std::string& line, std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces, control bytes, bytes from 0x7F up and '%' itself become %XX, so lines split
        // cleanly on spaces and an escape cannot be confused with literal text: a space becomes
        // "%20" and '%' becomes "%25".
        if (byte <= 0x20 || byte >= 0x7F || c == '%') {
            line += '%';
            line += hex[byte >> 4];
            line += hex[byte & 0x0F];
        } else {
            line += c;
        }
    }
}

} // namespace

void LineLog::Write(std::string_view line) {
    // The lock keeps lines from different threads whole, and flushing writes each line out before
    // the next request arrives.
    const std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

std::string RequestLogLine(std::string_view clientAddress, int clientPort, std::string_view method,
                           std::string_view target, int status, std::size_t bytes) {
    std::string line = LocalTimeText() + ' ';
    // A request rejected before its client was known carries no client address.
    if (clientAddress.empty()) {
        line += "- ";
    } else {
        AppendEscaped(line, clientAddress);
        line += ':' + std::to_string(clientPort) + ' ';
    }
    // An empty method or target is written as "-", so every line keeps the same number of fields.
    AppendEscaped(line, method.empty() ? std::string_view("-") : method);
    line += ' ';
    AppendEscaped(line, target.empty() ? std::string_view("-") : target);
    line += ' ' + std::to_string(status) + ' ' + std::to_string(bytes);
    return line;
}

} // namespace rav::server
