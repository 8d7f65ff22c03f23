/*
 * Builds the ServerData snapshot from a data folder. Each league's CSV is first converted into its
 * data text. The corrections are then appended to the leagues they name, and the version, history
 * and news texts are read last. LoadServerData runs these steps in that order and stops at the
 * first failure, returning nothing with that step's message in error, so a caller never gets a
 * half-filled snapshot. A league's revision hashes its final data text, so a change in either
 * fixtures or corrections changes it.
 */
#include "server_data.h"

#include "core/ansi_text.h"
#include "corrections_csv.h"
#include "league_csv.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace rav::server {
namespace {

// The UTF-8 byte-order mark, stripped from text files before conversion.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Binary mode keeps every byte, CR included; fails if the file cannot be opened or the stream is
// bad after copying, while an empty file yields an empty string rather than nothing.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

/// The file's text as ANSI with CR LF turned into LF and no byte-order mark.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::optional<std::string> utf8 = ReadWholeFile(path);
    if (!utf8) {
        return std::nullopt;
    }
    std::string_view view = *utf8;
    if (view.starts_with(Utf8Bom)) {
        view.remove_prefix(Utf8Bom.size());
    }
    std::string ansi = AnsiFromUtf8(view);
    // Every CR is removed, not only those before a LF, so a lone CR disappears too.
    std::erase(ansi, '\r');
    return ansi;
}

// Everything before the first LF, or the whole text when it has none.
std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

// Strips only spaces and tabs at both ends; other whitespace stays.
std::string_view Trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// An error while checking counts as absent instead of throwing, so such a league is loaded as
// empty.
bool FileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool LoadLeague(const std::filesystem::path& seasonDir, int leagueId, LeagueContent& league,
                std::string& error) {
    const std::filesystem::path path = seasonDir / LeagueFileName(leagueId);
    if (!FileExists(path)) {
        return true; // no source for this league: served as an empty league
    }
    const std::optional<std::string> csv = ReadWholeFile(path);
    if (!csv) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::optional<ConvertedLeague> converted =
        ConvertLeagueCsv(leagueId, *csv, path.string(), error);
    if (!converted) {
        return false;
    }
    league.DataText = std::move(converted->DataText);
    league.RecordCount = converted->RecordCount;
    league.MatchdayCount = converted->MatchdayCount;
    // A file that converts to no matches leaves DataText empty, so the revision stays -1 just as
    // for a missing file.
    league.Revision = league.HasData() ? LeagueRevision(league.DataText) : -1;
    return true;
}

// The corrections follow a league's match records in its data text, so they reach the client
// with the league and change its revision when they change.
bool LoadCorrections(const std::filesystem::path& seasonDir, ServerData& data, std::string& error) {
    const std::filesystem::path path = seasonDir / CorrectionsFileName;
    if (!FileExists(path)) {
        return true;
    }
    const std::optional<std::string> csv = ReadWholeFile(path);
    if (!csv) {
        error = path.string() + ": cannot be read";
        return false;
    }
    const std::optional<LeagueCorrections> corrections =
        ParseCorrectionsCsv(*csv, path.string(), error);
    if (!corrections) {
        return false;
    }
    // Runs over leagues already filled by LoadLeague, so it must come after them; the league index
    // l in the message is 0-based, unlike the l= numbers in DataSummary.
    for (std::size_t l = 0; l < data.Leagues.size(); ++l) {
        LeagueContent& league = data.Leagues[l];
        if ((*corrections)[l].empty()) {
            continue;
        }
        // Corrections for a league without fixtures fail the whole load instead of creating data
        // for it.
        if (!league.HasData()) {
            error = path.string() + ": league " + std::to_string(l) +
                    " has corrections but no fixtures";
            return false;
        }
        for (const TeamCorrection& correction : (*corrections)[l]) {
            // Each correction becomes one more ';'-separated record after the match records.
            league.DataText += ';' + CorrectionLeagueRecord(correction);
        }
        // Recomputed once, after all of this league's corrections are appended.
        league.Revision = LeagueRevision(league.DataText);
    }
    return true;
}

bool LoadServerTexts(const std::filesystem::path& textDir, ServerData& data, std::string& error) {
    const std::filesystem::path versionPath = textDir / "version.txt";
    // The default is set first so it stands when version.txt is absent; a present file must have a
    // nonblank first line, which is stored trimmed.
    data.LatestVersion = std::string(DefaultLatestVersion);
    if (FileExists(versionPath)) {
        const std::optional<std::string> version = ReadTextFile(versionPath);
        if (!version || Trimmed(FirstLine(*version)).empty()) {
            error = versionPath.string() + ": cannot be read or has no version in its first line";
            return false;
        }
        data.LatestVersion = std::string(Trimmed(FirstLine(*version)));
    }

    const std::filesystem::path historyPath = textDir / "history.txt";
    std::optional<std::string> history = ReadTextFile(historyPath);
    if (!history) {
        error = historyPath.string() + ": cannot be read";
        return false;
    }
    // The client turns every line feed into a line break; a final one would add an empty line.
    while (!history->empty() && history->back() == '\n') {
        history->pop_back();
    }
    // After trailing LFs go, fewer than two bytes count as no history, e.g. a file holding only
    // "x" or "\n\n".
    if (history->size() < 2) {
        error = historyPath.string() + ": has no text";
        return false;
    }
    data.History = std::move(*history);

    const std::filesystem::path newsPath = textDir / "news.txt";
    const std::optional<std::string> news = ReadTextFile(newsPath);
    // The first line needs at least two characters once trimmed, but it is stored as read, with
    // any surrounding spaces and tabs.
    if (!news || Trimmed(FirstLine(*news)).size() < 2) {
        error = newsPath.string() + ": cannot be read or has no text in its first line";
        return false;
    }
    data.News = std::string(FirstLine(*news));
    return true;
}

} // namespace

std::int32_t LeagueRevision(std::string_view dataText) {
    // FNV-1a offset basis and prime: each byte is XORed in, then the hash is multiplied, wrapping
    // modulo 2^32.
    std::uint32_t hash = 2166136261u;
    for (const char c : dataText) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Clearing bit 31 keeps the result in 0..2^31-1, so it never equals -1, the empty-league
    // revision.
    return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

std::string LeagueFileName(int leagueId) {
    return "league" + std::to_string(leagueId) + ".csv";
}

std::optional<ServerData> LoadServerData(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path seasonDir = dataDir / SeasonFolder;
    std::error_code ignored;
    // Only the season folder must exist here; the text folder's files are checked in
    // LoadServerTexts.
    if (!std::filesystem::is_directory(seasonDir, ignored)) {
        error = seasonDir.string() + ": no such folder";
        return std::nullopt;
    }
    ServerData data;
    // Leagues are loaded by 0-based id into the matching array slot; the first failing league
    // stops the load with its message already in error.
    for (int leagueId = 0; leagueId < MaxLeagues; ++leagueId) {
        if (!LoadLeague(seasonDir, leagueId, data.Leagues[static_cast<std::size_t>(leagueId)],
                        error)) {
            return std::nullopt;
        }
    }
    if (!LoadCorrections(seasonDir, data, error)) {
        return std::nullopt;
    }
    if (!LoadServerTexts(dataDir / ServerTextFolder, data, error)) {
        return std::nullopt;
    }
    return data;
}

std::string DataSummary(const ServerData& data) {
    std::string summary;
    for (std::size_t i = 0; i < data.Leagues.size(); ++i) {
        const LeagueContent& league = data.Leagues[i];
        // League numbers are shown from 1, e.g. "l=1: 306 matches, revision 12345; l=2: no data".
        summary += (i == 0 ? "l=" : "; l=") + std::to_string(i + 1) + ": ";
        summary += league.HasData() ? std::to_string(league.RecordCount) + " matches, revision " +
                                          std::to_string(league.Revision)
                                    : std::string("no data");
    }
    return summary;
}

} // namespace rav::server
