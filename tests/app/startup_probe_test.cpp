// The start-up probe the start-up benchmark relies on: the program started with
// RAV_STARTUP_PROBE reports the moment its first table is painted and quits by itself, also
// when message boxes come first.

#include "core/monotonic_clock.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rav {
namespace {

// An empty store and a data server that refuses every connection: the version check, the
// automatic download and every league without a cache each show their message box first.
TEST(StartupProbe, ReportsTheFirstTableAfterAnsweringTheBoxesAndQuits) {
    QTemporaryDir config;
    QTcpServer closed; // bound for a free port, then closed again: nothing listens there
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("RAV_DATA_SERVER"), QStringLiteral("127.0.0.1:%1").arg(port));
    environment.insert(QStringLiteral("RAV_STARTUP_PROBE"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    const long long started = MonotonicNanoseconds();
    program.start(QStringLiteral(RAV_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not quit by itself";
    const long long ended = MonotonicNanoseconds();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("answered message box: Konnte keine Verbindung "
                                               "zum Internet herstellen")))
        << errors.toStdString();
    const qsizetype at = errors.indexOf(QStringLiteral("first paint "));
    ASSERT_GE(at, 0) << errors.toStdString();
    // Every box comes before the table.
    EXPECT_EQ(errors.indexOf(QStringLiteral("answered message box"), at), -1);
    bool isNumber = false;
    const long long painted =
        errors.mid(at + 12).section(QLatin1Char('\n'), 0, 0).toLongLong(&isNumber);
    ASSERT_TRUE(isNumber) << errors.toStdString();
    EXPECT_GT(painted, started);
    EXPECT_LT(painted, ended);
}

} // namespace
} // namespace rav
