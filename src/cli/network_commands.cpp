// rav-cli download, check-update and news: the program's own server requests, made the way
// the program makes them (settings read at start-up, client identity established first).

#include "commands.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "data_service/league_download.h"
#include "data_service/store_messages.h"
#include "data_service/update_check.h"
#include "settings/client_identity.h"
#include "settings/options_settings.h"
#include "settings/qt_ansi.h"

namespace rav::cli {
namespace {

/// The settings variables as the program has them once its start-up has read them, after
/// the messages about an unusable store or a failed save, as the program shows them.
ProgramSettings StartupSettings(CommandContext& context) {
    // Problems opening the store are reported before any setting is read.
    ReportStoreOpening(context.Store, context.Messages);
    ProgramSettings settings;
    // The options written back and a first run's identity go into the store in one write.
    SettingsStore::Batch batch(context.Store);
    ReadSettingsAtStartup(context.Store, settings);
    // Runs after ReadSettingsAtStartup and inside the same batch, so both changes are written
    // together.
    EstablishClientIdentity(context.Store, settings);
    // A failed save is reported but does not stop the command. ExitStatus later turns it into a
    // failure through FailedSaves.
    if (!batch.Finish()) {
        ShowSaveFailedMessage(context.Store, context.Messages);
    }
    return settings;
}

/// A command that worked but could not save what it changed has failed all the same.
int ExitStatus(bool worked, const CommandContext& context) {
    // Example: a download that loaded every league but whose batch failed to save still ends with
    // ExitFailure.
    return worked && context.Store.FailedSaves() == 0 ? ExitOk : ExitFailure;
}

// Counts the matches marked played in the league's matchdays, for the download summary line.
int PlayedMatches(const SeasonData& season, int leagueId) {
    int played = 0;
    for (const MatchdayMatches& matchday : season.League(leagueId).Matchdays) {
        for (const Match& match : matchday) {
            played += match.Played ? 1 : 0;
        }
    }
    return played;
}

int RunDownload(const QStringList& arguments, CommandContext& context);
int RunCheckUpdate(const QStringList& arguments, CommandContext& context);
int RunNews(const QStringList& arguments, CommandContext& context);

const Command DownloadCommand{
    "download", "(--league L | --all) [--force] [--revision R]",
    "Loads league L (or every league) as the program does: from the cache, or from the data "
    "server when there is none; with --force from the server first. R is the revision sent "
    "(default -1: send everything). The server is RAV_DATA_SERVER=host:port or the built-in one.",
    RunDownload};

const Command CheckUpdateCommand{
    "check-update", "",
    "Asks the data server for the newest program version and prints it with what the program "
    "would do at start-up.",
    RunCheckUpdate};

const Command NewsCommand{"news", "", "Prints the news line the program shows.", RunNews};

int RunDownload(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    const QCommandLineOption all(QStringLiteral("all"), QStringLiteral("Every league."));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Server first."));
    const QCommandLineOption revision(QStringLiteral("revision"),
                                      QStringLiteral("Revision sent to the server."),
                                      QStringLiteral("R"));
    parser.addOptions({all, force, revision});
    if (!ParseArguments(parser, arguments, DownloadCommand, context)) {
        return ExitUsage;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("download takes no operands", DownloadCommand, context);
    }
    std::vector<int> leagues;
    // Equal flags mean both or neither was given, and exactly one of --all and --league must be
    // set.
    if (parser.isSet(all) == parser.isSet(QStringLiteral("league"))) {
        return UsageError("give either --league L or --all", DownloadCommand, context);
    }
    if (parser.isSet(all)) {
        // Every league from 0 to MaxLeagues - 1, in that order, which is also the order of the
        // output lines.
        for (int league = 0; league < MaxLeagues; ++league) {
            leagues.push_back(league);
        }
    } else if (const std::optional<int> league = LeagueOption(parser, DownloadCommand, context)) {
        leagues.push_back(*league);
    } else {
        return ExitUsage;
    }
    // Without --revision, -1 is sent. A value that is not an integer is a usage error, caught
    // before any store or network work.
    const std::optional<int> sentRevision =
        parser.isSet(revision) ? ParseInteger(ToAnsi(parser.value(revision))) : -1;
    if (!sentRevision) {
        return UsageError("--revision takes an integer", DownloadCommand, context);
    }

    // What the command stores, the settings and every league's new data, goes into the store
    // in one write at its end, not in one write per league.
    SettingsStore::Batch batch(context.Store);
    // The settings and the HTTP client are built only after every usage check has passed.
    ProgramSettings settings = StartupSettings(context);
    HttpClient http(settings, DataServerAddress());
    auto season = std::make_unique<SeasonData>();
    LeagueLoader loader(*season, context.Store, settings, http, context.Status, context.Messages);
    // With --force every league asks the server: all at once, then taken in turn.
    std::vector<LeagueRequest> requests;
    // With a single league, or without --force, the request list stays empty.
    if (parser.isSet(force) && leagues.size() > 1) {
        for (const int league : leagues) {
            requests.push_back({league, *sentRevision});
        }
    }
    const PrefetchedLeagues prefetched = loader.PrefetchLeagueData(requests);
    bool allLoaded = true;
    for (const int league : leagues) {
        // Every league is loaded even after an earlier one failed, because loaded is computed
        // before it is combined with allLoaded.
        const bool loaded = loader.LoadLeagueData(league, parser.isSet(force), *sentRevision);
        allLoaded = allLoaded && loaded;
        context.Out << Utf8FromAnsi(LeagueName(league, false)) << ": "
                    << (loaded ? std::to_string(PlayedMatches(*season, league)) +
                                     " played matches, revision " +
                                     std::to_string(settings.DataRevision[league])
                               : std::string("not loaded"))
                    << '\n';
    }
    // A failed write is reported here, and ExitStatus then sees it through FailedSaves.
    if (!batch.Finish()) {
        ShowSaveFailedMessage(context.Store, context.Messages);
    }
    return ExitStatus(allLoaded, context);
}

int RunCheckUpdate(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    if (!ParseArguments(parser, arguments, CheckUpdateCommand, context)) {
        return ExitUsage;
    }
    ProgramSettings settings = StartupSettings(context);
    HttpClient http(settings, DataServerAddress());
    const std::optional<std::string> newest = FetchLatestVersion(http);
    // Only a connection failure shows a message and ends in ExitFailure. Both other outcomes print
    // the newest version and what start-up would do.
    switch (DecideFetchedVersion(newest)) {
    case StartupVersionOutcome::ConnectionFailed:
        // Messages takes Windows-1252 text, so the UTF-8 literal is converted first.
        context.Messages.ShowMessage(
            MessageIcon::Exclamation,
            AnsiFromUtf8("Konnte keine Verbindung zum Internet herstellen, um die aktuellste "
                         "Version zu prüfen."));
        return ExitFailure;
    case StartupVersionOutcome::NewVersionAvailable:
        context.Out << "newest version: " << Utf8FromAnsi(*newest) << "\nnew version available\n";
        break;
    case StartupVersionOutcome::NoMessage:
        context.Out << "newest version: " << Utf8FromAnsi(*newest) << "\nno message\n";
        break;
    }
    // true because the check itself worked. A save that failed while the start-up settings were
    // read still makes the command fail.
    return ExitStatus(true, context);
}

int RunNews(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    if (!ParseArguments(parser, arguments, NewsCommand, context)) {
        return ExitUsage;
    }
    ProgramSettings settings = StartupSettings(context);
    HttpClient http(settings, DataServerAddress());
    // The news line is Windows-1252 text and is printed as UTF-8.
    context.Out << Utf8FromAnsi(GetNewsLine(http)) << '\n';
    return ExitStatus(true, context);
}

} // namespace

void RegisterNetworkCommands(CommandTable& table) {
    table.Add(DownloadCommand);
    table.Add(CheckUpdateCommand);
    table.Add(NewsCommand);
}

} // namespace rav::cli
