// rav-cli placements and places: the places the statistics window shows for one team, and the
// places every team can still reach, computed from the cache with the window's own code.

#include "commands.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "settings/qt_ansi.h"
#include "statistics/chart_markers.h"
#include "statistics/exact_places.h"
#include "statistics/placement_estimate.h"
#include "team_choice.h"

#include <QCommandLineParser>

namespace rav::cli {
namespace {

// Declared ahead because each command entry below names its handler, while the handlers pass their
// entry to the usage helpers.
int RunPlacements(const QStringList& arguments, CommandContext& context);
int RunPlaces(const QStringList& arguments, CommandContext& context);

const Command PlacementsCommand{
    "placements", "--league L --team S [--today YYYY-MM-DD]",
    "Prints the places team S (its position in the window's team list, from 0) can still "
    "reach, as the statistics window shades them: one line per matchday after the current one "
    "with matchday, best and worst place, tab-separated.",
    RunPlacements};

const Command PlacesCommand{
    "places", "--league L [--from N] [--exact] [--today YYYY-MM-DD]",
    "Prints the best and worst place every team of league L can still reach after each "
    "matchday to come: team name, matchday, best and worst place, tab-separated, teams in list "
    "order. --from N looks from matchday N, with the results of later matchdays taken back "
    "(default: the current matchday). --exact proves the places over every outcome of the "
    "remaining fixtures instead of the window's estimate.",
    RunPlaces};

int RunPlacements(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    // ParseTeamChoice adds and checks --league, --team and --today itself. When it returns no
    // choice, it has already reported the usage error.
    const auto choice = ParseTeamChoice(parser, arguments, PlacementsCommand, context);
    if (!choice) {
        return ExitUsage;
    }
    const auto season = CachedSeason(choice->League, context);
    // The chart markers hold the current matchday as the window finds it for the given date, and
    // the estimate covers the matchdays after it.
    const ChartMarkers markers = FindChartMarkers(*season, choice->League, choice->Today);
    for (const PlaceRange& range :
         EstimatePlacements(*season, choice->League, choice->Slot, markers.Current)) {
        context.Out << range.Matchday << '\t' << range.Best << '\t' << range.Worst << '\n';
    }
    return ExitOk;
}

int RunPlaces(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    parser.addOption(TodayOptionDefinition());
    parser.addOption(QCommandLineOption(
        QStringLiteral("from"), QStringLiteral("The matchday to look from."), QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("exact"),
                                        QStringLiteral("Exact places instead of the estimate.")));
    if (!ParseArguments(parser, arguments, PlacesCommand, context)) {
        return ExitUsage;
    }
    const std::optional<int> league = LeagueOption(parser, PlacesCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const std::optional<Date> today = TodayOption(parser, PlacesCommand, context);
    if (!today) {
        return ExitUsage;
    }
    std::optional<int> from;
    if (parser.isSet(QStringLiteral("from"))) {
        from = ParseInteger(ToAnsi(parser.value(QStringLiteral("from"))));
        // The bound is the league's matchday count, so for a league with 34 matchdays --from
        // accepts 0 through 34.
        if (!from || *from < 0 || *from > MatchdayCount(*league)) {
            return UsageError("--from takes a matchday 0.." +
                                  std::to_string(MatchdayCount(*league)),
                              PlacesCommand, context);
        }
    }
    // Operands are checked only after every option, so an option's error is the one reported
    // first.
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("places takes no operands", PlacesCommand, context);
    }

    const auto season = CachedSeason(*league, context);
    // Results of matchdays after --from are taken back from the cached season before anything is
    // computed. Both the exact and the estimated places therefore see the shortened season.
    if (from) {
        ForgetResultsAfter(*season, *league, *from);
    }
    // With --from, the given matchday is the current one; otherwise it comes from the chart
    // markers for --today.
    const int current = from ? *from : FindChartMarkers(*season, *league, *today).Current;
    const bool exact = parser.isSet(QStringLiteral("exact"));
    // The exact outlook covers the whole league at once and is built only for --exact; the
    // estimate path leaves it default and never reads it.
    const LeagueOutlook outlook =
        exact ? LeagueOutlookOf(*season, *league, current) : LeagueOutlook{};
    for (int slot = 0; slot < TeamCount(*league); ++slot) {
        // Catalogue names are ANSI text and are turned into UTF-8 for the output.
        const std::string name = Utf8FromAnsi(CatalogueTeamName(*league, slot));
        const std::vector<PlaceRange> ranges =
            exact ? ExactPlacements(outlook, slot)
                  : EstimatePlacements(*season, *league, slot, current);
        for (const PlaceRange& range : ranges) {
            context.Out << name << '\t' << range.Matchday << '\t' << range.Best << '\t'
                        << range.Worst << '\n';
        }
    }
    return ExitOk;
}

} // namespace

// The chart command is passed in from its own unit, and adding it between the other two gives the
// table placements, chart and places in that order.
void RegisterStatisticsCommands(CommandTable& table, const Command& chart) {
    table.Add(PlacementsCommand);
    table.Add(chart);
    table.Add(PlacesCommand);
}

} // namespace rav::cli
