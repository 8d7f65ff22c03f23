#include "server_options.h"

#include <charconv>

namespace rav::server {

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            options.ShowHelp = true;
            continue;
        }
        if (name != "--listen" && name != "--port" && name != "--data" && name != "--socket-port") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (name == "--listen") {
            options.ListenAddress = value;
        } else if (name == "--data") {
            options.DataDir = value;
        } else {
            int port = -1;
            const char* end = value.data() + value.size();
            const auto [stop, failure] = std::from_chars(value.data(), end, port);
            if (value.empty() || failure != std::errc{} || stop != end || port < 0 ||
                port > 65535) {
                error = name + " needs a number from 0 to 65535, not \"" + value + "\"";
                return std::nullopt;
            }
            (name == "--port" ? options.Port : options.SocketPort) = port;
        }
        if (value.empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace rav::server
