/*
 * Turns a parsed request and the loaded ServerData into a Reply without touching HTTP.
 * AnswerRequest compares the path exactly with the fixed paths and hands each one to its builder.
 * League data, news and program info are plain text, the homepage is HTML, pictures come from
 * ServerPictures, and every other case falls back to NotFoundReply. League and news bodies are
 * scrambled with Toggle128Text; program-info bodies are not.
 */
#include "replies.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "pictures.h"
#include "settings/text_scrambling.h"

#include <charconv>
#include <cstdint>

namespace rav::server {
namespace {

/// The first value of a parameter, or nothing when it is absent.
const std::string* ParamValue(const QueryParams& params, std::string_view key) {
    const auto it = params.find(std::string(key));
    return it == params.end() ? nullptr : &it->second;
}

/// A whole decimal integer with an optional minus sign that fits 32 bits; nothing else.
std::optional<std::int32_t> StrictInteger(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading '+' or whitespace and reports a value outside 32 bits as an
    // error, so "+5", " 5" and "3000000000" are all rejected.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The check stop != end rejects trailing text: "12x" parses as 12 but fails here.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    // Only these four characters are replaced; every other byte, including Windows-1252 letters,
    // passes through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Page frame around an ANSI body; the head and the styles are plain ASCII.
std::string HtmlPage(std::string_view title, std::string_view body) {
    // The meta charset matches HtmlType, so a browser reads the body's bytes the same way whether
    // it follows the header or the page.
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"windows-1252\">"
           "<title>" +
           std::string(title) +
           "</title><style>body{font-family:Arial,sans-serif;max-width:40em;margin:2em auto;"
           "color:#222}h1{font-size:1.4em}td{padding:2px 12px 2px 0}</style></head><body>" +
           std::string(body) + "</body></html>\n";
}

std::string LeagueOverview(const ServerData& data) {
    std::string rows;
    for (int league = 0; league < MaxLeagues; ++league) {
        const LeagueContent& content = data.Leagues[static_cast<std::size_t>(league)];
        // One row per league, including leagues without data.
        rows += "<tr><td>" + EscapeHtml(LeagueName(league, false)) + "</td><td>" +
                (content.HasData() ? AnsiFromUtf8("Spielplan und Ergebnisse verfügbar")
                                   : AnsiFromUtf8("noch keine Daten")) +
                "</td></tr>";
    }
    return "<table>" + rows + "</table>";
}

} // namespace

Reply HomepageReply(const ServerData& data, const QueryParams& params) {
    const std::string* selector = ParamValue(params, SelectorQueryKey);
    if (selector != nullptr && *selector == ReportPageSelector) {
        return {StatusOk,
                HtmlPage("RAV - Fehler melden",
                         AnsiFromUtf8("<h1>Fehler melden</h1><p>Beschreiben Sie bitte kurz, was "
                                      "Sie getan haben, was Sie erwartet haben und was "
                                      "stattdessen geschah, und schicken Sie es per E-Mail an "
                                      "den Support. Die Adresse steht im Info-Fenster von "
                                      "RAV.</p><p><a href=\"/\">Zur Startseite</a></p>")),
                HtmlType};
    }
    // Any other s value is an unknown page, while no s at all means the homepage.
    if (selector != nullptr) {
        return NotFoundReply();
    }
    // News and the version come from the data and are escaped; the fixed text goes through
    // AnsiFromUtf8, like all fixed body text here.
    const std::string body =
        AnsiFromUtf8("<h1>RAV 20/21 &ndash; Die Bundesliga-Tabelle der Saison 2020 / 2021</h1>") +
        "<p>" + EscapeHtml(data.News) + "</p>" + AnsiFromUtf8("<p>Aktuelle Version: ") +
        EscapeHtml(data.LatestVersion) + "</p>" + LeagueOverview(data) +
        AnsiFromUtf8("<p><a href=\"/?s=report\">Fehler melden</a></p>");
    return {StatusOk, HtmlPage("RAV 20/21", body), HtmlType};
}

Reply NotFoundReply() {
    return {StatusNotFound, "404 - " + std::string(NotFoundText) +
                                ": die angeforderte Adresse gibt es auf diesem Server nicht."};
}

std::optional<LeagueQuery> ParseLeagueQuery(const QueryParams& params) {
    const std::string* leagueText = ParamValue(params, LeagueQueryKey);
    const std::string* revisionText = ParamValue(params, RevisionQueryKey);
    if (leagueText == nullptr || revisionText == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> leagueNumber = StrictInteger(*leagueText);
    const std::optional<std::int32_t> clientRevision = StrictInteger(*revisionText);
    // l is 1-based in the request, so l=3 gives LeagueIndex 2 and values outside 1..MaxLeagues are
    // rejected. Any 32-bit ui, including a negative one, is accepted.
    if (!leagueNumber || *leagueNumber < 1 || *leagueNumber > MaxLeagues || !clientRevision) {
        return std::nullopt;
    }
    return LeagueQuery{*leagueNumber - 1, *clientRevision};
}

Reply LeagueDataReply(const ServerData& data, const QueryParams& params) {
    const std::optional<LeagueQuery> query = ParseLeagueQuery(params);
    return query ? LeagueDataReply(data, *query) : NotFoundReply();
}

Reply LeagueDataReply(const ServerData& data, const LeagueQuery& query) {
    // at() throws for an index out of range, but ParseLeagueQuery only yields indices in range.
    const LeagueContent& league = data.Leagues.at(static_cast<std::size_t>(query.LeagueIndex));
    if (!league.HasData()) {
        // The client hands this marker on as data, which empties the league.
        return {StatusOk, Toggle128Text(EmptyLeagueMarker)};
    }
    // When the revisions match, the client is current and gets only the marker and the revision
    // instead of the league text. With ui=17 and Revision 17 the body is NoChangeMarker, then
    // RevisionSeparator, then "17", scrambled.
    const std::string_view dataPart = query.ClientRevision == league.Revision
                                          ? NoChangeMarker
                                          : std::string_view(league.DataText);
    return {StatusOk, Toggle128Text(std::string(dataPart) + std::string(RevisionSeparator) +
                                    std::to_string(league.Revision))};
}

Reply ProgramInfoReply(const ServerData& data, const QueryParams& params, std::string_view host) {
    const std::string* selector = ParamValue(params, SelectorQueryKey);
    // s must be exactly one character, compared with the selector characters, so "22" or an empty
    // s gets the not-found reply.
    if (selector == nullptr || selector->size() != 1) {
        return NotFoundReply();
    }
    if (selector->front() == LatestVersionSelector) {
        // Version and history go out unscrambled, unlike league data and news.
        return {StatusOk, data.LatestVersion};
    }
    if (selector->front() == VersionHistorySelector) {
        return {StatusOk, data.History};
    }
    if (selector->front() == SetupAddressSelector) {
        // host has already passed IsPlainHost or is the fallback; SetupPath is appended directly
        // after it.
        return {StatusOk, "http://" + std::string(host) + std::string(SetupPath)};
    }
    return NotFoundReply();
}

Reply NewsReply(const ServerData& data) {
    return {StatusOk, Toggle128Text(data.News)};
}

Reply AnswerRequest(const ServerData& data, std::string_view path, const QueryParams& params,
                    std::string_view hostHeader, std::string_view fallbackHost) {
    // Paths are matched exactly; the query string has already been split into params.
    if (path == LeagueDataPath) {
        return LeagueDataReply(data, params);
    }
    if (path == ProgramInfoPath) {
        return ProgramInfoReply(data, params, IsPlainHost(hostHeader) ? hostHeader : fallbackHost);
    }
    if (path == NewsPath) {
        return NewsReply(data);
    }
    if (path == "/") {
        return HomepageReply(data, params);
    }
    // The pictures the HTML fragments load from below the homepage address.
    if (path.starts_with("/i/") || path.starts_with("/img/")) {
        // substr(1) drops the leading '/' to match the PictureSet keys. A path under /i/ or /img/
        // that has no picture falls through to not found.
        if (const Picture* picture = ServerPictures().Find(path.substr(1))) {
            return Reply{StatusOk, picture->Bytes, picture->ContentType};
        }
    }
    return NotFoundReply();
}

bool IsPlainHost(std::string_view host) {
    // An empty or overlong value is refused, which makes AnswerRequest use the fallback host.
    if (host.empty() || host.size() > 255) {
        return false;
    }
    for (const char c : host) {
        // Allows letters, digits, '.', '-', ':' for a port and brackets for an IPv6 literal; any
        // other byte, such as '/', '@', '?' or a space, rejects the whole value.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
                             c == '[' || c == ']';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

} // namespace rav::server
