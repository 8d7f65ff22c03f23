#include "replies.h"

#include "settings/text_scrambling.h"

#include <charconv>
#include <cstdint>

namespace rav::server {
namespace {

/// The first value of a parameter, or nothing when it is absent.
const std::string* ParamValue(const QueryParams& params, const std::string& key) {
    const auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

/// A whole decimal integer with an optional minus sign that fits 32 bits; nothing else.
std::optional<std::int32_t> StrictInteger(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

Reply NotFoundReply() {
    return {StatusNotFound, "404 - " + std::string(NotFoundText) +
                                ": die angeforderte Adresse gibt es auf diesem Server nicht."};
}

Reply LeagueDataReply(const ServerData& data, const QueryParams& params) {
    const std::string* leagueText = ParamValue(params, "l");
    const std::string* revisionText = ParamValue(params, "ui");
    if (leagueText == nullptr || revisionText == nullptr) {
        return NotFoundReply();
    }
    const std::optional<std::int32_t> leagueNumber = StrictInteger(*leagueText);
    const std::optional<std::int32_t> clientRevision = StrictInteger(*revisionText);
    if (!leagueNumber || *leagueNumber < 1 || *leagueNumber > MaxLeagues || !clientRevision) {
        return NotFoundReply();
    }
    const LeagueContent& league = data.Leagues[static_cast<std::size_t>(*leagueNumber - 1)];
    if (!league.HasData()) {
        // The client hands this marker on as data, which empties the league.
        return {StatusOk, Toggle128Text(EmptyLeagueMarker)};
    }
    const std::string_view dataPart =
        *clientRevision == league.Revision ? NoChangeMarker : std::string_view(league.DataText);
    return {StatusOk, Toggle128Text(std::string(dataPart) + std::string(RevisionSeparator) +
                                    std::to_string(league.Revision))};
}

Reply ProgramInfoReply(const ServerData& data, const QueryParams& params, std::string_view host) {
    const std::string* selector = ParamValue(params, "s");
    if (selector == nullptr) {
        return NotFoundReply();
    }
    if (*selector == "2") {
        return {StatusOk, data.LatestVersion};
    }
    if (*selector == "1") {
        return {StatusOk, data.History};
    }
    if (*selector == "0") {
        return {StatusOk, "http://" + std::string(host) + std::string(SetupPath)};
    }
    return NotFoundReply();
}

Reply NewsReply(const ServerData& data) {
    return {StatusOk, Toggle128Text(data.News)};
}

Reply AnswerRequest(const ServerData& data, std::string_view path, const QueryParams& params,
                    std::string_view hostHeader, std::string_view fallbackHost) {
    if (path == LeagueDataPath) {
        return LeagueDataReply(data, params);
    }
    if (path == ProgramInfoPath) {
        return ProgramInfoReply(data, params, IsPlainHost(hostHeader) ? hostHeader : fallbackHost);
    }
    if (path == NewsPath) {
        return NewsReply(data);
    }
    return NotFoundReply();
}

bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 255) {
        return false;
    }
    for (const char c : host) {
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
