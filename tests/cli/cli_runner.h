#pragma once

// Runs rav-cli's command line the two ways the tests check it: in this process through
// RunCommandLine, and as the rav-cli executable (RAV_CLI_PATH), both on the store in a given
// configuration folder, so every command is seen to behave the same either way.

#include "cli/drawing_in_process.h"
#include "settings/settings_store.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace rav::test {

struct CliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

enum class Runner { Process, InProcess };

/// adjustChild changes the child process's environment (the in-process run has this one's).
inline CliRun RunCli(Runner runner, const QString& configDir, const QStringList& arguments,
                     const std::function<void(QProcessEnvironment&)>& adjustChild = {}) {
    if (runner == Runner::InProcess) {
        SettingsStore store(configDir + QStringLiteral("/RAV2021.ini"));
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = cli::RunCommandLine(arguments, store, out, err);
        return {exitCode, out.str(), err.str()};
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    if (adjustChild) {
        adjustChild(environment);
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RAV_CLI_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

/// The lines of a command's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace rav::test
