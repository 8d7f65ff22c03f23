/*
 * Builds a command table whose print and chart run in this process, then hands it, the arguments
 * and the streams to the table-taking RunCommandLine.
 */
#include "drawing_in_process.h"

#include "command_line.h"

namespace rav::cli {

int RunCommandLine(QStringList arguments, SettingsStore& store, std::ostream& out,
                   std::ostream& err) {
    const CommandTable commands =
        CommandTableWith(DrawingCommands{PrintCommandInProcess(), ChartCommandInProcess()});
    return RunCommandLine(commands, std::move(arguments), store, out, err);
}

} // namespace rav::cli
