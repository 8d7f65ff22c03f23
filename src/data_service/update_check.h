#pragma once

// The plain texts the program asks its server for besides league data: the newest program
// version, the version history, the setup's address and the news line (the only scrambled one).

#include "data_service/http_client.h"

#include <optional>
#include <string>
#include <string_view>

namespace rav {

inline constexpr std::string_view DefaultNewsLine =
    "RAV - Die Bundesliga-Tabelle der Saison 2020 / 2021!";

// The typed requests: nothing when the server could not be asked.

/// First line of the version reply, spaces trimmed.
std::optional<std::string> FetchLatestVersion(HttpClient& http);
std::optional<std::string> FetchVersionHistory(HttpClient& http);
std::optional<std::string> FetchDownloadUrl(HttpClient& http);

// The same as text, ConnectFailedText on failure, for callers that compare with it.

std::string GetLatestVersion(HttpClient& http);
std::string GetVersionHistory(HttpClient& http);
std::string GetDownloadUrl(HttpClient& http);
/// The news line decoded for display, or DefaultNewsLine when the server cannot be asked.
std::string GetNewsLine(HttpClient& http);

/// Plain character-by-character comparison of version texts ("2.10.0" sorts before "2.6.1").
bool VersionSortsBefore(std::string_view a, std::string_view b);

enum class StartupVersionOutcome { NoMessage, ConnectionFailed, NewVersionAvailable };
/// What the start-up check does with the newest version the server named (nothing: the
/// server could not be asked).
StartupVersionOutcome DecideFetchedVersion(const std::optional<std::string>& newest);
/// The same for the text form, where ConnectFailedText stands for a failed request.
StartupVersionOutcome DecideStartupVersion(std::string_view newest);

/// The history shown when the server cannot be asked; lines end in CR LF.
const std::string& BuiltInHistory();

} // namespace rav
