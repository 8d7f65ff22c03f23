/*
 * Fetches one league's match data from the server by revision and carries the reply into the
 * season, the settings' revision and the local cache. DownloadLeagueData sorts a reply into data,
 * one of the protocol's markers or a failure code, and shows the matching message. TakeLeagueData
 * parses data into a copy of the league and commits it only when something readable came back.
 * LoadLeagueData chooses between the cache and a download, and PrefetchLeagueData hands the client
 * several league paths at once.
 */
#include "league_download.h"

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "data_service/league_data_text.h"
#include "data_service/league_reply.h"
#include "data_service/store_messages.h"
#include "settings/settings_keys.h"

#include <memory>

namespace rav {
namespace {

constexpr std::string_view UnavailableReply = "1";
constexpr std::string_view ServerFailureReply = "2";

// Converted once on first use and kept for every later call.
const std::string& UnavailableMessage() {
    static const std::string text =
        AnsiFromUtf8("Die Seite ist zur Zeit nicht erreichbar.\r\n\r\n"
                     "Bitte versuchen Sie es zu einem späteren Zeitpunkt.");
    return text;
}

std::string BlockedMessage() {
    static const std::string text = AnsiFromUtf8(
        "Sie benutzen eine Software (wie bspw. Steganos Internet Anonym, WebWasher, SaferSurf, "
        "BlueCoat, u.A.), die den direkten Kontakt mit dem Datenserver verhindert. Um dieses "
        "problem zu umgehen, deaktivieren Sie bitte etwaige Software. Falls dies das Problem "
        "nicht lösen sollte oder Sie weitere Fragen diesbezüglich haben, wenden Sie sich hierzu "
        "bitte per Mail an den Support (");
    return text + AnsiFromUtf8(SupportMailAddress()) + ").";
}

// The server counts leagues from 1: league 0 at revision 7 asks for LeagueDataPath?<league
// key>=1&<revision key>=7.
std::string LeagueDataRequestPath(int leagueId, int revision) {
    return std::string(LeagueDataPath) + "?" + std::string(LeagueQueryKey) + "=" +
           std::to_string(leagueId + 1) + "&" + std::string(RevisionQueryKey) + "=" +
           std::to_string(revision);
}

} // namespace

const std::string& ServerUnreachableMessage() {
    static const std::string text = AnsiFromUtf8(
        "Konnte keine Verbindung zum Server herstellen.\r\n\r\n"
        "Bitte prüfen Sie ihre aktuellen Interneteinstellungen.\r\n"
        "Zu Stoßzeiten (wie z.B. bei endenden Spieltagen am Wochenende) kann es vorkommen, dass "
        "der Server überlastet ist und damit nicht erreichbar ist. Bitte haben Sie daher "
        "Verständnis.");
    return text;
}

LeagueLoader::LeagueLoader(SeasonData& season, SettingsStore& store, ProgramSettings& settings,
                           HttpClient& http, StatusProgress& status, MessageSink& messages)
    : season_(season)
    , store_(store)
    , settings_(settings)
    , http_(http)
    , status_(status)
    , messages_(messages) {}

std::optional<LeagueReply> LeagueLoader::FetchLeagueReply(int leagueId, int revision) {
    status_.SetText("Download...");
    // Only a reply with an Ok status reaches ReadLeagueReply; anything else gives no reply.
    const HttpReply reply = http_.HttpGet(LeagueDataRequestPath(leagueId, revision), true);
    if (!reply.Ok()) {
        return std::nullopt;
    }
    return ReadLeagueReply(reply.Body);
}

void LeagueLoader::KeepRevision(int leagueId, std::optional<int> revision) {
    if (!revision) {
        return;
    }
    // The in-memory revision is kept even when writing it to the store fails, in which case the
    // user sees the save-failed message.
    settings_.DataRevision[static_cast<std::size_t>(leagueId)] = *revision;
    if (!store_.SaveSettingValue(SectionData, RevisionKey(leagueId), std::to_string(*revision))) {
        ShowSaveFailedMessage(store_, messages_);
    }
}

std::string LeagueLoader::RequestLeagueData(int leagueId, int revision) {
    std::optional<LeagueReply> reply = FetchLeagueReply(leagueId, revision);
    if (!reply) {
        // Returns the raw reply data unparsed, or ConnectFailedText when nothing usable arrived.
        return std::string(ConnectFailedText);
    }
    KeepRevision(leagueId, reply->Revision);
    return std::move(reply->Data);
}

DownloadResult LeagueLoader::DownloadLeagueData(int leagueId, int revision) {
    const std::optional<LeagueReply> reply = FetchLeagueReply(leagueId, revision);
    if (!reply) {
        messages_.ShowMessage(MessageIcon::Exclamation, ServerUnreachableMessage());
        return DownloadResult::Failed;
    }
    const std::string& data = reply->Data;
    // Anything other than a marker, an empty body or one of the two failure codes counts as league
    // data.
    const bool isData = data != BlockedMarker && data != NoChangeMarker && !data.empty() &&
                        data != ServerFailureReply && data != UnavailableReply;
    if (isData) {
        return TakeLeagueData(leagueId, *reply);
    }
    // A revision carried by a marker or failure reply is stored before any message is shown; a
    // data reply stores its revision in TakeLeagueData, together with the cache.
    KeepRevision(leagueId, reply->Revision);
    if (data == BlockedMarker) {
        messages_.ShowMessage(MessageIcon::Exclamation, BlockedMessage());
        return DownloadResult::Failed;
    }
    if (data == NoChangeMarker) {
        return DownloadResult::NoChange;
    }
    // An empty body and the server-failure code both get the unreachable message; only the
    // unavailable code gets its own.
    messages_.ShowMessage(MessageIcon::Exclamation, data == UnavailableReply
                                                        ? UnavailableMessage()
                                                        : ServerUnreachableMessage());
    return DownloadResult::Failed;
}

// The text is parsed beside the season first, so a damaged reply leaves the league as it was.
// The empty-league marker is the protocol's own way to say "no matches" and clears the league.
DownloadResult LeagueLoader::TakeLeagueData(int leagueId, const LeagueReply& reply) {
    auto parsed = std::make_unique<LeagueSeason>(season_.League(leagueId));
    const bool emptyLeague = reply.Data == EmptyLeagueMarker;
    const int matches =
        ParseLeagueData(*parsed, emptyLeague ? std::string_view() : reply.Data, status_, leagueId);
    // Zero matches placed from a non-empty text means nothing in it was readable, unless the
    // league has no matchdays at all; the copy is then discarded and the season keeps its league.
    if (matches == 0 && !emptyLeague && MatchdayCount(leagueId) > 0) {
        ShowDamagedDataMessage(messages_);
        return DownloadResult::Failed;
    }
    season_.League(leagueId) = std::move(*parsed);
    // The revision moves only after the parse succeeded, so a damaged reply never advances the
    // league to a revision whose data it lacks.
    if (reply.Revision) {
        settings_.DataRevision[static_cast<std::size_t>(leagueId)] = *reply.Revision;
    }
    if (!SaveLeagueCache(store_, season_, leagueId, reply.Revision)) {
        ShowSaveFailedMessage(store_, messages_);
    }
    return DownloadResult::Parsed;
}

PrefetchedLeagues LeagueLoader::PrefetchLeagueData(const std::vector<LeagueRequest>& requests) {
    std::vector<std::string> paths;
    paths.reserve(requests.size());
    for (const LeagueRequest& request : requests) {
        paths.push_back(LeagueDataRequestPath(request.LeagueId, request.Revision));
    }
    if (!paths.empty()) {
        status_.SetText("Download...");
        http_.Prefetch(paths);
    }
    // The result wraps the client whether or not anything was requested.
    return PrefetchedLeagues(http_);
}

bool LeagueLoader::LoadLeagueData(int leagueId, bool force, int revision) {
    // A forced load downloads first. When no new data came, the cache still fills the league, and
    // the call succeeds only if the server reported no change.
    if (force) {
        const DownloadResult result = DownloadLeagueData(leagueId, revision);
        if (result == DownloadResult::Parsed) {
            return true;
        }
        LoadLeagueCache(store_, season_, status_, messages_, leagueId);
        return result == DownloadResult::NoChange;
    }
    // Otherwise the cache comes first, with a download only when nothing readable is stored; any
    // download result but Failed counts as loaded.
    if (LoadLeagueCache(store_, season_, status_, messages_, leagueId)) {
        return true;
    }
    return DownloadLeagueData(leagueId, revision) != DownloadResult::Failed;
}

} // namespace rav
