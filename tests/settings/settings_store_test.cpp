/*
 * Exercises SettingsStore against real files: values of any bytes come back exactly, one store
 * sees another's writes, failed saves are counted and written by the next good save, unchanged
 * saves leave the file alone, batches hold their saves until they end, unusable files are put
 * aside under a .damaged name, and stale lock files do not delay saves. Whether a save rewrote the
 * file is told by comparing inodes from FileIdentity.
 */
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/text_scrambling.h"
#include "temp_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace rav {
namespace {

TEST(SettingsStore, SectionNamesByNumber) {
    EXPECT_EQ(SettingsSectionName(0), "HTML");
    EXPECT_EQ(SettingsSectionName(1), "Start");
    EXPECT_EQ(SettingsSectionName(2), "Data");
    EXPECT_EQ(SettingsSectionName(3), "Proxy");
    EXPECT_EQ(SettingsSectionName(4), "Server");
    // A number past the last section gives an empty name rather than failing.
    EXPECT_EQ(SettingsSectionName(5), "");
}

TEST(SettingsStore, MissingKeysGiveTheCallersDefault) {
    test::TempSettingsHome home;
    SettingsStore store;
    // Nothing is stored yet, so each read returns the default carried by its key, and
    // GetSettingValue the default it is passed.
    EXPECT_EQ(ReadSetting(store, AutoDownloadKey), "1");
    EXPECT_EQ(ReadSetting(store, UseProxyKey), "0");
    EXPECT_EQ(ReadSetting(store, ServerTimeoutKey), "5");
    EXPECT_EQ(store.GetSettingValue(SectionData, RevisionKey(3), RevisionDefault), "-1");
    // These pin the exact key text the builders make for the numbers 0 and 7.
    EXPECT_EQ(LeagueCacheKey(0), "200");
    EXPECT_EQ(RevisionKey(0), "20u0");
    EXPECT_EQ(FavouriteKey(7), "fav7");
}

TEST(SettingsStore, EveryByteValueComesBackExactly) {
    test::TempSettingsHome home;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // Includes texts that look like QSettings typed values, comments, section headers and line
    // breaks, and the empty string, which must read back as empty rather than as the "default"
    // passed below.
    const std::string values[] = {
        all,
        CryptText(all),
        std::string(3, '\0'),
        " leading and trailing ",
        "@Invalid()",
        "@ByteArray(x)",
        "a,b;c=d",
        "\"quoted\"",
        "back\\slash",
        "\r\n",
        "",
        "#comment",
        "[Data]",
    };
    {
        // Written in a scope of their own, so this store is gone before the reopened one reads.
        SettingsStore store;
        int n = 0;
        for (const std::string& v : values) {
            store.SaveSettingValue(SectionData, "k" + std::to_string(n++), v);
        }
    }
    SettingsStore reopened; // a fresh reader sees what is on disk
    int n = 0;
    for (const std::string& v : values) {
        EXPECT_EQ(reopened.GetSettingValue(SectionData, "k" + std::to_string(n++), "default"), v)
            << "value " << n - 1;
    }
}

TEST(SettingsStore, ASecondStoreSeesWritesAtOnce) {
    test::TempSettingsHome home;
    SettingsStore program;
    SettingsStore tool;
    EXPECT_EQ(program.GetSettingValue(SectionStart, "liga", "none"), "none");
    tool.SaveSettingValue(SectionStart, "liga", "3");
    // program read this key before tool wrote it, yet now sees the new value, so its earlier read
    // is not served from a stale copy.
    EXPECT_EQ(program.GetSettingValue(SectionStart, "liga", "none"), "3");
    // Without a path the store's file lies under the test home and exists once a value is saved.
    EXPECT_TRUE(program.FileName().startsWith(home.Path()));
    EXPECT_TRUE(QFile::exists(program.FileName()));
}

TEST(SettingsStore, ScrambledKeysAreStoredScrambled) {
    test::TempSettingsHome home;
    SettingsStore store;
    WriteSetting(store, ProxyPasswordKey, "geheim");
    // GetSettingValue gives the raw stored text, CryptText of the password, while ReadSetting with
    // ProxyPasswordKey gives it back plain; the proxy user is stored plain.
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Pass", ""), CryptText("geheim"));
    EXPECT_EQ(ReadSetting(store, ProxyPasswordKey), "geheim");
    WriteSetting(store, ProxyUserKey, "anna");
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "User", ""), "anna");
}

// A directory where the file should be: neither readable as a store nor replaceable, even
// for root, who may write read-only files.
void BlockFile(const QString& path) {
    // Removing the file first leaves the path free for the directory.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
}

TEST(SettingsStore, FailedSavesAreReportedAndCaughtUpLater) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(file);
    EXPECT_TRUE(store.SaveSettingValue(SectionStart, "liga", "3"));
    EXPECT_EQ(store.FailedSaves(), 0);

    BlockFile(file);
    EXPECT_FALSE(store.SaveSettingValue(SectionStart, "liga", "4"));
    EXPECT_FALSE(store.SaveSettingValues({{SectionData, "200", "x"}, {SectionData, "20u0", "7"}}));
    // Counted per failed call: the two-value SaveSettingValues counts once, giving 2.
    EXPECT_EQ(store.FailedSaves(), 2);
    // A failed save still changes what this store reads.
    EXPECT_EQ(store.GetSettingValue(SectionStart, "liga", ""), "4"); // still what was set

    ASSERT_TRUE(QDir(file).removeRecursively());
    // The next save that succeeds also writes the values whose saves failed, as the reopened store
    // shows.
    EXPECT_TRUE(store.SaveSettingValue(SectionStart, "autodl", "0"));
    const SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetSettingValue(SectionStart, "liga", ""), "4");
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "20u0", ""), "7");
    EXPECT_EQ(reopened.GetSettingValue(SectionStart, "autodl", ""), "0");
}

// Every save puts a new file in place, so the file's identity tells whether it was written.
ino_t FileIdentity(const QString& file) {
    struct stat status {};
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino : 0;
}

// One case: values saved over a file already holding liga=3 and 200=abc, and whether that save
// should replace the file.
struct UnchangedSaveCase {
    const char* Name;
    std::vector<SettingValue> Saved;
    bool Writes;
};

// Start-up saves the options back every time; a save that changes nothing must not cost a
// rewrite of the whole file, and one that changes anything must still reach it.
TEST(SettingsStore, OnlyASaveThatChangesSomethingWritesTheFile) {
    // A key missing from the file counts as a change even with an empty value, and saving no
    // values writes nothing yet reports success.
    const std::vector<UnchangedSaveCase> cases = {
        {"the same values", {{SectionStart, "liga", "3"}, {SectionData, "200", "abc"}}, false},
        {"one value differs", {{SectionStart, "liga", "3"}, {SectionData, "200", "abd"}}, true},
        {"a new key", {{SectionStart, "liga", "3"}, {SectionStart, "autoup", "1"}}, true},
        {"an empty value for a missing key", {{SectionProxy, "Address", ""}}, true},
        {"nothing", {}, false},
    };
    for (const UnchangedSaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.ini"));
        SettingsStore store(file);
        ASSERT_TRUE(
            store.SaveSettingValues({{SectionStart, "liga", "3"}, {SectionData, "200", "abc"}}));
        const ino_t before = FileIdentity(file);

        EXPECT_TRUE(store.SaveSettingValues(c.Saved));
        // A different inode means the file was replaced, that is, written.
        EXPECT_EQ(FileIdentity(file) != before, c.Writes);
        const SettingsStore reopened(file);
        for (const SettingValue& value : c.Saved) {
            EXPECT_EQ(reopened.GetSettingValue(value.Section, value.Key, "none"), value.Value);
        }
    }
}

TEST(SettingsStore, AValueAnotherProcessChangedIsWrittenBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore program(file);
    SettingsStore tool(file);
    ASSERT_TRUE(program.SaveSettingValue(SectionStart, "liga", "3"));
    ASSERT_TRUE(tool.SaveSettingValue(SectionStart, "liga", "5"));
    // program last wrote 3 itself, but the file now holds tool's 5, so this save must not be
    // skipped as unchanged.
    EXPECT_TRUE(program.SaveSettingValue(SectionStart, "liga", "3"));
    EXPECT_EQ(SettingsStore(file).GetSettingValue(SectionStart, "liga", ""), "3");
}

TEST(SettingsStore, ABatchWritesItsSavesTogetherAtItsEnd) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(file);
    ASSERT_TRUE(store.SaveSettingValue(SectionData, "200", "old"));
    const ino_t before = FileIdentity(file);
    {
        SettingsStore::Batch outer(store);
        EXPECT_TRUE(
            store.SaveSettingValues({{SectionData, "200", "new"}, {SectionData, "20u0", "7"}}));
        {
            SettingsStore::Batch inner(store);
            EXPECT_TRUE(store.SaveSettingValue(SectionData, "201", "second"));
            // Finishing the inner batch writes nothing while the outer one is open, as the inode
            // check below confirms.
            EXPECT_TRUE(inner.Finish());
        }
        EXPECT_TRUE(store.SaveSettingValue(SectionData, "20u0", "8"));

        // This store reads what it holds; the file has none of it yet.
        EXPECT_EQ(store.GetSettingValue(SectionData, "200", ""), "new");
        EXPECT_EQ(store.GetSettingValue(SectionData, "20u0", ""), "8");
        EXPECT_EQ(store.GetSettingValue(SectionData, "201", ""), "second");
        EXPECT_EQ(FileIdentity(file), before);
        // Another store reading the file still sees the value from before the batch.
        EXPECT_EQ(SettingsStore(file).GetSettingValue(SectionData, "200", ""), "old");
        // Only the outermost Finish writes, and the file then holds the latest value of each key,
        // 8 rather than 7 for 20u0.
        EXPECT_TRUE(outer.Finish());
    }
    const SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "200", ""), "new");
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "20u0", ""), "8");
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "201", ""), "second");
}

TEST(SettingsStore, ABatchLeftWithoutFinishingStillWrites) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(file);
    {
        const SettingsStore::Batch batch(store);
        store.SaveSettingValue(SectionStart, "liga", "4");
    }
    // Leaving the scope ended the batch, and its pending save was written then.
    EXPECT_EQ(SettingsStore(file).GetSettingValue(SectionStart, "liga", ""), "4");
}

TEST(SettingsStore, ABatchThatCannotBeWrittenIsReportedAndCaughtUpLater) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(file);
    ASSERT_TRUE(store.SaveSettingValue(SectionStart, "liga", "3"));
    BlockFile(file);
    {
        SettingsStore::Batch batch(store);
        store.SaveSettingValues({{SectionData, "200", "x"}, {SectionData, "20u0", "7"}});
        // Finish reports the failed write.
        EXPECT_FALSE(batch.Finish());
    }
    // The whole batch counts as one failed save, though it held two values.
    EXPECT_EQ(store.FailedSaves(), 1);
    EXPECT_EQ(store.GetSettingValue(SectionData, "20u0", ""), "7");

    ASSERT_TRUE(QDir(file).removeRecursively());
    // As with single saves, the next successful save also writes the batch's values.
    EXPECT_TRUE(store.SaveSettingValue(SectionStart, "autodl", "0"));
    const SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "200", ""), "x");
    EXPECT_EQ(reopened.GetSettingValue(SectionData, "20u0", ""), "7");
}

// One way to prepare the store file before opening, and the state the store must report for it.
struct OpeningCase {
    const char* Name;
    std::function<void(const QString& file)> Prepare;
    StoreFileState State;
};

void WriteBytes(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    // A failing ASSERT_TRUE in this void helper returns from the helper only, not from the calling
    // test.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// An unusable file is put aside unchanged, and the store opened in its place works.
TEST(SettingsStore, UnusableFilesAreKeptAsideAndTheStoreStillWorks) {
    // good is 31 bytes: left(30) drops only the final line break and left(19) ends inside "[Da",
    // yet both count as damaged.
    const QByteArray good = "[Start]\nliga=3\n\n[Data]\n200=abc\n";
    // Fixed, repeatable bytes that form no usable store file.
    QByteArray garbage;
    for (int i = 0; i < 3000; ++i) {
        garbage += static_cast<char>((i * 7919) % 256);
    }
    const std::vector<OpeningCase> cases = {
        {"missing", [](const QString&) {}, StoreFileState::Fine},
        {"sound", [&](const QString& f) { WriteBytes(f, good); }, StoreFileState::Fine},
        {"cut short", [&](const QString& f) { WriteBytes(f, good.left(30)); },
         StoreFileState::Damaged},
        {"cut in a section name", [&](const QString& f) { WriteBytes(f, good.left(19)); },
         StoreFileState::Damaged},
        {"empty", [](const QString& f) { WriteBytes(f, {}); }, StoreFileState::Damaged},
        {"garbage", [&](const QString& f) { WriteBytes(f, garbage); }, StoreFileState::Damaged},
        {"not a file", [](const QString& f) { BlockFile(f); }, StoreFileState::Unreadable},
    };
    // The program makes the check on a thread of its own while Qt comes up, then opens.
    for (const bool checkedAhead : {false, true})
        for (const OpeningCase& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(checkedAhead ? "checked on another thread" : "checked when opened");
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("RAV2021.ini"));
            c.Prepare(file);
            // Taken before opening, since an unusable file is moved away when the store opens.
            const QFileInfo before(file);
            QByteArray original;
            if (before.isFile()) {
                QFile in(file);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                original = in.readAll();
            }

            // Either RescueStoreFile runs first on a separate thread and its result goes to the
            // constructor, or the constructor makes the check itself; both must end the same.
            const auto opened =
                checkedAhead
                    ? std::make_unique<SettingsStore>(
                          file, std::async(std::launch::async, RescueStoreFile, file).get())
                    : std::make_unique<SettingsStore>(file);
            SettingsStore& store = *opened;
            EXPECT_EQ(store.Opening().State, c.State);
            if (c.Name == std::string_view("sound")) {
                EXPECT_EQ(store.GetSettingValue(SectionStart, "liga", ""), "3");
            }
            if (c.State == StoreFileState::Fine) {
                EXPECT_TRUE(store.Opening().KeptAs.isEmpty());
            } else {
                // The unusable file keeps its bytes under the name with .damaged appended; a
                // directory in the way is moved there as a directory.
                EXPECT_EQ(store.Opening().KeptAs, file + QStringLiteral(".damaged"));
                QFile kept(store.Opening().KeptAs);
                if (before.isFile()) {
                    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                    EXPECT_EQ(kept.readAll(), original);
                } else {
                    EXPECT_TRUE(QFileInfo(kept).isDir());
                }
            }
            // After the rescue a save creates a working file at the original path.
            EXPECT_TRUE(store.SaveSettingValue(SectionStart, "autoup", "0"));
            EXPECT_EQ(SettingsStore(file).GetSettingValue(SectionStart, "autoup", ""), "0");
        }
}

TEST(SettingsStore, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RAV2021.ini"));
    WriteBytes(file, "first");
    const SettingsStore first(file);
    QFile::remove(file);
    WriteBytes(file, "second");
    const SettingsStore second(file);
    // The first kept file is not overwritten: the second damaged file takes the name with .1
    // added.
    EXPECT_EQ(first.Opening().KeptAs, file + QStringLiteral(".damaged"));
    EXPECT_EQ(second.Opening().KeptAs, file + QStringLiteral(".damaged.1"));
}

// A process killed while taking the store's lock leaves the lock file behind, empty or with
// its own id; the next one must not wait for it (QLockFile alone waits half a minute for an
// empty one).
TEST(SettingsStore, LocksLeftByDeadProcessesDoNotHoldSaves) {
    // What a crashed taker could leave: an empty lock, a process id labelled dead with this
    // machine's host name, or text with no number.
    const std::vector<std::pair<const char*, QByteArray>> locks = {
        {"empty", {}},
        {"with a dead process id",
         "999999\nrav-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"with no number", "xyz\n"},
    };
    for (const bool old : {true, false}) {
        for (const auto& [name, content] : locks) {
            SCOPED_TRACE(std::string(name) + (old ? ", old" : ", fresh"));
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("RAV2021.ini"));
            QFile lock(file + QStringLiteral(".lock"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(content);
            if (old) {
                // Dated 60 seconds back; a fresh lock keeps the current time, so the store cannot
                // rely on the lock's age to take it.
                lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime);
            }
            lock.close();

            const auto start = std::chrono::steady_clock::now();
            SettingsStore store(file);
            EXPECT_TRUE(store.SaveSettingValue(SectionStart, "liga", "1"));
            // Far below the half minute QLockFile can wait, so waiting on the stale lock would
            // fail this.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        }
    }
}

} // namespace
} // namespace rav
