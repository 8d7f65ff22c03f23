/*
 * Holds what the commands share: finding a command by name, the usage text and usage errors, and
 * the parsing of the common --league and --today options. Each option helper that rejects its
 * input writes its message through UsageError before it returns, so the calling command only has
 * to return ExitUsage.
 */
#include "commands.h"

#include "core/number_text.h"
#include "core/season_data.h"
#include "data_service/league_cache.h"
#include "settings/qt_ansi.h"

namespace rav::cli {
namespace {

constexpr std::string_view ProgramName = "rav-cli";

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

// A linear search in registration order; with two commands of the same name the first one
// registered wins.
const Command* CommandTable::Find(std::string_view name) const {
    for (const Command& command : commands_) {
        if (command.Name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::string UsageText(const CommandTable& table) {
    std::string text = "Usage: rav-cli [--verbose] COMMAND [OPTIONS]\n\nCommands:\n";
    for (const Command& command : table.All()) {
        text.append("  ").append(command.Name).append(" ").append(command.Synopsis).append("\n");
        text.append("      ").append(command.Help).append("\n");
    }
    text.append("\nL is a league number 0..7. --verbose shows status texts on stderr.\n");
    return text;
}

int UsageError(std::string_view error, const Command& command, CommandContext& context) {
    context.Err << ProgramName << ": " << error << '\n'
                << "Usage: " << ProgramName << ' ' << command.Name << ' ' << command.Synopsis
                << '\n';
    return ExitUsage;
}

bool ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    const Command& command, CommandContext& context) {
    // "-league" is then read as the long option "league" instead of a bundle of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() takes the first element as the program name and skips it, so the name is put in
    // front of the command's arguments.
    QStringList withProgram = arguments;
    withProgram.prepend(
        QString::fromUtf8(ProgramName.data(), static_cast<qsizetype>(ProgramName.size())));
    if (!parser.parse(withProgram)) {
        UsageError(Utf8(parser.errorText()), command, context);
        return false;
    }
    return true;
}

QCommandLineOption LeagueOptionDefinition() {
    return QCommandLineOption(QStringLiteral("league"), QStringLiteral("League number 0..7."),
                              QStringLiteral("L"));
}

QCommandLineOption TodayOptionDefinition() {
    return QCommandLineOption(QStringLiteral("today"),
                              QStringLiteral("Date taken as today (YYYY-MM-DD)."),
                              QStringLiteral("date"));
}

std::optional<int> LeagueOption(const QCommandLineParser& parser, const Command& command,
                                CommandContext& context) {
    if (!parser.isSet(QStringLiteral("league"))) {
        UsageError("missing --league L (a league number 0..7)", command, context);
        return std::nullopt;
    }
    const QString value = parser.value(QStringLiteral("league"));
    // A value that does not parse as an integer, or lies outside 0 to MaxLeagues - 1, is rejected
    // with the text quoted as given.
    const std::optional<int> league = ParseInteger(ToAnsi(value));
    if (!league || *league < 0 || *league >= MaxLeagues) {
        UsageError("--league takes a league number 0..7, not '" + Utf8(value) + "'", command,
                   context);
        return std::nullopt;
    }
    return league;
}

std::optional<Date> TodayOption(const QCommandLineParser& parser, const Command& command,
                                CommandContext& context) {
    // Without --today the current date is used, so only a malformed date is an error.
    if (!parser.isSet(QStringLiteral("today"))) {
        return Today();
    }
    const QString value = parser.value(QStringLiteral("today"));
    const std::optional<Date> today = ParseIsoDate(ToAnsi(value));
    // After the message the empty optional is still returned, which tells the caller to stop.
    if (!today) {
        UsageError("--today takes a date YYYY-MM-DD, not '" + Utf8(value) + "'", command, context);
    }
    return today;
}

std::unique_ptr<SeasonData> CachedSeason(int leagueId, CommandContext& context) {
    auto season = std::make_unique<SeasonData>();
    // A fresh season replaces the one the failed load worked on, so nothing read before the
    // failure is kept.
    if (!LoadLeagueCache(context.Store, *season, context.Status, context.Messages, leagueId)) {
        season = std::make_unique<SeasonData>();
    }
    return season;
}

} // namespace rav::cli
