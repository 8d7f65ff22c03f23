#include "update_check.h"

#include "core/app_info.h"
#include "data_service/server_protocol.h"
#include "settings/text_scrambling.h"

namespace rav {
namespace {

std::string ProgramInfoQuery(char selector) {
    return std::string(ProgramInfoPath) + "?s=" + selector;
}

std::string TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

} // namespace

std::string GetLatestVersion(HttpClient& http) {
    return TrimSpaces(http.HttpGetText(ProgramInfoQuery('2'), true, ConnectFailedText));
}

std::string GetVersionHistory(HttpClient& http) {
    return http.HttpGetText(ProgramInfoQuery('1'), false, ConnectFailedText);
}

std::string GetDownloadUrl(HttpClient& http) {
    return http.HttpGetText(ProgramInfoQuery('0'), false, ConnectFailedText);
}

std::string GetNewsLine(HttpClient& http) {
    const std::string reply = http.HttpGetText(NewsPath, false, DefaultNewsLine);
    return reply == DefaultNewsLine ? reply : Toggle128Text(reply);
}

bool VersionSortsBefore(std::string_view a, std::string_view b) {
    return a < b;
}

StartupVersionOutcome DecideStartupVersion(std::string_view newest) {
    if (newest == ConnectFailedText) {
        return StartupVersionOutcome::ConnectionFailed;
    }
    if (newest.size() > 2 && VersionSortsBefore(ProgramVersion, newest)) {
        return StartupVersionOutcome::NewVersionAvailable;
    }
    return StartupVersionOutcome::NoMessage;
}

} // namespace rav
