#pragma once

// The whole tool in one process, print and chart included: rav-cli-gui's main() and the
// in-process tests come through here. Links Qt Gui.

#include "drawing_commands.h"
#include "settings/settings_store.h"

#include <QStringList>

#include <ostream>

namespace rav::cli {

Command PrintCommandInProcess();
Command ChartCommandInProcess();

/// Runs the command line with every command in this process. print and chart need a
/// QGuiApplication; the other commands a QCoreApplication.
int RunCommandLine(QStringList arguments, SettingsStore& store, std::ostream& out,
                   std::ostream& err);

} // namespace rav::cli
