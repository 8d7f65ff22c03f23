#pragma once

// What the data server answers, independent of the HTTP library: a request (path, query
// parameters, Host header) and the loaded data in, status and body out. Bodies are
// Windows-1252 bytes.
//
//   /rav/ud/gd2021.php?l=<1..8>&ui=<revision>  league data, scrambled with Toggle128Text:
//       "<data text><><revision>", or NoChangeMarker + "<>" + revision when ui is current,
//       or EmptyLeagueMarker alone for a league without data
//   /rav/dl/fw2021.php?s=2 | s=1 | s=0         newest version | history | setup address
//   /rav/ud/news2021.php                       news line, scrambled with Toggle128Text
//   /  (and /?s=report)                        the product homepage (and its report page), HTML
//
// Everything else, including a bad or missing l, ui or s, is the not-found page.

#include "data_service/server_protocol.h"
#include "server_data.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rav::server {

inline constexpr std::string_view SetupPath = "/rav/dl/setup/rav2021_setup.exe";

inline constexpr int StatusOk = 200;
inline constexpr int StatusNotFound = 404;

/// Decoded query parameters (the same shape as the HTTP library's).
using QueryParams = std::multimap<std::string, std::string>;

inline constexpr std::string_view PlainTextType = "text/plain; charset=windows-1252";
inline constexpr std::string_view HtmlType = "text/html; charset=windows-1252";

struct Reply {
    int Status = StatusOk;
    std::string Body;
    std::string_view ContentType = PlainTextType;
};

Reply NotFoundReply();

/// A well-formed league request: the league (0-based) and the revision the client holds.
struct LeagueQuery {
    int LeagueIndex = 0;
    std::int32_t ClientRevision = -1;
};

/// The league request in the parameters l and ui, or nothing when either is missing or bad.
std::optional<LeagueQuery> ParseLeagueQuery(const QueryParams& params);

/// League data reply for the parameters l and ui.
Reply LeagueDataReply(const ServerData& data, const QueryParams& params);
Reply LeagueDataReply(const ServerData& data, const LeagueQuery& query);

/// Version, history or setup address for the parameter s; host is "host[:port]" as the
/// setup address should name it.
Reply ProgramInfoReply(const ServerData& data, const QueryParams& params, std::string_view host);

Reply NewsReply(const ServerData& data);

/// The homepage the program links to, or its report page for s=report.
Reply HomepageReply(const ServerData& data, const QueryParams& params);

/// Routes a GET request. hostHeader is the request's Host value (may be empty or bogus; then
/// fallbackHost is used for the setup address).
Reply AnswerRequest(const ServerData& data, std::string_view path, const QueryParams& params,
                    std::string_view hostHeader, std::string_view fallbackHost);

/// True when a Host value is a plain host name or address with an optional port, safe to put
/// into an address.
bool IsPlainHost(std::string_view host);

} // namespace rav::server
