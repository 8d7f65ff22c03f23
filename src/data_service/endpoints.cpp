#include "endpoints.h"

#include "data_service/server_protocol.h"

#include <charconv>
#include <cstdlib>

namespace rav {

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
    // The last colon splits the text, so "::1:80" gives host "::1" and port 80. A colon at the
    // start would leave an empty host and is rejected.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) {
        return std::nullopt;
    }
    const std::string_view portText = text.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Trailing characters, an out-of-range value and port 0 all fail: "host:80x", "host:0" and
    // "host:70000" give nothing.
    if (error != std::errc{} || end != portText.data() + portText.size() || port == 0 ||
        port > 65535) {
        return std::nullopt;
    }
    return ServerAddress{std::string(text.substr(0, colon)), static_cast<std::uint16_t>(port)};
}

ServerAddress DataServerAddress() {
    if (const char* env = std::getenv("RAV_DATA_SERVER")) {
        if (auto address = ParseServerAddress(env)) {
            return *address;
        }
    }
    return ParseServerAddress(RAV_BUILT_IN_DATA_SERVER).value_or(ServerAddress{"127.0.0.1", 8021});
}

std::string HomepageUrl() {
    const std::string_view configured = RAV_BUILT_IN_HOMEPAGE_URL;
    if (!configured.empty()) {
        return std::string(configured);
    }
    const ServerAddress server = DataServerAddress();
    return "http://" + server.Host + ":" + std::to_string(server.Port) + "/";
}

std::string ReportUrl() {
    return HomepageUrl() + "?" + std::string(SelectorQueryKey) + "=" +
           std::string(ReportPageSelector);
}
std::string SupportMailAddress() {
    return RAV_BUILT_IN_SUPPORT_MAIL;
}
std::string FanclubUrl() {
    return RAV_BUILT_IN_FANCLUB_URL;
}
std::string DonationUrl() {
    return RAV_BUILT_IN_DONATION_URL;
}

} // namespace rav
