#include "league_download.h"

#include "core/ansi_text.h"
#include "core/number_text.h"
#include "data_service/league_cache.h"
#include "data_service/league_data_text.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"

namespace rav {
namespace {

constexpr std::string_view UnavailableReply = "1";
constexpr std::string_view ServerFailureReply = "2";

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

std::string LeagueDataRequestPath(int leagueId, int revision) {
    return std::string(LeagueDataPath) + "?l=" + std::to_string(leagueId + 1) +
           "&ui=" + std::to_string(revision);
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

std::string LeagueLoader::RequestLeagueData(int leagueId, int revision) {
    status_.SetText("Download...");
    const std::string reply =
        http_.HttpGetText(LeagueDataRequestPath(leagueId, revision), true, ConnectFailedText);
    if (reply == ConnectFailedText) {
        return reply;
    }
    const std::string decoded = Toggle128Text(reply);
    if (decoded == EmptyLeagueMarker || decoded == BlockedMarker) {
        return decoded;
    }
    const std::size_t first = decoded.find(RevisionSeparator);
    if (first == std::string::npos) {
        return decoded;
    }
    const std::string_view revisionPart =
        std::string_view(decoded).substr(first + RevisionSeparator.size());
    // Exactly two parts carry a revision. One that is not an integer is ignored rather than
    // stored as a number it is not.
    if (revisionPart.find(RevisionSeparator) == std::string_view::npos) {
        if (const auto newRevision = ParseInteger(revisionPart)) {
            settings_.DataRevision[static_cast<std::size_t>(leagueId)] = *newRevision;
            store_.SaveSettingValue(SectionData, RevisionKey(leagueId),
                                    std::to_string(*newRevision));
        }
    }
    return decoded.substr(0, first);
}

DownloadResult LeagueLoader::DownloadLeagueData(int leagueId, int revision) {
    const std::string reply = RequestLeagueData(leagueId, revision);
    if (reply == BlockedMarker) {
        messages_.ShowMessage(MessageIcon::Exclamation, BlockedMessage());
        return DownloadResult::Failed;
    }
    if (reply == ConnectFailedText || reply.empty() || reply == ServerFailureReply) {
        messages_.ShowMessage(MessageIcon::Exclamation, ServerUnreachableMessage());
        return DownloadResult::Failed;
    }
    if (reply == NoChangeMarker) {
        return DownloadResult::NoChange;
    }
    if (reply == UnavailableReply) {
        messages_.ShowMessage(MessageIcon::Exclamation, UnavailableMessage());
        return DownloadResult::Failed;
    }
    ParseLeagueData(season_, reply, status_, leagueId);
    return DownloadResult::Parsed;
}

bool LeagueLoader::LoadLeagueData(int leagueId, bool force, int revision) {
    if (force) {
        const DownloadResult result = DownloadLeagueData(leagueId, revision);
        if (result == DownloadResult::Parsed) {
            SaveLeagueCache(store_, season_, leagueId);
            return true;
        }
        LoadLeagueCache(store_, season_, status_, messages_, leagueId);
        return result == DownloadResult::NoChange;
    }
    if (LoadLeagueCache(store_, season_, status_, messages_, leagueId)) {
        return true;
    }
    switch (DownloadLeagueData(leagueId, revision)) {
    case DownloadResult::Parsed:
        SaveLeagueCache(store_, season_, leagueId);
        return true;
    case DownloadResult::NoChange:
        return true;
    case DownloadResult::Failed:
        break;
    }
    return false;
}

} // namespace rav
