/*
 * Builds the tool's command table and runs one command from it. The global --verbose flag is taken
 * out first, help or an empty argument list print the usage text, and the named command runs with
 * a context of the store, the command-line feedback and the two streams.
 */
#include "cli/command_line.h"

#include "cli/cli_feedback.h"
#include "cli/commands.h"

namespace rav::cli {
namespace {

bool IsHelp(const QString& argument) {
    return argument == QStringLiteral("help") || argument == QStringLiteral("--help") ||
           argument == QStringLiteral("-h");
}

} // namespace

CommandTable CommandTableWith(const DrawingCommands& drawing) {
    CommandTable table;
    RegisterLoadCommand(table);
    RegisterTableCommand(table);
    RegisterMatchdayCommands(table);
    table.Add(drawing.Print);
    RegisterHtmlCommand(table);
    RegisterDataFileCommands(table);
    RegisterStatisticsCommands(table, drawing.Chart);
    RegisterNetworkCommands(table);
    RegisterSocketCommands(table);
    return table;
}

int RunCommandLine(const CommandTable& commands, QStringList arguments, SettingsStore& store,
                   std::ostream& out, std::ostream& err) {
    // removeAll takes every "--verbose" wherever it stands, so none reaches the command's own
    // parser.
    const bool verbose = arguments.removeAll(QStringLiteral("--verbose")) > 0;
    if (arguments.isEmpty()) {
        err << UsageText(commands);
        return ExitUsage;
    }
    // Asked-for help goes to out with ExitOk, while an empty list writes the usage to err with
    // ExitUsage.
    if (IsHelp(arguments.front())) {
        out << UsageText(commands);
        return ExitOk;
    }
    const std::string name = arguments.takeFirst().toStdString();
    const Command* command = commands.Find(name);
    if (command == nullptr) {
        err << "rav-cli: unknown command '" << name << "'\n" << UsageText(commands);
        return ExitUsage;
    }

    CliStatusProgress status(err, verbose);
    CliMessageSink messages(err);
    CommandContext context{store, status, messages, out, err};
    const int result = command->Run(arguments, context);
    out.flush();
    return result;
}

} // namespace rav::cli
