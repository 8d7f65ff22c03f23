// rav-cli html, export and import, each case through the executable and in process, against
// a settings store in a temporary folder and a data server address where nothing listens.

#include "cli/drawing_in_process.h"
#include "cli_runner.h"
#include "data_service/feedback.h"
#include "data_service/league_cache.h"
#include "output/html_fragments.h"
#include "settings/favourites.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace rav {
namespace {

using test::CliRun;
using test::Runner;

// A loopback address on port 1, where nothing is expected to listen, so every request to the data
// server ends in a connection error.
constexpr char NobodyListens[] = "127.0.0.1:1";

class FileCommandsTest : public ::testing::TestWithParam<Runner> {
protected:
    // store is declared after config, so config already exists when its path is used here; the
    // store opens the same file RunCli's in-process run uses.
    FileCommandsTest()
        : store(config.path() + QStringLiteral("/RAV2021.ini")) {
        // Set in this process, the address reaches the in-process run directly and the child
        // through the system environment RunCli copies.
        qputenv("RAV_DATA_SERVER", NobodyListens);
    }
    // Unset again so later tests in this process do not inherit it.
    ~FileCommandsTest() override { qunsetenv("RAV_DATA_SERVER"); }

    CliRun Cli(const QStringList& arguments) {
        return test::RunCli(GetParam(), config.path(), arguments);
    }

    void LoadFixture() {
        const CliRun load =
            Cli({QStringLiteral("load"), QStringLiteral("--league"), QStringLiteral("0"),
                 QStringLiteral(RAV_CLI_DATA_DIR "/league0.txt")});
        ASSERT_EQ(load.ExitCode, 0) << load.Err;
    }

    // What the window writes for a choice, from the same cache.
    std::string WindowBytes(const HtmlExportChoice& choice) {
        // The expected file: the cache loaded as the window loads it, with its messages dropped,
        // turned into the export text and ended with CR LF.
        SeasonData season;
        NullStatusProgress status;
        struct : MessageSink {
            void ShowMessage(MessageIcon, std::string_view, std::string_view) override {}
        } quiet;
        EXPECT_TRUE(LoadLeagueCache(store, season, status, quiet, choice.LeagueId));
        return HtmlExportText(season, choice) + "\r\n";
    }

    QString File(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    static std::string Read(const QString& path) {
        QFile file(path);
        // A missing file reads as "<missing>", which no expected text equals.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }

    QTemporaryDir config;
    QTemporaryDir files;
    SettingsStore store;
};

// Builds "html --league 0", the given options, then "-o" and the file.
QStringList Html(std::initializer_list<const char*> options, const QString& file) {
    QStringList arguments{QStringLiteral("html"), QStringLiteral("--league"), QStringLiteral("0")};
    for (const char* option : options) {
        arguments << QString::fromUtf8(option);
    }
    return arguments << QStringLiteral("-o") << file;
}

TEST_P(FileCommandsTest, HtmlWritesWhatTheWindowWritesForTheChoice) {
    LoadFixture();
    StoreFavourite(store, 0, 3);
    struct Case {
        std::initializer_list<const char*> Options;
        HtmlExportChoice Choice;
    };
    // A choice holds the league, the matchday counted from 0 (--matchday 2 gives 1), the favourite
    // (the stored 3 when not given, -1 for none), then whether the table and the matchday are
    // written. On 2020-09-28 matchday 2 is current, hence 1 in the last case.
    const Case cases[] = {
        {{"--matchday", "2", "--favourite", "1"}, {0, 1, 1, true, true}},
        {{"--matchday", "1", "--no-table"}, {0, 0, 3, false, true}},
        {{"--matchday", "3", "--favourite", "-1", "--no-matchday"}, {0, 2, -1, true, false}},
        // Without a matchday the current one as of --today, as the window opens.
        {{"--today", "2020-09-28"}, {0, 1, 3, true, true}},
    };
    for (const Case& c : cases) {
        // Every case writes the same file, each one overwriting the last.
        const QString file = File("tabelle.html");
        const CliRun run = Cli(Html(c.Options, file));
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(Read(file), WindowBytes(c.Choice)) << *c.Options.begin();
    }
    // A stored favourite beyond the league's teams selects none.
    StoreFavourite(store, 0, 18);
    // League 0 has 18 teams, numbered 0 to 17, so 18 is past the last.
    ASSERT_EQ(Cli(Html({"--matchday", "2"}, File("x.html"))).ExitCode, 0);
    EXPECT_EQ(Read(File("x.html")), WindowBytes({0, 1, -1, true, true}));
}

TEST_P(FileCommandsTest, HtmlRefusesChoicesTheWindowDoesNotOffer) {
    LoadFixture();
    struct Case {
        std::initializer_list<const char*> Options;
        int ExitCode;
    };
    // Exit code 2 for options that cannot go together or a favourite out of range, 1 for a
    // matchday the loaded data lacks; no file is written either way.
    const Case cases[] = {
        {{"--matchday", "2", "--no-table", "--no-matchday"}, 2},
        {{"--matchday", "2", "--favourite", "18"}, 2},
        {{"--matchday", "2", "--favourite", "-2"}, 2},
        {{"--matchday", "4"}, 1}, // the fixture has matchdays 1 to 3
        {{"--matchday", "0"}, 1},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(Html(c.Options, File("x.html")));
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err;
        EXPECT_FALSE(QFile::exists(File("x.html")));
    }
    // An output path that is a folder fails at writing, with exit code 1.
    const CliRun intoFolder = Cli(Html({"--matchday", "2"}, files.path()));
    EXPECT_EQ(intoFolder.ExitCode, 1);
    EXPECT_NE(intoFolder.Err.find("cannot write"), std::string::npos);
}

TEST_P(FileCommandsTest, ExportAndImportRoundTrip) {
    LoadFixture();
    WriteSetting(store, ProxyAddressKey, "proxy.example");
    WriteSetting(store, ProxyPasswordKey, "geheim");
    const std::string cache = store.GetSettingValue(SectionData, LeagueCacheKey(0), "");
    // The password is read in its stored form, to compare that form after the import.
    const std::string password = store.GetSettingValue(SectionProxy, "Pass", "");

    const CliRun exported = Cli({QStringLiteral("export"), File("daten.rav")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    EXPECT_EQ(exported.Err, "RAV: Die Daten wurden erfolgreich exportiert.\n");

    // Changing the address and clearing the cache makes the import's restoring visible.
    WriteSetting(store, ProxyAddressKey, "other");
    store.SaveSettingValue(SectionData, LeagueCacheKey(0), "");
    const CliRun imported = Cli({QStringLiteral("import"), File("daten.rav")});
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    // The leagues without data were asked for at a server that is not there.
    EXPECT_NE(imported.Err.find("Konnte keine Verbindung zum Server herstellen."),
              std::string::npos);
    // Earlier stderr lines hold the connection errors; the last "RAV: " line must be the success
    // message.
    EXPECT_EQ(imported.Err.substr(imported.Err.rfind("RAV: ")),
              "RAV: Daten wurden erfolgreich importiert.\n");
    EXPECT_EQ(store.GetSettingValue(SectionData, LeagueCacheKey(0), ""), cache);
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Address", ""), "proxy.example");
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Pass", ""), password);
}

TEST_P(FileCommandsTest, ImportOfADamagedFileFailsAndStoresNothing) {
    {
        QFile file(File("kaputt.rav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nur ein Feld");
    }
    const CliRun run = Cli({QStringLiteral("import"), File("kaputt.rav")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "RAV: Importdatei konnte nicht geladen werden. Die Datei hat ein falsches "
                       "Format oder ist fehlerhaft.\n");
    // A failed import never creates the store file.
    EXPECT_FALSE(QFile::exists(store.FileName()));

    // Exporting into a folder that does not exist fails with code 1.
    const CliRun missingFolder = Cli({QStringLiteral("export"), File("fehlt/daten.rav")});
    EXPECT_EQ(missingFolder.ExitCode, 1);
    EXPECT_NE(missingFolder.Err.find("Der Zielpfad konnte nicht gefunden werden."),
              std::string::npos);
    // import without a file is a usage error.
    EXPECT_EQ(Cli({QStringLiteral("import")}).ExitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(Cli, FileCommandsTest,
                         ::testing::Values(Runner::Process, Runner::InProcess),
                         [](const ::testing::TestParamInfo<Runner>& run) {
                             return run.param == Runner::Process ? "Process" : "InProcess";
                         });

} // namespace
} // namespace rav
