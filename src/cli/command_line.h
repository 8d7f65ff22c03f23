#pragma once

// One run of rav-cli without the process around it: the arguments after the program name in,
// the exit status out, output written to the given streams. Both programs' main() and the
// in-process tests come through here.

#include "commands.h"
#include "drawing_commands.h"
#include "settings/settings_store.h"

#include <QStringList>

#include <ostream>

namespace rav::cli {

/// Every command of the tool, in the order of the usage text, print and chart as given.
CommandTable CommandTableWith(const DrawingCommands& drawing);

/// Runs the command named by the first argument ("--verbose" anywhere switches on the
/// progress lines) against the store. A QCoreApplication must exist.
int RunCommandLine(const CommandTable& commands, QStringList arguments, SettingsStore& store,
                   std::ostream& out, std::ostream& err);

} // namespace rav::cli
