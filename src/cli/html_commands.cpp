// rav-cli html: the HTML export window's file for one choice, without the window.

#include "commands.h"
#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "core/number_text.h"
#include "output/html_fragments.h"
#include "settings/favourites.h"
#include "settings/qt_ansi.h"

#include <QCommandLineParser>

namespace rav::cli {
namespace {

int RunHtml(const QStringList& arguments, CommandContext& context);

// Usage and help text come from this entry, and RunHtml passes it to every usage error so each
// message names html.
const Command HtmlCommand{
    "html",
    "--league L [--matchday N] [--favourite S] [--no-table] [--no-matchday] "
    "[--today YYYY-MM-DD] -o FILE",
    "Writes the HTML fragments of league L after matchday N (default: the current matchday as "
    "of --today) as the HTML export window does, byte for byte: the table and the matchday "
    "unless one is left out. S is the favourite team slot, -1 for none (default: the stored "
    "favourite). The stored favourite is not changed.",
    RunHtml};

// Picks the 1-based matchday to export: --matchday when given, otherwise the current matchday as
// of today. Writes to the error stream and returns nullopt when the league has no fixtures or N is
// out of range.
std::optional<int> MatchdayChoice(const QCommandLineParser& parser, const SeasonData& season,
                                  int league, Date today, CommandContext& context) {
    const int present = PresentMatchdayCount(season, league);
    // This check comes before the option is read, so a league without fixtures fails even when
    // --matchday is absent.
    if (present == 0) {
        context.Err << "rav-cli: league " << league << " has no fixtures to export\n";
        return std::nullopt;
    }
    if (!parser.isSet(QStringLiteral("matchday"))) {
        // false is the played flag of the current command left off, so the default matches rav-cli
        // current without --played.
        return FindCurrentMatchday(season, league, false, today);
    }
    const std::optional<int> matchday =
        ParseInteger(ToAnsi(parser.value(QStringLiteral("matchday"))));
    // Only matchdays that have fixtures are accepted: with 34 present, 1..34 pass and 0 or 35 are
    // refused.
    if (!matchday || *matchday < 1 || *matchday > present) {
        context.Err << "rav-cli: league " << league << " has fixtures for matchdays 1.." << present
                    << " only\n";
        return std::nullopt;
    }
    return matchday;
}

// The window lists the league's teams after "< Keine >"; a stored favourite beyond the list
// selects no team.
int FavouriteOrNone(int favourite, int league) {
    // Example: with 18 teams, a stored 17 stays 17, while 18 or a negative value becomes
    // NoFavourite.
    return favourite >= 0 && favourite < TeamCount(league) ? favourite : NoFavourite;
}

int RunHtml(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    parser.addOption(TodayOptionDefinition());
    parser.addOption(QCommandLineOption(
        QStringLiteral("matchday"), QStringLiteral("The matchday, 1-based."), QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("favourite"),
                                        QStringLiteral("Team slot of the favourite, -1 for none."),
                                        QStringLiteral("S")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("no-table"), QStringLiteral("Leave the table out.")));
    parser.addOption(QCommandLineOption(QStringLiteral("no-matchday"),
                                        QStringLiteral("Leave the matchday out.")));
    parser.addOption(QCommandLineOption(QStringLiteral("o"), QStringLiteral("The HTML file."),
                                        QStringLiteral("FILE")));
    // All options are declared before parsing. ParseArguments reports its own errors, so only the
    // exit status is returned here.
    if (!ParseArguments(parser, arguments, HtmlCommand, context)) {
        return ExitUsage;
    }
    const std::optional<int> league = LeagueOption(parser, HtmlCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const std::optional<Date> today = TodayOption(parser, HtmlCommand, context);
    if (!today) {
        return ExitUsage;
    }
    HtmlExportChoice choice;
    choice.LeagueId = *league;
    choice.ExportTable = !parser.isSet(QStringLiteral("no-table"));
    choice.ExportMatchday = !parser.isSet(QStringLiteral("no-matchday"));
    // Leaving both parts out would leave nothing to write, so this is a usage error, raised before
    // the season is fetched.
    if (!choice.ExportTable && !choice.ExportMatchday) {
        return UsageError("--no-table and --no-matchday leave nothing to export", HtmlCommand,
                          context);
    }
    if (!parser.isSet(QStringLiteral("o"))) {
        return UsageError("missing -o FILE", HtmlCommand, context);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("html takes no operands", HtmlCommand, context);
    }
    if (parser.isSet(QStringLiteral("favourite"))) {
        const std::optional<int> favourite =
            ParseInteger(ToAnsi(parser.value(QStringLiteral("favourite"))));
        // The accepted range runs from NoFavourite to the last slot: with 18 teams, -1..17, as the
        // message states.
        if (!favourite || *favourite < NoFavourite || *favourite >= TeamCount(*league)) {
            return UsageError("--favourite takes a team slot -1.." +
                                  std::to_string(TeamCount(*league) - 1),
                              HtmlCommand, context);
        }
        choice.Favourite = *favourite;
    } else {
        // Without --favourite the stored value is read but not written back, and it is clamped to
        // the league's team list.
        choice.Favourite = FavouriteOrNone(StoredFavourite(context.Store, *league), *league);
    }

    const auto season = CachedSeason(*league, context);
    // The matchday is chosen only after every usage check has passed. Its failure ends in
    // ExitFailure, not ExitUsage, because the arguments themselves were well formed.
    const std::optional<int> matchday = MatchdayChoice(parser, *season, *league, *today, context);
    if (!matchday) {
        return ExitFailure;
    }
    // MatchdayIndex is zero-based: matchday 5 becomes 4.
    choice.MatchdayIndex = *matchday - 1;
    const QString path = parser.value(QStringLiteral("o"));
    const FileWriteResult written = WriteHtmlFile(path, HtmlExportText(*season, choice));
    // On failure the path and the write result's Problem text are printed, and the command fails.
    if (!written.Written) {
        context.Err << "rav-cli: cannot write " << path.toStdString() << ": "
                    << written.Problem.toStdString() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

// RunHtml is reachable only through this entry, which sits in the unnamed namespace.
void RegisterHtmlCommand(CommandTable& table) {
    table.Add(HtmlCommand);
}

} // namespace rav::cli
