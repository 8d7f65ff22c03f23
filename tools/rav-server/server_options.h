#pragma once

// Command line of rav-server: --listen ADDR, --port N (0 = any free port), --data DIR, --help,
// --socket-port N (the socket downloads' port, 0 = any free port).

#include <optional>
#include <string>
#include <vector>

namespace rav::server {

inline constexpr int DefaultSocketPort = 1234;

struct ServerOptions {
    std::string ListenAddress = "127.0.0.1";
    int Port = 8021;
    std::string DataDir = "data";
    bool ShowHelp = false;
    int SocketPort = DefaultSocketPort;
};

inline constexpr const char* UsageText =
    "usage: rav-server [--listen ADDR] [--port N] [--data DIR] [--socket-port N]\n"
    "  --listen ADDR  address to bind (default 127.0.0.1)\n"
    "  --port N       TCP port, 0 picks a free one (default 8021)\n"
    "  --data DIR     data folder with season-2020-21/ and server/ (default data)\n"
    "  --socket-port N  TCP port for socket downloads, 0 picks a free one (default 1234)\n"
    "Signals: SIGHUP reloads the data, SIGTERM and SIGINT stop the server.\n";

/// Parses the arguments after the program name; on failure returns nothing and sets error.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

} // namespace rav::server
