/*
 * Asks the server's program-info path for one of three texts chosen by selector, and its news path
 * for the news line. Each text comes in a typed form that is empty on failure and in a text form
 * that falls back to ConnectFailedText. The start-up decision compares the fetched version with
 * ProgramVersion.
 */
#include "update_check.h"

#include "core/app_info.h"
#include "core/number_text.h"
#include "data_service/server_protocol.h"
#include "settings/text_scrambling.h"

namespace rav {
namespace {

std::string ProgramInfoQuery(char selector) {
    return std::string(ProgramInfoPath) + "?" + std::string(SelectorQueryKey) + "=" + selector;
}

// Any reply that is not Ok counts as no answer. The body is moved out of the reply, which is taken
// by value.
std::optional<std::string> BodyOf(HttpReply reply) {
    if (!reply.Ok()) {
        return std::nullopt;
    }
    return std::move(reply.Body);
}

std::string TextOf(std::optional<std::string> body) {
    return body ? std::move(*body) : std::string(ConnectFailedText);
}

} // namespace

std::optional<std::string> FetchLatestVersion(HttpClient& http) {
    // Only this request passes true as HttpGet's second argument. The trimmed body is what
    // DecideFetchedVersion compares.
    std::optional<std::string> line =
        BodyOf(http.HttpGet(ProgramInfoQuery(LatestVersionSelector), true));
    if (line) {
        *line = std::string(Trimmed(*line));
    }
    return line;
}

std::optional<std::string> FetchVersionHistory(HttpClient& http) {
    return BodyOf(http.HttpGet(ProgramInfoQuery(VersionHistorySelector), false));
}

std::optional<std::string> FetchDownloadUrl(HttpClient& http) {
    return BodyOf(http.HttpGet(ProgramInfoQuery(SetupAddressSelector), false));
}

std::string GetLatestVersion(HttpClient& http) {
    return TextOf(FetchLatestVersion(http));
}

std::string GetVersionHistory(HttpClient& http) {
    return TextOf(FetchVersionHistory(http));
}

std::string GetDownloadUrl(HttpClient& http) {
    return TextOf(FetchDownloadUrl(http));
}

std::string GetNewsLine(HttpClient& http) {
    const std::optional<std::string> reply = BodyOf(http.HttpGet(NewsPath, false));
    // The default line itself is shown as it came, not unscrambled.
    if (!reply || *reply == DefaultNewsLine) {
        return std::string(DefaultNewsLine);
    }
    return Toggle128Text(*reply);
}

bool VersionSortsBefore(std::string_view a, std::string_view b) {
    return a < b;
}

StartupVersionOutcome DecideFetchedVersion(const std::optional<std::string>& newest) {
    if (!newest) {
        return StartupVersionOutcome::ConnectionFailed;
    }
    // A reply of two characters or fewer never announces an update, whatever it compares as.
    // Longer replies are compared as plain text against ProgramVersion.
    if (newest->size() > 2 && VersionSortsBefore(ProgramVersion, *newest)) {
        return StartupVersionOutcome::NewVersionAvailable;
    }
    return StartupVersionOutcome::NoMessage;
}

StartupVersionOutcome DecideStartupVersion(std::string_view newest) {
    if (newest == ConnectFailedText) {
        return StartupVersionOutcome::ConnectionFailed;
    }
    // Any other text, an empty body included, goes on as a fetched version.
    return DecideFetchedVersion(std::string(newest));
}

} // namespace rav
