// rav-cli matchdays, current and last-past: the matchday list and the date searches of a
// league read from the cache.

#include "commands.h"
#include "core/ansi_text.h"
#include "core/matchday_search.h"

#include <QCommandLineParser>

namespace rav::cli {
namespace {

int RunMatchdays(const QStringList& arguments, CommandContext& context);
int RunCurrent(const QStringList& arguments, CommandContext& context);
int RunLastPast(const QStringList& arguments, CommandContext& context);

const Command MatchdaysCommand{
    "matchdays", "--league L",
    "Lists the matchdays league L has fixtures for, with their date ranges.", RunMatchdays};
const Command CurrentCommand{
    "current", "--league L [--played] [--today YYYY-MM-DD]",
    "Prints the current matchday of league L (--played: every played match counts).", RunCurrent};
const Command LastPastCommand{
    "last-past", "--league L [--today YYYY-MM-DD]",
    "Prints the last matchday of league L with a match before today (0 if none).", RunLastPast};

// Parses the options shared by the three commands; the league comes back when all are fine.
std::optional<int> ParseLeagueArguments(QCommandLineParser& parser, const QStringList& arguments,
                                        const Command& command, CommandContext& context) {
    // The caller must add its own options before this call, because parsing happens here at once.
    // The league option is added here for all three commands.
    parser.addOption(LeagueOptionDefinition());
    if (!ParseArguments(parser, arguments, command, context)) {
        return std::nullopt;
    }
    const std::optional<int> league = LeagueOption(parser, command, context);
    // Operands are checked only once the league is accepted, so one call reports at most one
    // error. LeagueOption has already reported its own error.
    if (league && !parser.positionalArguments().isEmpty()) {
        UsageError(std::string(command.Name) + " takes no operands", command, context);
        return std::nullopt;
    }
    // nullopt means a usage error has already been printed, and the callers turn it into
    // ExitUsage.
    return league;
}

int RunMatchdays(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    const std::optional<int> league =
        ParseLeagueArguments(parser, arguments, MatchdaysCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const auto season = CachedSeason(*league, context);
    // Only matchdays with fixtures are listed, from 1 to the count. A league with none prints
    // nothing and still exits with ExitOk.
    const int count = PresentMatchdayCount(*season, *league);
    for (int matchday = 1; matchday <= count; ++matchday) {
        // Each entry is Windows-1252 text and is converted to UTF-8 for the output stream.
        context.Out << Utf8FromAnsi(LongMatchdayEntry(*season, *league, matchday)) << '\n';
    }
    return ExitOk;
}

int RunCurrent(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    // Both options are added before ParseLeagueArguments parses, so the parser knows them.
    parser.addOption(TodayOptionDefinition());
    parser.addOption(
        QCommandLineOption(QStringLiteral("played"), QStringLiteral("Every played match counts.")));
    const std::optional<int> league =
        ParseLeagueArguments(parser, arguments, CurrentCommand, context);
    if (!league) {
        return ExitUsage;
    }
    // The date is read after the league, so a bad league is the error reported first.
    const std::optional<Date> today = TodayOption(parser, CurrentCommand, context);
    if (!today) {
        return ExitUsage;
    }
    const auto season = CachedSeason(*league, context);
    // The result is printed as a bare number on its own line.
    context.Out << FindCurrentMatchday(*season, *league, parser.isSet(QStringLiteral("played")),
                                       *today)
                << '\n';
    return ExitOk;
}

int RunLastPast(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(TodayOptionDefinition());
    const std::optional<int> league =
        ParseLeagueArguments(parser, arguments, LastPastCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const std::optional<Date> today = TodayOption(parser, LastPastCommand, context);
    if (!today) {
        return ExitUsage;
    }
    const auto season = CachedSeason(*league, context);
    // Prints 0 when no matchday has a match before today, as the command's text says.
    context.Out << LastPastMatchday(*season, *league, *today) << '\n';
    return ExitOk;
}

} // namespace

void RegisterMatchdayCommands(CommandTable& table) {
    table.Add(MatchdaysCommand);
    table.Add(CurrentCommand);
    table.Add(LastPastCommand);
}

} // namespace rav::cli
