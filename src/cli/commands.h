#pragma once

// The command-line tool's commands. Each command lives in a file of its own and registers
// itself in the command table through a Register...Commands function; a command gets the
// arguments after its name and returns the process exit status. print and chart, which draw,
// come to the table from outside (drawing_commands.h).

#include "core/calendar.h"
#include "core/season_data.h"
#include "data_service/feedback.h"
#include "settings/settings_store.h"

#include <QCommandLineParser>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rav::cli {

/// Exit statuses of the tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

/// What every command works with: the program's settings store, the status bar and message
/// boxes of the command line, and the two output streams (UTF-8).
struct CommandContext {
    SettingsStore& Store;
    StatusProgress& Status;
    MessageSink& Messages;
    std::ostream& Out;
    std::ostream& Err;
};

using CommandFunction = int (*)(const QStringList& arguments, CommandContext& context);

struct Command {
    std::string_view Name;
    /// Options and operands after the name, e.g. "--league L FILE".
    std::string_view Synopsis;
    std::string_view Help;
    CommandFunction Run = nullptr;
};

class CommandTable {
public:
    void Add(const Command& command) { commands_.push_back(command); }
    const Command* Find(std::string_view name) const;
    const std::vector<Command>& All() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// Local commands: the cache and what is computed from it.
void RegisterLoadCommand(CommandTable& table);
void RegisterTableCommand(CommandTable& table);
void RegisterMatchdayCommands(CommandTable& table);
void RegisterHtmlCommand(CommandTable& table);
void RegisterDataFileCommands(CommandTable& table);
/// placements, the given chart command, places.
void RegisterStatisticsCommands(CommandTable& table, const Command& chart);
// Network commands: talking to the data server.
void RegisterNetworkCommands(CommandTable& table);
void RegisterSocketCommands(CommandTable& table);

/// The usage text of all commands.
std::string UsageText(const CommandTable& table);

// Helpers for the commands' own option parsing. Each one that fails writes the error and the
// command's usage line to context.Err; the command then returns ExitUsage.

/// Parses the arguments; the program name is supplied here.
bool ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    const Command& command, CommandContext& context);
/// The value of --league: a LeagueId 0..7.
std::optional<int> LeagueOption(const QCommandLineParser& parser, const Command& command,
                                CommandContext& context);
/// The value of --today (YYYY-MM-DD), or today's date when the option is absent.
std::optional<Date> TodayOption(const QCommandLineParser& parser, const Command& command,
                                CommandContext& context);
/// Writes "rav-cli: <error>" and the command's usage line to context.Err; returns ExitUsage.
int UsageError(std::string_view error, const Command& command, CommandContext& context);

/// The season with the league read from the cache. Without a usable cache the league stays
/// empty, as the program would show it (a damaged value has shown its message by then).
std::unique_ptr<SeasonData> CachedSeason(int leagueId, CommandContext& context);

/// The options every command of a league takes.
QCommandLineOption LeagueOptionDefinition();
QCommandLineOption TodayOptionDefinition();

} // namespace rav::cli
