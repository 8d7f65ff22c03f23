/*
 * Reads the options that pick one team for the placements and chart commands into a TeamChoice.
 * The caller's parser gets --league, --team and --today, and the checks run in order: the
 * arguments, the league, the date, that --team is given, that it lies in the league's team range,
 * and that no operands follow. Each failure is reported on the context's error stream and yields
 * no choice.
 */
#include "team_choice.h"

#include "core/catalogue.h"
#include "core/number_text.h"
#include "settings/qt_ansi.h"

namespace rav::cli {
namespace {

QCommandLineOption TeamOptionDefinition() {
    return QCommandLineOption(QStringLiteral("team"),
                              QStringLiteral("Position of the team in the team list, from 0."),
                              QStringLiteral("S"));
}

} // namespace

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
    // For a league of 18 teams this is "17", the highest position --team accepts; the league is
    // needed for it, so the league is read first.
    const std::string last = std::to_string(TeamCount(*league) - 1);
    if (!parser.isSet(QStringLiteral("team"))) {
        // The helper's exit code is dropped here, because this function returns an optional and
        // the caller supplies its own usage exit.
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

} // namespace rav::cli
