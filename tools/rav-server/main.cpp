// rav-server: serves the season's league data, version, history and news to the program.

#include "data_server.h"
#include "server_data.h"
#include "server_options.h"
#include "socket_listener.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace rav::server;

std::shared_ptr<const ServerData> Load(const std::string& dataDir, LineLog& errors) {
    std::string error;
    std::optional<ServerData> data = LoadServerData(dataDir, error);
    if (!data) {
        errors.Write("rav-server: cannot load the data: " + error);
        return nullptr;
    }
    return std::make_shared<const ServerData>(std::move(*data));
}

/// Waits for the signals on a thread of its own, so nothing but sigwait runs in signal context:
/// SIGHUP reloads, SIGTERM and SIGINT stop the server.
void WatchSignals(const sigset_t& signals, DataServer& server, const std::string& dataDir,
                  LineLog& log, LineLog& errors) {
    while (true) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) {
            continue;
        }
        if (signal != SIGHUP) {
            log.Write(signal == SIGINT ? "stopping (SIGINT)" : "stopping (SIGTERM)");
            server.Stop();
            return;
        }
        if (std::shared_ptr<const ServerData> data = Load(dataDir, errors)) {
            server.ReplaceData(data);
            log.Write("reloaded " + dataDir + ": " + DataSummary(*data));
        } else {
            log.Write("reload failed, still serving the previous data");
        }
    }
}

/// Every connection needs a file descriptor; the usual soft limit of 1024 would cap the
/// server far below its connection limit, so take what the hard limit allows.
void RaiseOpenFileLimit(const ServerLimits& limits) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) {
        return;
    }
    const rlim_t wanted = static_cast<rlim_t>(limits.MaxConnections) + 256;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        files.rlim_cur =
            files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::string LimitsSummary(const ServerLimits& limits) {
    return "limits: " + std::to_string(limits.MaxConnections) + " connections, " +
           std::to_string(limits.TimeoutSeconds) + " s time-out, " +
           std::to_string(limits.MemoryPerConnection / 1024) + " KiB per connection, " +
           std::to_string(limits.Threads) + (limits.Threads == 1 ? " thread" : " threads");
}

} // namespace

int main(int argc, char** argv) {
    LineLog log(stdout);
    LineLog errors(stderr);
    std::string error;
    const std::optional<ServerOptions> options =
        ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        errors.Write("rav-server: " + error);
        std::fputs(UsageText, stderr);
        return 2;
    }
    if (options->ShowHelp) {
        std::fputs(UsageText, stdout);
        return 0;
    }

    // Blocked before any thread exists, so every thread inherits the mask and only the watcher
    // receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const std::shared_ptr<const ServerData> data = Load(options->DataDir, errors);
    if (!data) {
        return 1;
    }
    RaiseOpenFileLimit(options->Limits);
    DataServer server(data, log, errors, options->Limits);
    if (server.Bind(options->ListenAddress, options->Port) < 0) {
        errors.Write("rav-server: cannot listen on " + options->ListenAddress + " port " +
                     std::to_string(options->Port));
        return 1;
    }
    log.Write("loaded " + options->DataDir + ": " + DataSummary(*data));
    log.Write(LimitsSummary(server.Limits()));
    log.Write("listening on " + server.ListenAddress());
    // The socket downloads are a side door: without their port the server still serves HTTP.
    SocketListener sockets(
        [&server](int league) { return SocketLeagueReply(*server.Data(), league); },
        [&log](const std::string& line) { log.Write(line); });
    if (std::string why; sockets.Start(options->ListenAddress, options->SocketPort, why) < 0) {
        errors.Write("rav-server: no socket downloads on port " +
                     std::to_string(options->SocketPort) + ": " + why);
    } else {
        log.Write("league socket on " + sockets.ListenAddress());
    }

    std::thread watcher(WatchSignals, std::cref(signals), std::ref(server),
                        std::cref(options->DataDir), std::ref(log), std::ref(errors));
    const bool served = server.Run();
    if (!served) {
        errors.Write("rav-server: serving stopped with an error");
        pthread_kill(watcher.native_handle(), SIGTERM);
    }
    watcher.join();
    return served ? 0 : 1;
}
