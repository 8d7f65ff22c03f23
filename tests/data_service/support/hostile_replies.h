#pragma once

// Replies of servers that try to hold or flood their client, for ScriptedHttpServer: bodies
// without end or far beyond the limit, a body that drips, a connection reset in the middle of
// the body, and a header that never ends.

#include "scripted_http_server.h"

#include <cstddef>
#include <string>

namespace rav::test {

inline constexpr std::size_t HostilePieceBytes = 64 * 1024;

/// A chunked body whose chunks never stop coming.
inline ScriptedReply EndlessChunkedReply() {
    ScriptedReply reply;
    reply.Stream = [](std::size_t sent) -> std::optional<std::string> {
        if (sent == 0) {
            return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        }
        return "10000\r\n" + std::string(HostilePieceBytes, 'c') + "\r\n";
    };
    return reply;
}

/// A body of the given size, announced by Content-Length or ended by closing.
inline ScriptedReply HugeBodyReply(std::size_t bytes, bool announced) {
    ScriptedReply reply;
    reply.Stream = [bytes, announced](std::size_t sent) -> std::optional<std::string> {
        if (sent == 0) {
            return "HTTP/1.1 200 OK\r\n" +
                   (announced ? "Content-Length: " + std::to_string(bytes) + "\r\n"
                              : std::string("Connection: close\r\n")) +
                   "\r\n";
        }
        const std::size_t done = (sent - 1) * HostilePieceBytes;
        return done >= bytes ? std::string()
                             : std::string(std::min(HostilePieceBytes, bytes - done), 'b');
    };
    return reply;
}

/// A 1000-byte body sent one byte per interval.
inline ScriptedReply DrippingReply(int intervalMs) {
    ScriptedReply reply;
    reply.StreamIntervalMs = intervalMs;
    reply.Stream = [](std::size_t sent) -> std::optional<std::string> {
        if (sent == 0) {
            return "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
        }
        return sent <= 1000 ? std::string("d") : std::string();
    };
    return reply;
}

/// Half of an announced body, then a reset.
inline ScriptedReply ResetInBodyReply() {
    ScriptedReply reply;
    reply.StreamIntervalMs = 50;
    reply.Stream = [](std::size_t sent) -> std::optional<std::string> {
        if (sent == 0) {
            return "HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n" + std::string(2000, 'r');
        }
        return std::nullopt;
    };
    return reply;
}

/// A status line followed by header lines that never end.
inline ScriptedReply HeaderFloodReply() {
    ScriptedReply reply;
    reply.Stream = [](std::size_t sent) -> std::optional<std::string> {
        if (sent == 0) {
            return "HTTP/1.1 200 OK\r\n";
        }
        return "X-Flood: " + std::string(8000, 'h') + "\r\n";
    };
    return reply;
}

} // namespace rav::test
