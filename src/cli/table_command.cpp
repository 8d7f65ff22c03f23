// rav-cli table: the standings of a league after a matchday, computed from the cache.

#include "commands.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "core/standings.h"

#include <QCommandLineParser>

namespace rav::cli {
namespace {

// Declared ahead because TableCommand names this handler, and the handler passes TableCommand to
// the usage helpers.
int RunTable(const QStringList& arguments, CommandContext& context);

const Command TableCommand{
    "table", "--league L [--matchday N] [--today YYYY-MM-DD]",
    "Prints the table of league L after matchday N (omitted or -1: the current matchday), "
    "tab-separated, in rank order.",
    RunTable};

int RunTable(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    parser.addOption(TodayOptionDefinition());
    parser.addOption(QCommandLineOption(QStringLiteral("matchday"),
                                        QStringLiteral("Matchday 0..42, -1 for the current one."),
                                        QStringLiteral("N")));
    if (!ParseArguments(parser, arguments, TableCommand, context)) {
        return ExitUsage;
    }
    const std::optional<int> league = LeagueOption(parser, TableCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const std::optional<Date> today = TodayOption(parser, TableCommand, context);
    if (!today) {
        return ExitUsage;
    }
    // -1 stands for the current matchday and is passed on to ComputeStandings together with
    // --today.
    int matchday = -1;
    if (parser.isSet(QStringLiteral("matchday"))) {
        const std::optional<int> value =
            ParseInteger(parser.value(QStringLiteral("matchday")).toStdString());
        // The accepted range is -1 through MaxMatchdays; text that is no number fails ParseInteger
        // and gets the same usage error.
        if (!value || *value < -1 || *value > MaxMatchdays) {
            return UsageError("--matchday takes -1 or a matchday number 0..42", TableCommand,
                              context);
        }
        matchday = *value;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("table takes no operands", TableCommand, context);
    }

    const auto season = CachedSeason(*league, context);
    // Value-initialised before ComputeStandings fills it in place.
    StandingsTable table{};
    ComputeStandings(table, *season, *league, matchday, *today);

    // The header names the ten columns in the order each row is written below.
    context.Out << "Rank\tName\tGames\tWon\tDrawn\tLost\tGoalsFor\tGoalsAgainst\tGoalDifference"
                   "\tPoints\n";
    // Walks ranks 1 through the league's team count and maps each rank back to its slot, so rows
    // come out in rank order.
    for (int rank = 1; rank <= TeamCount(*league); ++rank) {
        const int slot = SlotOfRank(table, rank);
        // A negative slot means no team holds that rank; the line is left out rather than printed
        // empty.
        if (slot < 0) {
            continue;
        }
        // The table is indexed by slot, not by rank.
        const StandingsRow& row = table[static_cast<std::size_t>(slot)];
        context.Out << row.Rank << '\t' << Utf8FromAnsi(row.Name) << '\t' << row.GamesPlayed << '\t'
                    << row.Won << '\t' << row.Drawn << '\t' << row.Lost << '\t' << row.GoalsFor
                    << '\t' << row.GoalsAgainst << '\t' << row.GoalDifference << '\t' << row.Points
                    << '\n';
    }
    return ExitOk;
}

} // namespace

void RegisterTableCommand(CommandTable& table) {
    table.Add(TableCommand);
}

} // namespace rav::cli
