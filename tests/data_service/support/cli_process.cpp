/*
 * Runs rav-cli as a child process with its own config folder and data server, and reports its exit
 * code, output, wall time and peak resident memory. RunCli waits inside a local QEventLoop, so the
 * test's event loop keeps serving while the child runs, and it samples the child's VmHWM every 10
 * ms. KillCliAfter instead blocks in a sleep and then sends SIGKILL.
 */
#include "cli_process.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <thread>

namespace rav::test {
namespace {

// Reads the VmHWM line of /proc/<pid>/status: "VmHWM:\t  1234 kB" gives 1234. It returns 0 when
// the file cannot be opened, for example after the process has ended, or when the line is not
// there.
long PeakResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

} // namespace

QProcessEnvironment CliEnvironment(const QString& configHome, const std::string& server) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("RAV_DATA_SERVER"), QString::fromStdString(server));
    return environment;
}

CliRun RunCli(const QString& executable, const QStringList& arguments,
              const QProcessEnvironment& environment, int limitMs) {
    QProcess cli;
    cli.setProcessEnvironment(environment);
    CliRun run;
    QEventLoop loop;
    QObject::connect(&cli, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&cli, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        run.PeakKiB = std::max(run.PeakKiB, PeakResidentKiB(cli.processId()));
    });
    // The loop ends at whichever comes first: the child finishing, a process error, or limitMs
    // passing.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);

    const auto start = std::chrono::steady_clock::now();
    cli.start(executable, arguments);
    sampler.start(10);
    // If the start failed at once there is nothing to wait for, and exec would otherwise run until
    // the time limit.
    if (cli.state() != QProcess::NotRunning) {
        loop.exec();
    }
    run.Took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // A child still running here has hit the time limit; it is killed and reaped, and its exit
    // then counts as a crash, so ExitCode becomes -1.
    if (cli.state() != QProcess::NotRunning) {
        cli.kill();
        cli.waitForFinished();
    }
    run.ExitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.Out = cli.readAllStandardOutput().toStdString();
    run.Err = cli.readAllStandardError().toStdString();
    return run;
}

bool KillCliAfter(const QString& executable, const QStringList& arguments,
                  const QProcessEnvironment& environment, std::chrono::microseconds after) {
    QProcess cli;
    cli.setProcessEnvironment(environment);
    // Output goes to the null device, so no one has to read the pipes while the sleep below
    // blocks.
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    cli.start(executable, arguments);
    if (!cli.waitForStarted()) {
        return false;
    }
    // Unlike in RunCli, no event loop runs during this sleep.
    std::this_thread::sleep_for(after);
    const bool running = cli.state() == QProcess::Running;
    if (running) {
        ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
    }
    cli.waitForFinished();
    return running;
}

} // namespace rav::test
