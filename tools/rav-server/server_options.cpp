/*
 * Turns the argument list into ServerOptions, starting from its defaults and overwriting one field
 * per recognized option. Options are name-value pairs, and a value is simply the next argument, so
 * "--data --port" sets the data folder to "--port". Parsing stops at the first unknown name,
 * missing or empty value, or out-of-range number.
 */
#include "server_options.h"

#include <charconv>

namespace rav::server {
namespace {

/// A whole decimal number from min to max; nothing else.
std::optional<long> NumberIn(const std::string& text, long min, long max) {
    long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus sign or spaces; stop != end rejects trailing
    // text such as "80x", and a number beyond long's range yields a failure code.
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc{} || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // --help only sets a flag and parsing goes on, so a later bad option still fails.
        if (name == "--help" || name == "-h") {
            options.ShowHelp = true;
            continue;
        }
        if (name != "--listen" && name != "--port" && name != "--data" &&
            name != "--max-connections" && name != "--timeout" && name != "--threads" &&
            name != "--socket-port") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        // A repeated option overwrites the earlier value.
        if (name == "--listen") {
            options.ListenAddress = value;
        } else if (name == "--data") {
            options.DataDir = value;
        } else if (name == "--port" || name == "--socket-port") {
            // Port 0 is allowed and means any free port.
            const std::optional<long> port = NumberIn(value, 0, 65535);
            if (!port) {
                error = name + " needs a number from 0 to 65535, not \"" + value + "\"";
                return std::nullopt;
            }
            (name == "--port" ? options.Port : options.SocketPort) = static_cast<int>(*port);
        } else if (name == "--max-connections") {
            const std::optional<long> count = NumberIn(value, 1, 1000000);
            if (!count) {
                error = "--max-connections needs a number from 1 to 1000000, not \"" + value + "\"";
                return std::nullopt;
            }
            options.Limits.MaxConnections = static_cast<unsigned>(*count);
        } else if (name == "--threads") {
            // 0 threads means one per processor.
            const std::optional<long> threads = NumberIn(value, 0, 256);
            if (!threads) {
                error = "--threads needs a number from 0 to 256, not \"" + value + "\"";
                return std::nullopt;
            }
            options.Limits.Threads = static_cast<unsigned>(*threads);
        } else {
            // Only --timeout reaches here, since every other name was handled or rejected above.
            const std::optional<long> seconds = NumberIn(value, 1, 3600);
            if (!seconds) {
                error = "--timeout needs a number of seconds from 1 to 3600, not \"" + value + "\"";
                return std::nullopt;
            }
            options.Limits.TimeoutSeconds = static_cast<unsigned>(*seconds);
        }
    }
    return options;
}

} // namespace rav::server
