#pragma once

// Fetching one league's matches from the data server and the choice between the local cache
// and the server. The server answers with the league's data text and its revision; when the
// client already holds that revision it answers that nothing changed. Special answers become
// the user's messages; failures never touch the cached data. A reply that should be data but
// holds no readable match is damaged: the league in memory, its cache and its revision stay as
// they were. New data is saved together with its revision, in one write of the store.

#include "core/season_data.h"
#include "data_service/feedback.h"
#include "data_service/http_client.h"
#include "data_service/league_reply.h"
#include "data_service/server_protocol.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rav {

/// The message shown when the data server cannot be reached (ANSI, lines end in CR LF).
const std::string& ServerUnreachableMessage();

enum class DownloadResult { Parsed = 0, NoChange = 1, Failed = 2 };

/// A league and the revision its request sends.
struct LeagueRequest {
    int LeagueId;
    int Revision;
};

/// Keeps prefetched league replies for the downloads that follow; drops the rest at its end.
class PrefetchedLeagues {
public:
    explicit PrefetchedLeagues(HttpClient& http)
        : http_(&http) {}
    ~PrefetchedLeagues() {
        if (http_ != nullptr) {
            http_->DropPrefetched();
        }
    }
    PrefetchedLeagues(PrefetchedLeagues&& other) noexcept
        : http_(std::exchange(other.http_, nullptr)) {}
    PrefetchedLeagues(const PrefetchedLeagues&) = delete;
    PrefetchedLeagues& operator=(const PrefetchedLeagues&) = delete;
    PrefetchedLeagues& operator=(PrefetchedLeagues&&) = delete;

private:
    HttpClient* http_;
};

class LeagueLoader {
public:
    LeagueLoader(SeasonData& season, SettingsStore& store, ProgramSettings& settings,
                 HttpClient& http, StatusProgress& status, MessageSink& messages);

    /// The decoded data part of the server's reply, a marker, or ConnectFailedText. A revision
    /// in the reply is kept at once.
    std::string RequestLeagueData(int leagueId, int revision);
    /// Parsed data is in the season store and saved with its revision.
    DownloadResult DownloadLeagueData(int leagueId, int revision);
    /// True when the league's data is in the season store and usable. With force set the
    /// server is asked first, otherwise the cache.
    bool LoadLeagueData(int leagueId, bool force, int revision);
    /// Sends the requests that DownloadLeagueData of these leagues with these revisions would
    /// send, all at once, so that loading them one after the other waits for the server only
    /// once. The downloads take the replies while the returned scope lives; what they did not
    /// take (after a failure, say) is dropped with it.
    [[nodiscard]] PrefetchedLeagues PrefetchLeagueData(const std::vector<LeagueRequest>& requests);

private:
    /// Nothing when the server could not be asked or gave no answer.
    std::optional<LeagueReply> FetchLeagueReply(int leagueId, int revision);
    void KeepRevision(int leagueId, std::optional<int> revision);
    DownloadResult TakeLeagueData(int leagueId, const LeagueReply& reply);

    SeasonData& season_;
    SettingsStore& store_;
    ProgramSettings& settings_;
    HttpClient& http_;
    StatusProgress& status_;
    MessageSink& messages_;
};

} // namespace rav
