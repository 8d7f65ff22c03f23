#pragma once

// A hidden aid for measuring how long the program takes to come up. With RAV_STARTUP_PROBE set
// in the environment, the first time the standings table is painted with a league in it the
// program writes one line to standard error, "first paint " and the CLOCK_MONOTONIC time in
// nanoseconds (the same clock in every process, so the starter can subtract the moment it ran
// the program), and quits. A message box that comes up before that is answered with OK at
// once, as a user would, so a start without a data server runs through to its table; each
// answered box is reported on a line of its own.

namespace rav {

class frmMain;

/// True when the environment asks for the probe.
bool StartupProbeRequested();

/// Watches the window from now on; call before the start-up runs.
void InstallStartupProbe(frmMain& window);

} // namespace rav
