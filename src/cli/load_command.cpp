// rav-cli load: one league's server text from a file into the cache.

#include "commands.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "data_service/league_data_text.h"
#include "data_service/store_messages.h"

#include <QFile>

namespace rav::cli {
namespace {

// The server sends one line; whatever follows the first line feed is not part of it.
std::string FirstLine(std::string text) {
    // Cuts at the first line feed and then drops a trailing carriage return, so text ending in CR
    // LF and more becomes its first line alone. Text without a line feed loses only a final
    // carriage return.
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) {
        text.erase(end);
    }
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return text;
}

// Counts the league's matches that have a kick-off text. Entries with an empty KickOff are not
// counted, whether they were played or not.
int CountMatches(const SeasonData& season, int leagueId) {
    int count = 0;
    for (const MatchdayMatches& matchday : season.League(leagueId).Matchdays) {
        for (const Match& match : matchday) {
            count += match.KickOff.empty() ? 0 : 1;
        }
    }
    return count;
}

int RunLoad(const QStringList& arguments, CommandContext& context);

const Command LoadCommand{
    "load", "--league L FILE",
    "Parses FILE (one league's server text, Windows-1252, one line) into league L and stores "
    "it in the cache.",
    RunLoad};

int RunLoad(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    if (!ParseArguments(parser, arguments, LoadCommand, context)) {
        return ExitUsage;
    }
    const std::optional<int> league = LeagueOption(parser, LoadCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        return UsageError("load takes exactly one FILE", LoadCommand, context);
    }
    // The path is used as given, so a relative path is taken from the working directory.
    QFile file(files.front());
    if (!file.open(QIODevice::ReadOnly)) {
        context.Err << "rav-cli: cannot read " << files.front().toUtf8().toStdString() << ": "
                    << file.errorString().toUtf8().toStdString() << '\n';
        return ExitFailure;
    }
    // The bytes pass through without any conversion, so the Windows-1252 text reaches the parser
    // as the file holds it.
    const std::string text = FirstLine(file.readAll().toStdString());

    // The fresh season holds only what the parser puts into league L, and only that league is
    // saved.
    auto season = std::make_unique<SeasonData>();
    ParseLeagueData(*season, text, context.Status, *league);
    // When saving fails, no count is printed and the command fails. The parsed data is discarded
    // along with the season.
    if (!SaveLeagueCache(context.Store, *season, *league)) {
        ShowSaveFailedMessage(context.Store, context.Messages);
        return ExitFailure;
    }
    context.Out << CountMatches(*season, *league) << " matches of "
                << Utf8FromAnsi(LeagueName(*league, false)) << " stored\n";
    return ExitOk;
}

} // namespace

void RegisterLoadCommand(CommandTable& table) {
    table.Add(LoadCommand);
}

} // namespace rav::cli
