#pragma once

// Where the program's server-side counterparts live. The data server's address comes from the
// build configuration (RAV_DATA_SERVER, default 127.0.0.1:8021) and can be overridden at run
// time with the environment variable RAV_DATA_SERVER=host:port. The web addresses shown to the
// user are kept here too, so they all come from one place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rav {

struct ServerAddress {
    std::string Host;
    std::uint16_t Port = 0;
    bool operator==(const ServerAddress&) const = default;
};

/// Parses "host:port"; nothing when the text is not of that form.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

/// The data server: RAV_DATA_SERVER from the environment when it parses, else the built-in one.
ServerAddress DataServerAddress();

/// Product homepage, an absolute http address ending in "/" (by default the data server's host).
std::string HomepageUrl();
/// The error-report page: the homepage with the query "?s=report".
std::string ReportUrl();
std::string SupportMailAddress();
std::string FanclubUrl();
std::string DonationUrl();

} // namespace rav
