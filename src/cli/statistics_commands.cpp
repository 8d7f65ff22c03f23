// rav-cli placements, chart and places: what the statistics window shows of one team, and the
// places every team can still reach, computed from the cache with the window's own code.

#include "commands.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/number_text.h"
#include "settings/qt_ansi.h"
#include "statistics/exact_places.h"
#include "statistics/image_canvas.h"
#include "statistics/placement_estimate.h"
#include "statistics/team_chart.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImageWriter>

namespace rav::cli {
namespace {

int RunPlacements(const QStringList& arguments, CommandContext& context);
int RunChart(const QStringList& arguments, CommandContext& context);
int RunPlaces(const QStringList& arguments, CommandContext& context);

const Command PlacementsCommand{
    "placements", "--league L --team S [--today YYYY-MM-DD]",
    "Prints the places team S (its position in the window's team list, from 0) can still "
    "reach, as the statistics window shades them: one line per matchday after the current one "
    "with matchday, best and worst place, tab-separated.",
    RunPlacements};

const Command ChartCommand{
    "chart", "--league L --team S [--today YYYY-MM-DD] -o FILE.png",
    "Draws the statistics window's chart of team S of league L into a PNG file.", RunChart};

const Command PlacesCommand{
    "places", "--league L [--from N] [--exact] [--today YYYY-MM-DD]",
    "Prints the best and worst place every team of league L can still reach after each "
    "matchday to come: team name, matchday, best and worst place, tab-separated, teams in list "
    "order. --from N looks from matchday N, with the results of later matchdays taken back "
    "(default: the current matchday). --exact proves the places over every outcome of the "
    "remaining fixtures instead of the window's estimate.",
    RunPlaces};

QCommandLineOption TeamOptionDefinition() {
    return QCommandLineOption(QStringLiteral("team"),
                              QStringLiteral("Position of the team in the team list, from 0."),
                              QStringLiteral("S"));
}

struct TeamChoice {
    int League = 0;
    int Slot = 0;
    Date Today;
};

// --league, --team and --today, checked; nothing after a usage error.
std::optional<TeamChoice> ParseTeamChoice(QCommandLineParser& parser, const QStringList& arguments,
                                          const Command& command, CommandContext& context) {
    parser.addOption(LeagueOptionDefinition());
    parser.addOption(TeamOptionDefinition());
    parser.addOption(TodayOptionDefinition());
    if (!ParseArguments(parser, arguments, command, context)) {
        return std::nullopt;
    }
    const std::optional<int> league = LeagueOption(parser, command, context);
    if (!league) {
        return std::nullopt;
    }
    const std::optional<Date> today = TodayOption(parser, command, context);
    if (!today) {
        return std::nullopt;
    }
    const std::string last = std::to_string(TeamCount(*league) - 1);
    if (!parser.isSet(QStringLiteral("team"))) {
        UsageError("missing --team S (a team position 0.." + last + ")", command, context);
        return std::nullopt;
    }
    const std::optional<int> slot = ParseInteger(ToAnsi(parser.value(QStringLiteral("team"))));
    if (!slot || *slot < 0 || *slot >= TeamCount(*league)) {
        UsageError("--team takes a team position 0.." + last, command, context);
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        UsageError(std::string(command.Name) + " takes no operands", command, context);
        return std::nullopt;
    }
    return TeamChoice{*league, *slot, *today};
}

int RunPlacements(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    const auto choice = ParseTeamChoice(parser, arguments, PlacementsCommand, context);
    if (!choice) {
        return ExitUsage;
    }
    const auto season = CachedSeason(choice->League, context);
    const ChartMarkers markers = FindChartMarkers(*season, choice->League, choice->Today);
    for (const PlaceRange& range :
         EstimatePlacements(*season, choice->League, choice->Slot, markers.Current)) {
        context.Out << range.Matchday << '\t' << range.Best << '\t' << range.Worst << '\n';
    }
    return ExitOk;
}

int RunChart(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("o"), QStringLiteral("PNG file."),
                                        QStringLiteral("FILE.png")));
    const auto choice = ParseTeamChoice(parser, arguments, ChartCommand, context);
    if (!choice) {
        return ExitUsage;
    }
    if (!parser.isSet(QStringLiteral("o"))) {
        return UsageError("missing -o FILE.png", ChartCommand, context);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        context.Err << "rav-cli: drawing a chart needs the graphical application object\n";
        return ExitFailure;
    }
    const auto season = CachedSeason(choice->League, context);
    auto history = std::make_unique<RankHistory>();
    BuildRankHistory(*history, *season);
    const QImage image = RenderTeamChart(
        EstimatedTeamChart(*season, *history, choice->League, choice->Slot, choice->Today));
    QImageWriter writer(parser.value(QStringLiteral("o")), "png");
    if (!writer.write(image)) {
        context.Err << "rav-cli: cannot write " << parser.value(QStringLiteral("o")).toStdString()
                    << ": " << writer.errorString().toStdString() << '\n';
        return ExitFailure;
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
        if (!from || *from < 0 || *from > MatchdayCount(*league)) {
            return UsageError("--from takes a matchday 0.." +
                                  std::to_string(MatchdayCount(*league)),
                              PlacesCommand, context);
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("places takes no operands", PlacesCommand, context);
    }

    const auto season = CachedSeason(*league, context);
    if (from) {
        ForgetResultsAfter(*season, *league, *from);
    }
    const int current = from ? *from : FindChartMarkers(*season, *league, *today).Current;
    const bool exact = parser.isSet(QStringLiteral("exact"));
    const LeagueOutlook outlook =
        exact ? LeagueOutlookOf(*season, *league, current) : LeagueOutlook{};
    for (int slot = 0; slot < TeamCount(*league); ++slot) {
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

void RegisterStatisticsCommands(CommandTable& table) {
    table.Add(PlacementsCommand);
    table.Add(ChartCommand);
    table.Add(PlacesCommand);
}

} // namespace rav::cli
