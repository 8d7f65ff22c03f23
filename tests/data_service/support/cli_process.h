#pragma once

// rav-cli as a child process for the tests that watch it from outside: its exit, output,
// wall time and peak memory. While it runs, the test's own event loop keeps going, so scripted
// servers of the test answer it.

#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <string>

namespace rav::test {

struct CliRun {
    int ExitCode = -1; ///< -1 when it crashed, was killed or did not end in time
    std::string Out;
    std::string Err;
    std::chrono::milliseconds Took{0};
    long PeakKiB = 0; ///< the highest resident size seen (VmHWM), sampled while it ran
};

/// An environment for rav-cli: the store in configHome, the data server at "host:port".
QProcessEnvironment CliEnvironment(const QString& configHome, const std::string& server);

/// Runs rav-cli to its end (killed after limitMs).
CliRun RunCli(const QString& executable, const QStringList& arguments,
              const QProcessEnvironment& environment, int limitMs = 60000);

/// Starts rav-cli and kills it with SIGKILL after the given time (or lets it end first).
/// True when it was killed.
bool KillCliAfter(const QString& executable, const QStringList& arguments,
                  const QProcessEnvironment& environment, std::chrono::microseconds after);

} // namespace rav::test
