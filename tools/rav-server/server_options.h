#pragma once

// Command line of rav-server: --listen ADDR, --port N (0 = any free port), --data DIR,
// --max-connections N, --timeout SECONDS, --threads N, --socket-port N (the socket downloads'
// port, 0 = any free port), --help.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rav::server {

/// What one client, or many, may hold of the server.
struct ServerLimits {
    /// Open connections at most; more are closed at once. Raised file limits permitting.
    unsigned MaxConnections = 16384;
    /// A connection that sends nothing for this long, or has not sent a whole request head
    /// this long after it opened or after its last reply, is closed.
    unsigned TimeoutSeconds = 10;
    /// Memory one connection may use; it bounds the request head (a longer request line is
    /// answered 414, longer headers 431, and the connection closed).
    std::size_t MemoryPerConnection = 16 * 1024;
    /// Pending connections the kernel queues before the server accepts them.
    int ListenBacklog = 4096;
    /// Serving threads; 0 = one per processor.
    unsigned Threads = 0;
};

inline constexpr int DefaultSocketPort = 1234;

struct ServerOptions {
    std::string ListenAddress = "127.0.0.1";
    int Port = 8021;
    std::string DataDir = "data";
    ServerLimits Limits;
    bool ShowHelp = false;
    int SocketPort = DefaultSocketPort;
};

inline constexpr const char* UsageText =
    "usage: rav-server [--listen ADDR] [--port N] [--data DIR] [--max-connections N]\n"
    "                  [--timeout SECONDS] [--threads N] [--socket-port N]\n"
    "  --listen ADDR          address to bind (default 127.0.0.1)\n"
    "  --port N               TCP port, 0 picks a free one (default 8021)\n"
    "  --data DIR             data folder with season-2020-21/ and server/ (default data)\n"
    "  --max-connections N    open connections at most (default 16384)\n"
    "  --timeout SECONDS      close a connection idle or sending its request this long\n"
    "                         (default 10)\n"
    "  --threads N            serving threads, 0 = one per processor (default 0)\n"
    "  --socket-port N        TCP port for socket downloads, 0 picks a free one\n"
    "                         (default 1234)\n"
    "Signals: SIGHUP reloads the data, SIGTERM and SIGINT stop the server.\n";

/// Parses the arguments after the program name; on failure returns nothing and sets error.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

} // namespace rav::server
