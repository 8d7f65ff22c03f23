// rav-cli's server commands against the real data server, in a store of their own.

#include "support/rav_server_process.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rav {
namespace {

#if defined(RAV_SERVER_EXECUTABLE) && defined(RAV_CLI_EXECUTABLE)

// Outcome of one rav-cli run: the exit code and the text it wrote to stdout and stderr. ExitCode
// is -1 when the process did not end normally, for example when it crashed or was killed after the
// time-out.
struct CliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class NetworkCommandsTest : public ::testing::Test {
protected:
    // Each test gets its own server over RAV_SOURCE_DATA_DIR. The assertion stops the test with
    // the server's log before any command is run against a server that is not running.
    void SetUp() override {
        server_ = std::make_unique<test::RavServerProcess>(RAV_SOURCE_DATA_DIR);
        ASSERT_TRUE(server_->Running()) << server_->Log();
    }

    CliRun Run(const QStringList& arguments, const std::string& serverAddress = {}) {
        return RunIn(config_.path(), arguments, serverAddress);
    }

    CliRun RunIn(const QString& configHome, const QStringList& arguments,
                 const std::string& serverAddress = {}) {
        const ServerAddress address = server_->Address();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(
            QStringLiteral("RAV_DATA_SERVER"),
            QString::fromStdString(serverAddress.empty()
                                       ? address.Host + ":" + std::to_string(address.Port)
                                       : serverAddress));
        QProcess cli;
        cli.setProcessEnvironment(environment);
        cli.start(QString::fromUtf8(RAV_CLI_EXECUTABLE), arguments);
        // The run waits up to 60 s. On time-out the process is killed and waited for again, so
        // that it has ended before its output is read. The exit status is then not NormalExit, so
        // the run reports -1.
        if (!cli.waitForFinished(60000)) {
            cli.kill();
            cli.waitForFinished();
        }
        return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
                cli.readAllStandardOutput().toStdString(),
                cli.readAllStandardError().toStdString()};
    }

    // Created per test object and removed with it, so every test starts from an empty store.
    QTemporaryDir config_;
    std::unique_ptr<test::RavServerProcess> server_;
};

// The first run fills the cache from the server. Later runs point at an address other than the
// test server's, so anything they print must come from the cache.
TEST_F(NetworkCommandsTest, DownloadFillsTheCacheThatLaterRunsUse) {
    const CliRun all = Run({QStringLiteral("download"), QStringLiteral("--all")});
    EXPECT_EQ(all.ExitCode, 0) << all.Err;
    EXPECT_NE(all.Out.find("1. Bundesliga: 306 played matches"), std::string::npos) << all.Out;
    EXPECT_TRUE(all.Err.empty()) << all.Err;

    // Cache first: no server needed.
    const std::string nobody = "127.0.0.1:9";
    const CliRun cached =
        Run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("2")}, nobody);
    EXPECT_EQ(cached.ExitCode, 0) << cached.Err;
    EXPECT_NE(cached.Out.find("3. Liga: 380 played matches"), std::string::npos) << cached.Out;

    // Forced without a server: the program's connection message, the cache stays.
    const CliRun forced = Run({QStringLiteral("download"), QStringLiteral("--league"),
                               QStringLiteral("2"), QStringLiteral("--force")},
                              nobody);
    // A forced download skips the cache and must reach the server, so it fails with exit code 1.
    EXPECT_EQ(forced.ExitCode, 1);
    EXPECT_NE(forced.Err.find("Konnte keine Verbindung zum Server herstellen."), std::string::npos)
        << forced.Err;
    // The failed forced download must leave the cache intact: an unforced run still prints the 380
    // matches.
    EXPECT_NE(
        Run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("2")}, nobody)
            .Out.find("380 played matches"),
        std::string::npos);
}

TEST_F(NetworkCommandsTest, VersionAndNews) {
    const CliRun version = Run({QStringLiteral("check-update")});
    EXPECT_EQ(version.ExitCode, 0) << version.Err;
    // The whole output is compared exactly, so any change in the served version or the message
    // text fails this test.
    EXPECT_EQ(version.Out, "newest version: 2.6.1\nno message\n");

    const CliRun news = Run({QStringLiteral("news")});
    EXPECT_EQ(news.ExitCode, 0) << news.Err;
    EXPECT_NE(news.Out.find("Saison 2020 / 2021"), std::string::npos) << news.Out;

    // Without a server the version check fails with exit code 1 and a German hint; the UTF-8 bytes
    // are split only so that "fen." is not read as part of the hex escape.
    const CliRun offline = Run({QStringLiteral("check-update")}, "127.0.0.1:9");
    EXPECT_EQ(offline.ExitCode, 1);
    EXPECT_NE(offline.Err.find("um die aktuellste Version zu pr\xC3\xBC"
                               "fen."),
              std::string::npos)
        << offline.Err;
}

TEST_F(NetworkCommandsTest, AStoreThatCannotBeWrittenIsReportedAndFailsTheCommand) {
    // A configuration "folder" that is a file: nothing can be created in it, even by root.
    const QString notAFolder = config_.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Both commands still get their answer from the server, but they must fail with exit code 1
    // because the result cannot be stored.
    for (const QString& command : {QStringLiteral("news"), QStringLiteral("check-update")}) {
        const CliRun run = RunIn(notAFolder, {command});
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_NE(run.Err.find("konnten nicht gespeichert werden"), std::string::npos) << run.Err;
    }
    // A forced download still prints its result on stdout even though saving it fails, and it
    // still exits with 1.
    const CliRun download =
        RunIn(notAFolder, {QStringLiteral("download"), QStringLiteral("--league"),
                           QStringLiteral("0"), QStringLiteral("--force")});
    EXPECT_EQ(download.ExitCode, 1);
    EXPECT_NE(download.Out.find("1. Bundesliga: 306 played matches"), std::string::npos)
        << download.Out;
}

TEST_F(NetworkCommandsTest, ADamagedStoreIsPutAsideWithAMessage) {
    QFile store(config_.filePath(QStringLiteral("RAV2021.ini")));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    // Bytes that cannot be read as a valid store.
    store.write("\x01\x02[Data\n200=");
    store.close();

    const CliRun run = Run({QStringLiteral("news")});
    // A damaged store does not fail the command; it only produces a message on stderr.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Err.find("ist besch\xC3\xA4"
                           "digt"),
              std::string::npos)
        << run.Err;
    // The message names the file the store was moved to, and that file must exist.
    EXPECT_NE(run.Err.find("RAV2021.ini.damaged"), std::string::npos) << run.Err;
    EXPECT_TRUE(QFile::exists(config_.filePath(QStringLiteral("RAV2021.ini.damaged"))));
    // The second run finds no damaged store left, so it starts a fresh one and prints nothing to
    // stderr.
    EXPECT_EQ(Run({QStringLiteral("news")}).Err, "");
}

TEST_F(NetworkCommandsTest, WrongUsageIsRejected) {
    // The usage errors are: no selection, --all together with --league, league 8, and a revision
    // that is not a number. Each must exit with 2.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("download")},
          QStringList{QStringLiteral("download"), QStringLiteral("--all"),
                      QStringLiteral("--league"), QStringLiteral("1")},
          QStringList{QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("8")},
          QStringList{QStringLiteral("download"), QStringLiteral("--all"),
                      QStringLiteral("--revision"), QStringLiteral("x")}}) {
        EXPECT_EQ(Run(arguments).ExitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

#else

// Stands in when either executable is not defined for this build, so the suite reports a skip
// instead of vanishing.
TEST(NetworkCommandsTest, NeedsServerAndTool) {
    GTEST_SKIP() << "rav-server or rav-cli is not part of this build";
}

#endif

} // namespace
} // namespace rav
