// How long the user waits, measured from outside like a user would: every run starts a new
// process and times it.
//
// - Start-up: from the exec of the program to its first table painted, with a warm cache, next
//   to a bare Qt Widgets window from exec to its first paint. Both report the moment of that
//   paint on standard error (the program through its RAV_STARTUP_PROBE, the yardstick
//   bare_window by itself), in CLOCK_MONOTONIC, which every process shares. Two starts of the
//   program: with the default options against a data server that refuses connections (no
//   network; the probe answers the message boxes that says so), and with the automatic update
//   check and download switched off (no server contact at all).
// - Download: rav-cli download --all --force into a fresh store, from exec to exit, next to
//   curl fetching the same eight league addresses in one process; and rav-cli --help, the
//   tool's start alone, for how much of the download is the process coming up.
//
// Goals: the start-up at most 1.5 times the bare window, the download at most 1.5 times curl.
// At the end the ratios of the medians are printed. The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise (run under xvfb-run with QT_QPA_PLATFORM=xcb for a real X
// server). Every benchmark runs its processes one by one, in random order between the
// benchmarks, so a change of machine load falls on both sides of a ratio alike.

#include "data_service/server_protocol.h"
#include "rav_server_process.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace rav::bench {
namespace {

namespace fs = std::filesystem;

constexpr int Runs = 31;
// Only a guard against a program that never paints; a start takes a fraction of it.
constexpr int PaintLimitMs = 20000;

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/// The benchmark's own environment with some variables replaced.
class Environment {
public:
    Environment() {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::size_t equals = text.find('=');
            if (equals != std::string::npos) {
                values_[text.substr(0, equals)] = text.substr(equals + 1);
            }
        }
        if (!values_.contains("QT_QPA_PLATFORM")) {
            values_["QT_QPA_PLATFORM"] = "offscreen";
        }
    }
    Environment& Set(const std::string& name, const std::string& value) {
        values_[name] = value;
        return *this;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (const auto& [name, value] : values_) {
            entries.push_back(name + "=" + value);
        }
        return entries;
    }

private:
    std::map<std::string, std::string> values_;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// A child process; standard output goes to /dev/null, standard error to a pipe when asked.
class Child {
public:
    Child(std::vector<std::string> arguments, const Environment& environment, bool readErrors) {
        std::vector<std::string> entries = environment.Entries();
        std::vector<char*> argv = Pointers(arguments);
        std::vector<char*> envp = Pointers(entries);
        int pipeEnds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (readErrors && pipe2(pipeEnds, O_CLOEXEC) == 0) {
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        started_ = MonotonicNanoseconds();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (pipeEnds[1] >= 0) {
            close(pipeEnds[1]);
        }
        errors_ = pipeEnds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (errors_ >= 0) {
            close(errors_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    long long Started() const { return started_; }

    /// The number after "first paint " on standard error, or nothing when the child ends or
    /// stays silent first. The rest of what it wrote is kept for a failure message.
    std::optional<long long> FirstPaint() {
        constexpr std::string_view Marker = "first paint ";
        const long long limit = MonotonicNanoseconds() + PaintLimitMs * 1000000LL;
        char buffer[4096];
        while (errors_ >= 0) {
            if (const std::size_t at = output_.find(Marker); at != std::string::npos) {
                const std::size_t end = output_.find('\n', at);
                if (end != std::string::npos) {
                    return std::stoll(output_.substr(at + Marker.size(), end));
                }
            }
            const long long left = (limit - MonotonicNanoseconds()) / 1000000LL;
            pollfd waitFor{errors_, POLLIN, 0};
            if (left <= 0 || poll(&waitFor, 1, static_cast<int>(left)) <= 0) {
                return std::nullopt;
            }
            const ssize_t count = read(errors_, buffer, sizeof buffer);
            if (count <= 0) {
                return std::nullopt;
            }
            output_.append(buffer, static_cast<std::size_t>(count));
        }
        return std::nullopt;
    }

    /// The exit status, or -1 when the child did not end normally.
    int Wait() {
        int status = 0;
        while (pid_ > 0 && waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Output() const { return output_; }

private:
    pid_t pid_ = -1;
    int errors_ = -1;
    long long started_ = 0;
    std::string output_;
};

/// A loopback port where nothing listens: the socket is bound but never listens, so every
/// connection is refused at once and no other program can take the port meanwhile.
class ClosedPort {
public:
    ClosedPort() {
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~ClosedPort() { close(socket_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

std::string LeagueAddress(int port, int league) {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(LeagueDataPath) + "?" +
           std::string(LeagueQueryKey) + "=" + std::to_string(league + 1) + "&" +
           std::string(RevisionQueryKey) + "=-1";
}

std::string FindCurl() {
    for (const char* candidate : {"/usr/bin/curl", "/usr/local/bin/curl", "/bin/curl"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

/// What every benchmark shares, made once: the data server, a warm store filled by a download
/// from it, the same store with the start-up's server contact switched off, and a closed port.
class Workbench {
public:
    static Workbench& Get() {
        static Workbench bench;
        return bench;
    }

    const std::string& Problem() const { return problem_; }
    int ServerPort() const { return server_ ? server_->Port() : 0; }
    int ClosedServerPort() const { return closed_.Port(); }
    std::string WarmConfig() const { return (folder_ / "warm").string(); }
    std::string QuietConfig() const { return (folder_ / "quiet").string(); }
    std::string FreshConfig() const { return (folder_ / "fresh").string(); }

    Environment CliEnvironment(const std::string& config) const {
        return Environment()
            .Set("XDG_CONFIG_HOME", config)
            .Set("RAV_DATA_SERVER", "127.0.0.1:" + std::to_string(ServerPort()));
    }

    ~Workbench() {
        server_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    Workbench() {
        std::string pattern = (fs::temp_directory_path() / "rav-startup-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            problem_ = "cannot make a temporary folder";
            return;
        }
        folder_ = pattern;
        for (const char* name : {"warm", "quiet", "fresh"}) {
            fs::create_directories(folder_ / name);
        }
        server_ = std::make_unique<test::ServerProcess>(
            RAV_SEASON_DATA_DIR, std::vector<std::string>{"--socket-port", "0"});
        if (!server_->WaitUntilListening()) {
            problem_ = "rav-server did not start: " + server_->Log();
            server_.reset();
            return;
        }
        server_->DiscardOutput();
        for (const std::string& config : {WarmConfig(), QuietConfig()}) {
            Child cli({RAV_CLI_PATH, "download", "--all"}, CliEnvironment(config), false);
            if (cli.Wait() != 0) {
                problem_ = "rav-cli download --all failed";
                return;
            }
        }
        SettingsStore quiet(QString::fromStdString(QuietConfig() + "/RAV2021.ini"));
        if (!WriteSetting(quiet, AutoDownloadKey, "0") ||
            !WriteSetting(quiet, AutoUpdateKey, "0")) {
            problem_ = "cannot switch the start-up's server contact off";
        }
    }

    fs::path folder_;
    std::string problem_;
    std::unique_ptr<test::ServerProcess> server_;
    ClosedPort closed_;
};

bool Ready(benchmark::State& state) {
    if (!Workbench::Get().Problem().empty()) {
        state.SkipWithError(Workbench::Get().Problem().c_str());
        return false;
    }
    return true;
}

void TimeFirstPaint(benchmark::State& state, const std::string& program,
                    const Environment& environment) {
    for (auto _ : state) {
        Child child({program}, environment, true);
        const std::optional<long long> painted = child.FirstPaint();
        if (!painted) {
            state.SkipWithError(("no first paint; it wrote: " + child.Output()).c_str());
            return;
        }
        state.SetIterationTime(static_cast<double>(*painted - child.Started()) / 1e9);
        // The child quits by itself; whatever is left of it is ended when it goes out of scope.
    }
}

void BM_BareWindowStart(benchmark::State& state) {
    TimeFirstPaint(state, BARE_WINDOW_PATH, Environment());
}

// The program with the probe on, the store of the given folder, and a data server address
// where nothing answers.
void TimeProgramStart(benchmark::State& state, std::string (Workbench::*config)() const) {
    if (!Ready(state)) {
        return;
    }
    const Workbench& bench = Workbench::Get();
    TimeFirstPaint(
        state, RAV_PROGRAM_PATH,
        Environment()
            .Set("RAV_STARTUP_PROBE", "1")
            .Set("XDG_CONFIG_HOME", (bench.*config)())
            .Set("RAV_DATA_SERVER", "127.0.0.1:" + std::to_string(bench.ClosedServerPort())));
}

void BM_ProgramStartNoNetwork(benchmark::State& state) {
    TimeProgramStart(state, &Workbench::WarmConfig);
}

void BM_ProgramStartNoServerContact(benchmark::State& state) {
    TimeProgramStart(state, &Workbench::QuietConfig);
}

void TimeToExit(benchmark::State& state, std::vector<std::string> command,
                const Environment& environment, const std::string& freshStore) {
    for (auto _ : state) {
        if (!freshStore.empty()) {
            std::error_code ignored;
            fs::remove(freshStore, ignored);
        }
        Child child(command, environment, false);
        const int status = child.Wait();
        const long long ended = MonotonicNanoseconds();
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status)).c_str());
            return;
        }
        state.SetIterationTime(static_cast<double>(ended - child.Started()) / 1e9);
    }
}

void BM_DownloadAllLeagues(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    const Workbench& bench = Workbench::Get();
    TimeToExit(state, {RAV_CLI_PATH, "download", "--all", "--force"},
               bench.CliEnvironment(bench.FreshConfig()), bench.FreshConfig() + "/RAV2021.ini");
}

// The tool's own start, without a request or a save: the part of the download that no change
// to the download itself can take away.
void BM_CliStartOnly(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    const Workbench& bench = Workbench::Get();
    TimeToExit(state, {RAV_CLI_PATH, "--help"}, bench.CliEnvironment(bench.FreshConfig()),
               bench.FreshConfig() + "/RAV2021.ini");
}

void BM_CurlEightLeagues(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    const std::string curl = FindCurl();
    if (curl.empty()) {
        state.SkipWithError("curl is not installed");
        return;
    }
    std::vector<std::string> command = {curl, "--silent", "--fail"};
    for (int league = 0; league < 8; ++league) {
        command.push_back(LeagueAddress(Workbench::Get().ServerPort(), league));
    }
    TimeToExit(state, command, Environment(), {});
}

void Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, function)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Runs)
        ->ReportAggregatesOnly(true);
}

/// The console report, and at its end each measurement's median over its yardstick's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved report reads as plain text.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred) {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("BM_ProgramStartNoNetwork", "BM_BareWindowStart");
        Ratio("BM_ProgramStartNoServerContact", "BM_BareWindowStart");
        Ratio("BM_DownloadAllLeagues", "BM_CurlEightLeagues");
        Ratio("BM_CliStartOnly", "BM_CurlEightLeagues");
        double load[3] = {};
        if (getloadavg(load, 3) == 3) {
            std::printf("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
        }
    }

private:
    void Ratio(const std::string& measured, const std::string& yardstick) {
        const auto a = medians_.find(measured);
        const auto b = medians_.find(yardstick);
        if (a != medians_.end() && b != medians_.end() && b->second > 0) {
            std::printf("%s / %s (medians): %.2f\n", measured.c_str(), yardstick.c_str(),
                        a->second / b->second);
        }
    }

    std::map<std::string, double> medians_;
};

} // namespace
} // namespace rav::bench

int main(int argc, char** argv) {
    using namespace rav::bench;
    // Random interleaving unless the command line decides: a load that comes and goes then
    // weighs on the measurement and its yardstick alike.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments = {argv[0], interleave.data()};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Register("BM_BareWindowStart", BM_BareWindowStart);
    Register("BM_ProgramStartNoNetwork", BM_ProgramStartNoNetwork);
    Register("BM_ProgramStartNoServerContact", BM_ProgramStartNoServerContact);
    Register("BM_DownloadAllLeagues", BM_DownloadAllLeagues);
    Register("BM_CliStartOnly", BM_CliStartOnly);
    Register("BM_CurlEightLeagues", BM_CurlEightLeagues);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
