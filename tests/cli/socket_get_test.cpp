// rav-cli socket-get against the real rav-server on loopback (started with free ports for HTTP
// and for socket downloads), each case through the executable and in process.

#include "cli/drawing_in_process.h"
#include "data_service/endpoints.h"
#include "data_service/http_client.h"
#include "data_service/server_protocol.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"
#include "settings/text_scrambling.h"
#include "support/rav_server_process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rav {
namespace {

// Outcome of one socket-get run. ExitCode is -1 when the child did not end normally.
struct CliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

/// rav-server on free loopback ports, serving the repository's data.
class ServerWithSocketPort {
public:
    // Reads the addresses only after the server listens. It then waits for the log line that
    // reports the socket port. min() keeps substr from throwing when the line is shorter than the
    // prefix, for example when it is empty, and an address that does not parse falls back to a
    // default ServerAddress.
    ServerWithSocketPort() {
        if (server_.WaitUntilListening()) {
            http_ = server_.Address();
            const std::string prefix = "league socket on ";
            const std::string line = server_.WaitForLine(prefix);
            socket_ = ParseServerAddress(line.substr(std::min(line.size(), prefix.size())))
                          .value_or(ServerAddress{});
        }
    }

    /// Port 0 when the server did not say.
    ServerAddress Http() const { return http_; }
    ServerAddress Socket() const { return socket_; }
    std::string Output() const { return server_.Log(); }

private:
    // With "--socket-port 0" the system picks a free port for socket downloads, which the server
    // then reports on the line read in the constructor.
    test::ServerProcess server_{RAV_REPOSITORY_DATA, {"--socket-port", "0"}};
    ServerAddress http_;
    ServerAddress socket_;
};

enum class Runner { Process, InProcess };

class SocketGetTest : public ::testing::TestWithParam<Runner> {
protected:
    // Joins host and port into "host:port", the form RAV_DATA_SERVER takes in both runners.
    CliRun Cli(QStringList arguments, const ServerAddress& server) {
        const QString address =
            QString::fromStdString(server.Host + ":" + std::to_string(server.Port));
        return GetParam() == Runner::Process ? CliProcess(arguments, address)
                                             : CliInProcess(arguments, address);
    }
    // RAV_DATA_SERVER is a process-wide variable, so it is set just for this call and the previous
    // value is put back afterwards. The store is opened directly in config_ rather than found
    // through XDG_CONFIG_HOME.
    CliRun CliInProcess(const QStringList& arguments, const QString& address) {
        const QByteArray previous = qgetenv("RAV_DATA_SERVER");
        qputenv("RAV_DATA_SERVER", address.toUtf8());
        SettingsStore store(config_.filePath(QStringLiteral("RAV2021.ini")));
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = cli::RunCommandLine(arguments, store, out, err);
        qputenv("RAV_DATA_SERVER", previous);
        return {exitCode, out.str(), err.str()};
    }
    // A child that has not finished within 30 s records a failure, but its output is still read
    // and returned.
    CliRun CliProcess(const QStringList& arguments, const QString& address) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        environment.insert(QStringLiteral("RAV_DATA_SERVER"), address);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(RAV_CLI_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    QTemporaryDir config_;
};

/// The league's HTTP reply as the program requests it (revision -1: the whole data).
std::string HttpGetLeague(HttpClient& http, int league) {
    // The league is 0-based in the program but 1-based in the query; league 4, for example, asks
    // for "?l=5&ui=-1".
    return http.HttpGetText(std::string(LeagueDataPath) + "?l=" + std::to_string(league + 1) +
                                "&ui=-1",
                            false, ConnectFailedText);
}

QStringList SocketGet(int league, int port) {
    return {QStringLiteral("socket-get"), QStringLiteral("--league"), QString::number(league),
            QStringLiteral("--port"), QString::number(port)};
}

TEST_P(SocketGetTest, PrintsWhatTheServerSendsForTheLeague) {
    ServerWithSocketPort server;
    ASSERT_NE(server.Http().Port, 0) << server.Output();
    ASSERT_NE(server.Socket().Port, 0) << server.Output();
    ProgramSettings settings;
    settings.ServerTimeoutMs = 5000;
    HttpClient http(settings, server.Http());
    // SCOPED_TRACE labels every failure in this loop with the league it came from.
    for (const int league : {0, 1, 4}) {
        SCOPED_TRACE(league);
        // The same bytes as the HTTP reply, without the revision that follows its data.
        const std::string decoded = Toggle128Text(HttpGetLeague(http, league));
        const std::string expected = Toggle128Text(decoded.substr(0, decoded.find("<>")));
        const CliRun run = Cli(SocketGet(league, server.Socket().Port), server.Http());
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, expected);
        EXPECT_EQ(run.Err, "");
    }
}

TEST_P(SocketGetTest, FailsWhenNothingComes) {
    // A server that reads the request and closes without a word: the download ends empty at
    // once, without waiting for the time-out.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    listen(listener, 5);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    // Accepts a single connection, reads one byte of the request, and closes the connection
    // without sending anything.
    std::thread closer([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char request = 0;
        recv(connection, &request, 1, 0);
        close(connection);
    });
    // The download goes to the port given with --port. The HTTP address is only there to complete
    // the call, and the error message names the host and the socket port.
    const CliRun run = Cli(SocketGet(2, port), ServerAddress{"127.0.0.1", 8021});
    // The thread is joined before the listener is closed, so accept() never runs on a closed
    // descriptor.
    closer.join();
    close(listener);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "rav-cli: no league data from 127.0.0.1 port " + std::to_string(port) + "\n");
}

TEST_P(SocketGetTest, RejectsBadArgumentsWithUsage) {
    // The bad cases are: no league, league 8, port 0, port 65536 (beyond the 16-bit port range), a
    // port that is not a number, and an extra argument. Each exits with 2 and prints usage.
    const QStringList bad[] = {
        {QStringLiteral("socket-get")},
        {QStringLiteral("socket-get"), QStringLiteral("--league"), QStringLiteral("8")},
        {QStringLiteral("socket-get"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--port"), QStringLiteral("0")},
        {QStringLiteral("socket-get"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--port"), QStringLiteral("65536")},
        {QStringLiteral("socket-get"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("--port"), QStringLiteral("x")},
        {QStringLiteral("socket-get"), QStringLiteral("--league"), QStringLiteral("1"),
         QStringLiteral("extra")},
    };
    for (const QStringList& arguments : bad) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Cli(arguments, ServerAddress{"127.0.0.1", 8021});
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Usage: rav-cli socket-get --league L [--port P]"),
                  std::string::npos)
            << run.Err;
    }
}

// No name generator is given, so the instances are named by index.
INSTANTIATE_TEST_SUITE_P(Runners, SocketGetTest,
                         ::testing::Values(Runner::Process, Runner::InProcess));

} // namespace
} // namespace rav
