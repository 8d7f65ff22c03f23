#pragma once

// One run of rav-cli without the process around it: the arguments after the program name in,
// the exit status out, output written to the given streams. main() and the in-process tests
// both come through here.

#include "settings/settings_store.h"

#include <QStringList>

#include <ostream>

namespace rav::cli {

/// Runs the command named by the first argument ("--verbose" anywhere switches on the
/// progress lines) against the store. A QCoreApplication must exist.
int RunCommandLine(QStringList arguments, SettingsStore& store, std::ostream& out,
                   std::ostream& err);

} // namespace rav::cli
