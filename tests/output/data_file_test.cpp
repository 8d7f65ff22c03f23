// The data file: what an export holds, that an import restores the store byte for byte, that
// a damaged file changes nothing, and the path checks the window relies on.

#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "output/data_file.h"
#include "print_fixture.h"
#include "settings/qt_ansi.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rav {
namespace {

// The separator between the fields of a data file.
const std::string Sep(ExportSeparator);

struct RecordedMessage {
    MessageIcon Icon;
    std::string Text;
};

// Records icon and text of each message; the third argument is ignored.
class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(MessageIcon icon, std::string_view text, std::string_view) override {
        Shown.push_back({icon, std::string(text)});
    }
    std::vector<RecordedMessage> Shown;
};

// A data server that is never reached; it remembers which paths were asked for.
class UnreachableServer final : public HttpClient {
public:
    // Port 1 on loopback. HttpGet is overridden, so no connection is tried: each call only records
    // the path and fails with NoConnection.
    explicit UnreachableServer(const ProgramSettings& settings)
        : HttpClient(settings, ServerAddress{"127.0.0.1", 1}) {}
    HttpReply HttpGet(std::string_view path, bool) override {
        Requested.emplace_back(path);
        return HttpReply{HttpFailure::NoConnection, 0, {}};
    }
    std::vector<std::string> Requested;
};

// Turns UTF-8 literals into the ANSI form that stored values and message texts are compared in.
std::string Ansi(const char* utf8) {
    return AnsiFromUtf8(utf8);
}

class DataFileTest : public ::testing::Test {
protected:
    // The initializers rely on declaration order: the store file lies inside dir, and loader takes
    // the server, status and loaderMessages, all declared before it.
    DataFileTest()
        : store(dir.filePath(QStringLiteral("RAV2021.ini")))
        , server(settings)
        , loader(season, store, settings, server, status, loaderMessages) {}

    std::string Path(const char* name) const {
        return ToAnsi(dir.filePath(QString::fromUtf8(name)));
    }

    std::string ReadFile(const std::string& path) const {
        QFile file(ToQString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    void WriteFile(const std::string& path, const std::string& bytes) const {
        QFile file(ToQString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Each import gets a fresh target whose update callback counts calls, so tests can check how
    // often the window would have been refreshed.
    bool Import(const std::string& path) {
        DataFileImport target{store, settings, loader, messages, [this] { ++updates; }};
        return ImportDataFile(path, target);
    }

    std::string Stored(int section, std::string_view key) const {
        // The default "<absent>" tells a missing key apart from an empty one.
        return store.GetSettingValue(section, key, "<absent>");
    }

    // Every field 8-14 and the cache of league 0 as the store holds them.
    std::vector<std::string> StoredFields() const {
        // Nine values in a fixed order; index 6 is the proxy port, which the round-trip test
        // adjusts.
        return {Stored(SectionData, "200"),     Stored(SectionData, "207"),
                Stored(SectionStart, "autodl"), Stored(SectionStart, "autoup"),
                Stored(SectionProxy, "en"),     Stored(SectionProxy, "Address"),
                Stored(SectionProxy, "Port"),   Stored(SectionProxy, "User"),
                Stored(SectionProxy, "Pass")};
    }

    QTemporaryDir dir;
    SettingsStore store;
    ProgramSettings settings;
    SeasonData season;
    UnreachableServer server;
    NullStatusProgress status;
    RecordingMessages loaderMessages;
    LeagueLoader loader;
    RecordingMessages messages;
    int updates = 0;
};

TEST_F(DataFileTest, FreshInstallationExportsEmptySeasonsAndSwitchedOffSettings) {
    const std::string path = Path("daten.rav");
    ASSERT_TRUE(ExportDataFile(store, path, messages));
    // 15 fields joined by 14 separators, with no trailing one. On a fresh store fields 0 to 7 are
    // empty; fields 8, 9, 10 and 12 read "0"; fields 11, 13 and 14 are empty.
    EXPECT_EQ(ReadFile(path), Sep + Sep + Sep + Sep + Sep + Sep + Sep + Sep + "0" + Sep + "0" +
                                  Sep + "0" + Sep + Sep + "0" + Sep + Sep);
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Icon, MessageIcon::Information);
    EXPECT_EQ(messages.Shown[0].Text, "Die Daten wurden erfolgreich exportiert.");
}

TEST_F(DataFileTest, ImportRestoresWhatWasExportedByteForByte) {
    SaveLeagueCache(store, test::PrintSeason(), 0);
    // Scrambled values may hold any byte, the separator's own characters included.
    const std::string oddBytes = std::string("\x01\r\n|;\xff\x80 OB\\(", 12);
    store.SaveSettingValue(SectionData, "207", oddBytes);
    WriteSetting(store, AutoDownloadKey, "1");
    WriteSetting(store, AutoUpdateKey, "0");
    WriteSetting(store, UseProxyKey, "1");
    WriteSetting(store, ProxyAddressKey, "proxy.example");
    WriteSetting(store, ProxyPortKey, "");
    WriteSetting(store, ProxyUserKey, Ansi("jörg"));
    WriteSetting(store, ProxyPasswordKey, Ansi("geheim§"));
    // Snapshot of the store before the export, compared after the import.
    std::vector<std::string> exported = StoredFields();
    const std::string path = Path("daten.rav");
    ASSERT_TRUE(ExportDataFile(store, path, messages));

    // Every exported value is overwritten, so only the import can bring them back.
    SaveLeagueCache(store, SeasonData{}, 0);
    store.SaveSettingValue(SectionData, "207", "x");
    for (const SettingKey& key : {AutoDownloadKey, AutoUpdateKey, UseProxyKey, ProxyAddressKey,
                                  ProxyPortKey, ProxyUserKey, ProxyPasswordKey}) {
        WriteSetting(store, key, "9");
    }
    ASSERT_TRUE(Import(path));

    // An empty port field is stored back as "0".
    exported[6] = "0"; // the empty port comes back as a number
    EXPECT_EQ(StoredFields(), exported);
    // The import updates the program settings in memory too, not only the store.
    EXPECT_TRUE(settings.StartDownload);
    EXPECT_FALSE(settings.StartUpdateCheck);
    EXPECT_TRUE(settings.UseProxy);
    EXPECT_EQ(settings.ProxyAddress, "proxy.example");
    EXPECT_EQ(settings.ProxyPort, 0);
    EXPECT_EQ(settings.ProxyUser, Ansi("jörg"));
    EXPECT_EQ(settings.ProxyPassword, Ansi("geheim§"));
    // League 0 came from the imported cache; the others hold nothing and were asked for.
    EXPECT_EQ(season.MatchAt(0, 2, 0).HomeGoals, 10);
    EXPECT_EQ(server.Requested.size(), 7u);
    EXPECT_NE(server.Requested.front().find("?l=2&ui=-1"), std::string::npos);
    // One refresh after a successful import.
    EXPECT_EQ(updates, 1);
    ASSERT_FALSE(messages.Shown.empty());
    EXPECT_EQ(messages.Shown.back().Icon, MessageIcon::Information);
    EXPECT_EQ(messages.Shown.back().Text, "Daten wurden erfolgreich importiert.");
}

TEST_F(DataFileTest, AcceptsTheOtherSpellingOfTheSeparator) {
    const std::string alt(AlternateExportSeparator);
    const std::string path = Path("alt.rav");
    // Fifteen fields in the alternate spelling: field 0 lands in key "200", field 12 in the proxy
    // port and field 14 in the password.
    WriteFile(path, "a" + alt + alt + alt + alt + alt + alt + alt + alt + "1" + alt + "1" + alt +
                        "0" + alt + "host" + alt + "8080" + alt + "user" + alt + "pw");
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(Stored(SectionData, "200"), "a");
    EXPECT_EQ(Stored(SectionProxy, "Port"), "8080");
    EXPECT_EQ(Stored(SectionProxy, "Pass"), "pw");
    EXPECT_EQ(settings.ProxyPort, 8080);
}

TEST_F(DataFileTest, ADamagedFileChangesNothing) {
    // The eight empty fields 0 to 7.
    const std::string eight = Sep + Sep + Sep + Sep + Sep + Sep + Sep + Sep;
    const std::string alt(AlternateExportSeparator);
    struct Case {
        const char* Name;
        std::string Content;
    };
    // Each damaged file is refused as a whole. "Too few" has 13 separators and "too many" 15
    // instead of 14, and 70000 lies above 65535, the largest port.
    const Case cases[] = {
        {"empty file", ""},
        {"one separator too few", Sep + Sep + Sep + Sep + Sep + Sep + Sep + "1" + Sep + "1" + Sep +
                                      "0" + Sep + Sep + "0" + Sep + Sep},
        {"one separator too many",
         eight + "1" + Sep + "1" + Sep + "0" + Sep + Sep + "0" + Sep + Sep + Sep},
        {"spellings mixed", Sep + Sep + Sep + Sep + alt + alt + alt + alt + "1" + Sep + "1" + Sep +
                                "0" + Sep + Sep + "0" + Sep + Sep},
        {"field 8 not a number",
         eight + "ja" + Sep + "1" + Sep + "0" + Sep + Sep + "0" + Sep + Sep},
        {"field 10 empty", eight + "1" + Sep + "1" + Sep + "" + Sep + Sep + "0" + Sep + Sep},
        {"port not a number", eight + "1" + Sep + "1" + Sep + "0" + Sep + Sep + "80a" + Sep + Sep},
        {"port out of range",
         eight + "1" + Sep + "1" + Sep + "0" + Sep + Sep + "70000" + Sep + Sep},
    };
    // A known address, so any write by a refused import would show in the snapshot.
    WriteSetting(store, ProxyAddressKey, "before");
    const std::vector<std::string> before = StoredFields();
    const ProgramSettings variablesBefore = settings;
    for (const Case& c : cases) {
        messages.Shown.clear();
        const std::string path = Path("bad.rav");
        WriteFile(path, c.Content);
        EXPECT_FALSE(Import(path)) << c.Name;
        ASSERT_EQ(messages.Shown.size(), 1u) << c.Name;
        EXPECT_EQ(messages.Shown[0].Icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages.Shown[0].Text,
                  "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches Format "
                  "oder ist fehlerhaft.");
        // The store must be unchanged after every refused file.
        EXPECT_EQ(StoredFields(), before) << c.Name;
    }
    EXPECT_EQ(settings.ProxyAddress, variablesBefore.ProxyAddress);
    EXPECT_EQ(settings.StartDownload, variablesBefore.StartDownload);
    // No refresh and no request to the server for any damaged file.
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(server.Requested.empty());
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedIsReported) {
    // A missing file and a folder both fail to open and give the same message.
    for (const std::string& path : {Path("missing.rav"), ToAnsi(dir.path())}) {
        messages.Shown.clear();
        EXPECT_FALSE(Import(path));
        ASSERT_EQ(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages.Shown[0].Text,
                  Ansi("Importdatei konnte nicht geöffnet werden. Bitte überprüfen Sie Ihre "
                       "Eingabe."));
    }
    EXPECT_EQ(updates, 0);
}

TEST_F(DataFileTest, RefusesToExportAFieldHoldingTheSeparator) {
    WriteSetting(store, ProxyUserKey, "a" + Sep + "b");
    const std::string path = Path("daten.rav");
    EXPECT_FALSE(ExportDataFile(store, path, messages));
    // The refused export leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(ToQString(path)));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Icon, MessageIcon::Exclamation);
}

TEST_F(DataFileTest, ExportReplacesALongerFileAndReportsAMissingFolder) {
    const std::string path = Path("daten.rav");
    // A 5000-byte file at the target; after the export the file holds exactly the export text,
    // with nothing left over from the old content.
    WriteFile(path, std::string(5000, 'x'));
    ASSERT_TRUE(ExportDataFile(store, path, messages));
    EXPECT_EQ(ReadFile(path), DataFileText(store));
    // No temporary file is left beside it.
    EXPECT_EQ(
        QDir(dir.path()).entryList({QStringLiteral("daten.rav*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("daten.rav")});

    messages.Shown.clear();
    // A target in a missing folder gives the message about a missing path.
    EXPECT_FALSE(ExportDataFile(store, Path("fehlt/daten.rav"), messages));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, Ansi("Der Zielpfad konnte nicht gefunden werden. Bitte "
                                           "überprüfen Sie Ihre Eingabe."));
    // The folder check passes, but a folder of the file's name cannot be replaced.
    messages.Shown.clear();
    QDir(dir.path()).mkdir(QStringLiteral("ordner"));
    // A folder at the target path makes the export fail, and the folder is left as it was.
    EXPECT_FALSE(ExportDataFile(store, Path("ordner"), messages));
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Icon, MessageIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(ToQString(Path("ordner"))).isDir());
}

TEST_F(DataFileTest, PathChecks) {
    struct Directory {
        const char* Path;
        const char* Directory;
    };
    for (const Directory& c :
         {Directory{"/home/jo/daten.rav", "/home/jo/"}, Directory{"/daten.rav", "/"},
          Directory{"daten.rav", "daten.rav"}, Directory{"ab", "ab/"}, Directory{"", "/"}}) {
        // The cases cover a nested path, a file in the root, names without a slash and the empty
        // path.
        EXPECT_EQ(DirectoryOfPath(c.Path), c.Directory) << c.Path;
    }

    const std::string folder = ToAnsi(dir.path());
    EXPECT_TRUE(IsDirectoryWritable(folder));
    // Spaces around the path and a trailing slash are accepted.
    EXPECT_TRUE(IsDirectoryWritable("  " + folder + "/  "));
    EXPECT_FALSE(IsDirectoryWritable(folder + "/fehlt"));
    // The writability probe leaves no test.tmp of its own behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("test.tmp"))));
    // A file of the probe's name is the user's: it stays as it was.
    WriteFile(Path("test.tmp"), "mine");
    // A test.tmp that was already there keeps its content.
    EXPECT_TRUE(IsDirectoryWritable(folder));
    EXPECT_EQ(ReadFile(Path("test.tmp")), "mine");

    EXPECT_TRUE(FileExists(Path("test.tmp")));
    // FileExists is false for a folder, a missing file and the empty path.
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(Path("fehlt.rav")));
    EXPECT_FALSE(FileExists(""));

    // Creates every missing level of a nested path in one call.
    EXPECT_TRUE(CreateDirectoryPath(Path("a/b/c/")));
    EXPECT_TRUE(IsDirectoryWritable(Path("a/b/c/")));
}

} // namespace
} // namespace rav
