// The start-up against a data server on loopback with a fresh settings store: identity,
// news, version check, the automatic download and the first table.

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/update_check.h"
#include "main_window/startup_sequence.h"
#include "main_window_fixture.h"
#include "rav-server/data_server.h"
#include "rav-server/server_data.h"
#include "settings/settings_keys.h"
#include "windows/frm_update.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>

#include <cstdio>
#include <thread>

namespace rav::test {
namespace {

/// A data server on a free loopback port, serving league 6 (two matchdays) and the given
/// newest version; it counts the requests it answered.
class LoopbackServer {
public:
    // Builds a temporary data folder for the server before loading it: a season folder holding
    // league 6's fixtures as CSV, and a text folder with the version, the news line and a history.
    // It then binds to port 0, so the system picks a free port, and starts Run on its own thread.
    // The files must exist before LoadServerData reads them, and Bind must come before the thread
    // so that port_ is known to Address.
    explicit LoopbackServer(const std::string& version) {
        const QString season = dataDir_.filePath(QStringLiteral("season-2020-21"));
        const QString texts = dataDir_.filePath(QStringLiteral("server"));
        QDir().mkpath(season);
        QDir().mkpath(texts);
        std::string csv = "matchday,date,time,home,away,home_goals,away_goals\n";
        // Each matchday pairs team (k + d) % 21 at home with team (20 - k + d) % 21 away. For d =
        // 1, k = 0 that is team 1 against team 0; for k = 1 it is team 2 against team 20.
        for (int d = 1; d <= 2; ++d) {
            for (int k = 0; k < MatchesPerMatchday(6); ++k) {
                // Matchday 1 rows end in ",1,0", a 1:0 home win. Matchday 2 rows leave both goal
                // fields empty, so that matchday has fixtures but no results.
                csv += std::to_string(d) + ",2020-09-" + (d == 1 ? "05" : "12") + ",14:00," +
                       Utf8FromAnsi(CatalogueTeamName(6, (k + d) % 21)) + "," +
                       Utf8FromAnsi(CatalogueTeamName(6, (20 - k + d) % 21)) +
                       (d == 1 ? ",1,0\n" : ",,\n");
            }
        }
        Write(season + QStringLiteral("/league6.csv"), csv);
        Write(texts + QStringLiteral("/version.txt"), version + "\n");
        Write(texts + QStringLiteral("/news.txt"), "Neuigkeiten vom Server\n");
        Write(texts + QStringLiteral("/history.txt"), "v2.6.1 (22.10.2020)\n- Test\n");

        // LoadServerData reports a failure through `error`, which EXPECT_TRUE prints. Failures are
        // recorded without stopping the constructor.
        std::string error;
        auto data = server::LoadServerData(dataDir_.path().toStdString(), error);
        EXPECT_TRUE(data) << error;
        // The server's LineLog writes one line per answered request into this anonymous temporary
        // file; RequestCount counts those lines.
        logFile_ = std::tmpfile();
        log_ = std::make_unique<server::LineLog>(logFile_);
        server_ = std::make_unique<server::DataServer>(
            std::make_shared<const server::ServerData>(std::move(*data)), *log_);
        // With port 0 the system chooses the port, and Bind returns it. A value above zero shows
        // that the bind succeeded.
        port_ = server_->Bind("127.0.0.1", 0);
        EXPECT_GT(port_, 0);
        thread_ = std::thread([this] { server_->Run(); });
    }
    // Stop must come before join, because Run only returns once stopped; without it join would
    // wait forever. The log file is closed only after the thread has ended, so the server no
    // longer writes to it.
    ~LoopbackServer() {
        server_->Stop();
        thread_.join();
        std::fclose(logFile_);
    }

    ServerAddress Address() const { return {"127.0.0.1", static_cast<std::uint16_t>(port_)}; }

    // Flushes buffered lines to the file, rereads it from the start and counts newline bytes. It
    // then seeks back to the end so that the server's later lines are appended after the ones
    // already counted.
    int RequestCount() {
        std::fflush(logFile_);
        std::rewind(logFile_);
        int lines = 0;
        for (int c = std::fgetc(logFile_); c != EOF; c = std::fgetc(logFile_)) {
            lines += c == '\n';
        }
        std::fseek(logFile_, 0, SEEK_END);
        return lines;
    }

private:
    // ASSERT_TRUE inside a void helper only returns from Write, so the constructor goes on and the
    // failure shows up in the test.
    static void Write(const QString& path, const std::string& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // Declared first so it is destroyed last, after the destructor has stopped the server that
    // reads from it.
    QTemporaryDir dataDir_;
    std::FILE* logFile_ = nullptr;
    std::unique_ptr<server::LineLog> log_;
    std::unique_ptr<server::DataServer> server_;
    int port_ = -1;
    std::thread thread_;
};

// Fixed answers for the identity probes: a hardware address, a computer name and OS code 18. The
// first-run test finds exactly these strings in the store.
IdentityProbes FixedProbes() {
    return {[] { return std::string("0A-0B-0C-0D-0E-0F"); }, [] { return std::string("TESTPC"); },
            [] { return std::int16_t{18}; }};
}

class StartupTest : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at a fresh temporary folder before any store is made, so stores
    // located through that variable start empty in every test. Each SettingsStore created in Start
    // sees what earlier stores of the same test wrote there.
    StartupTest() { qputenv("XDG_CONFIG_HOME", configDir_.path().toUtf8()); }

    /// Builds a window over a fresh season and runs the start-up against the server.
    std::unique_ptr<frmMain> Start(LoopbackServer& server) {
        // Each call replaces the store, season, settings and HTTP client with new ones. The tests
        // destroy any earlier window before they call Start again.
        store_ = std::make_unique<SettingsStore>();
        season_ = std::make_unique<SeasonData>();
        settings_ = ProgramSettings{};
        http_ = std::make_unique<HttpClient>(settings_, server.Address());
        // Today is fixed, and RunModal returns at once, so a modal dialog opened during start-up
        // never blocks the test.
        auto window = std::make_unique<frmMain>(MainWindowServices{
            .Season = *season_,
            .Store = *store_,
            .Settings = settings_,
            .Http = *http_,
            .Ui = ui_,
            .Dialogs = dialogs_,
            .Today = [] { return FixedToday(); },
            .RunModal = [](QDialog&) {},
        });
        // The checks run right after Start returns, so the tests rely on the start-up, downloads
        // included, having finished by then.
        RunStartupSequence(*window, {FixedProbes()});
        return window;
    }

    QTemporaryDir configDir_;
    std::unique_ptr<SettingsStore> store_;
    ProgramSettings settings_;
    std::unique_ptr<SeasonData> season_;
    std::unique_ptr<HttpClient> http_;
    RecordingUi ui_;
    ScriptedDialogs dialogs_;
};

template <typename T = QWidget>
T* Find(frmMain& window, const char* name) {
    // findChild searches the whole tree below the window by object name. A missing control records
    // a failure and yields nullptr.
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QString Text(frmMain& window, const char* name) {
    return Find<QLabel>(window, name)->text();
}

TEST_F(StartupTest, FirstRunStoresIdentityDownloadsEveryLeagueAndShowsLeagueSix) {
    LoopbackServer server("2.6.1");
    auto window = Start(server);

    // A first run against a server that offers version 2.6.1 shows no message box at all.
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_EQ(ReadSetting(*store_, ClientMacKey), "0A-0B-0C-0D-0E-0F");
    EXPECT_EQ(ReadSetting(*store_, ClientComputerNameKey), "TESTPC");
    EXPECT_EQ(ReadSetting(*store_, ClientOsCodeKey), "18");
    for (int league = 0; league < MaxLeagues; ++league) {
        EXPECT_FALSE(store_->GetSettingValue(SectionData, LeagueCacheKey(league), "").empty())
            << league;
    }
    // News, version and one download per league; step by step from the cache afterwards.
    EXPECT_EQ(server.RequestCount(), 10);
    EXPECT_EQ(Text(*window, "lblNewsLine"), QStringLiteral("Neuigkeiten vom Server"));
    EXPECT_EQ(window->CurrentLeague(), 6);
    EXPECT_EQ(Find<QComboBox>(*window, "cmbLiga_0")->currentIndex(), 6);
    EXPECT_EQ(Find<QComboBox>(*window, "cmbLiga_1")->currentIndex(), 6);
    EXPECT_EQ(Find<QComboBox>(*window, "cmbLiga_1")->itemText(6),
              QStringLiteral("Regionalliga West"));
    EXPECT_EQ(Text(*window, "lblCurDay"), QStringLiteral("<-  2. Spieltag  "));
    EXPECT_EQ(Find<QComboBox>(*window, "cmbDays_1")->count(), 2);
    // The wait label, the status text and the override cursor show that start-up leaves no busy
    // state behind.
    EXPECT_TRUE(Find(*window, "lblWait")->isHidden());
    EXPECT_EQ(window->StatusBar().Text(), QStringLiteral("Fertig"));
    EXPECT_EQ(Text(*window, "lblInfoURL"), QStringLiteral("RAV Homepage"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, WithoutUpdateCheckAndDownloadTheServerIsNotAsked) {
    LoopbackServer server("2.7.0");
    // The first window is destroyed at once; its run fills the store and leaves the count of
    // requests that the second run is measured against.
    Start(server).reset();
    const int firstRun = server.RequestCount();
    // Cleared because the first run announced version 2.7.0, which the announcement test counts as
    // newer.
    ui_.Messages.clear();
    WriteSetting(*store_, AutoUpdateKey, "0");
    WriteSetting(*store_, AutoDownloadKey, "0");
    WriteSetting(*store_, LastLeagueKey, "2");

    auto window = Start(server);
    EXPECT_EQ(server.RequestCount(), firstRun);
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_EQ(Text(*window, "lblNewsLine"), ToQString(DefaultNewsLine));
    EXPECT_EQ(window->CurrentLeague(), 6);
    EXPECT_EQ(Find<QComboBox>(*window, "cmbDays_0")->count(), 2);
}

// Counts the paints of the standings table.
class TablePaints : public QObject {
public:
    // The filter is installed on the whole application, so paints of any widget pass through it.
    // Qt removes the filter when this object is destroyed.
    TablePaints() { qApp->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QStringLiteral("StandingsView")) {
            ++Count;
        }
        // The base filter lets every event through, so counting never stops a paint.
        return QObject::eventFilter(watched, event);
    }
};

// The window is drawn before the server is asked, so it is there while the program waits; a
// start that asks nothing does not draw the empty table first.
TEST_F(StartupTest, TheWindowIsDrawnEarlyOnlyWhenTheServerIsAsked) {
    LoopbackServer server("2.7.0");
    {
        // Scoped to the block so it stops counting before the second start.
        TablePaints paints;
        Start(server).reset();
        EXPECT_GE(paints.Count, 1);
    }
    // With both server steps switched off, the second start asks nothing and must not paint the
    // table, although the window ends up visible.
    WriteSetting(*store_, AutoUpdateKey, "0");
    WriteSetting(*store_, AutoDownloadKey, "0");
    TablePaints paints;
    auto window = Start(server);
    EXPECT_EQ(paints.Count, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartupTest, NewerVersionIsAnnouncedOnlyWhenItSortsAfterTheOwn) {
    const struct {
        const char* Version;
        bool Announced;
    } cases[] = {{"2.7.0", true}, {"2.10.0", false}, {"2.6.1", false}, {"3.", false}};
    for (const auto& c : cases) {
        // A new server per case, on a new port, offering that case's version.
        LoopbackServer server(c.Version);
        ui_.Messages.clear();
        auto window = Start(server);
        const bool announced = !ui_.Messages.empty() &&
                               ui_.Messages.front().Text ==
                                   AnsiFromUtf8("Eine neue Version des Programms ist verfügbar.");
        EXPECT_EQ(announced, c.Announced) << c.Version;
        if (c.Announced) {
            EXPECT_EQ(ui_.Messages.front().Icon, MessageIcon::Information);
            auto* update = window->findChild<frmUpdate*>();
            ASSERT_NE(update, nullptr);
            EXPECT_TRUE(update->isVisible());
            // The update window is shown without being modal, so start-up does not wait on it.
            EXPECT_FALSE(update->isModal());
        }
        // An announced version gives exactly one message; the other versions give none.
        EXPECT_EQ(ui_.Messages.size(), c.Announced ? 1U : 0U) << c.Version;
    }
}

} // namespace
} // namespace rav::test
