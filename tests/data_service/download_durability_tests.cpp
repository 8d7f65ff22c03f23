// rav-cli download --all --force killed with SIGKILL at random moments while the real data
// server alternates between two versions of its data: after every kill the store still loads,
// and each league holds the cache text and revision of one version, never a mix.

#include "core/season_data.h"
#include "settings/settings_keys.h"
#include "support/cli_process.h"
#include "support/rav_server_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace rav {
namespace {

#if defined(RAV_SERVER_EXECUTABLE) && defined(RAV_CLI_EXECUTABLE)

constexpr int Kills = 200;

/// One league as stored: its cache text and its revision.
using StoredLeague = std::pair<std::string, std::string>;
using StoredSeason = std::array<StoredLeague, MaxLeagues>;

StoredSeason ReadSeason(const QString& configHome, bool* loads = nullptr) {
    const SettingsStore store(configHome + QStringLiteral("/RAV2021.ini"));
    if (loads != nullptr) {
        *loads = store.Opening().State == StoreFileState::Fine;
    }
    StoredSeason season;
    for (int league = 0; league < MaxLeagues; ++league) {
        season[static_cast<std::size_t>(league)] = {
            store.GetSettingValue(SectionData, LeagueCacheKey(league), ""),
            store.GetSettingValue(SectionData, RevisionKey(league), "-1")};
    }
    return season;
}

// The second version of the data: the first result of every league file changed.
void WriteChangedResults(const QString& dataDir) {
    const QDir season(dataDir + QStringLiteral("/season-2020-21"));
    for (const QString& name : season.entryList({QStringLiteral("league*.csv")})) {
        QFile file(season.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        const qsizetype firstRowEnd = text.indexOf('\n', text.indexOf('\n') + 1);
        ASSERT_GT(firstRowEnd, 0);
        text.insert(firstRowEnd, "1"); // away goals g become 10 g + 1
        file.resize(0);
        file.seek(0);
        file.write(text);
    }
}

class DownloadDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<test::RavServerProcess>(RAV_SOURCE_DATA_DIR);
        ASSERT_TRUE(server_->Running()) << server_->Log();
        const ServerAddress address = server_->Address();
        serverText_ = address.Host + ":" + std::to_string(address.Port);
        original_ = server_->DataDir() + QStringLiteral("-original");
        ASSERT_TRUE(CopyFolder(server_->DataDir() + QStringLiteral("/season-2020-21"), original_));
    }

    static bool CopyFolder(const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files)) {
            QFile::remove(to + QLatin1Char('/') + name);
            if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name)) {
                return false;
            }
        }
        return true;
    }

    /// Serves the original data (version 0) or the changed one (version 1).
    void Serve(int version) {
        ASSERT_TRUE(CopyFolder(original_, server_->DataDir() + QStringLiteral("/season-2020-21")));
        if (version == 1) {
            WriteChangedResults(server_->DataDir());
        }
        ASSERT_TRUE(server_->Reload()) << server_->Log();
    }

    test::CliRun Download(const QString& configHome) {
        return test::RunCli(QString::fromUtf8(RAV_CLI_EXECUTABLE), Arguments(),
                            test::CliEnvironment(configHome, serverText_));
    }

    static QStringList Arguments() {
        return {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--force")};
    }

    std::unique_ptr<test::RavServerProcess> server_;
    std::string serverText_;
    QString original_;
};

TEST_F(DownloadDurabilityTest, EveryKillLeavesEachLeagueWithOneVersionsTextAndRevision) {
    // What each version looks like when a download runs to its end, and how long that takes.
    std::array<StoredSeason, 2> complete;
    std::chrono::milliseconds fullRun{0};
    for (int version = 0; version < 2; ++version) {
        Serve(version);
        QTemporaryDir reference;
        const test::CliRun run = Download(reference.path());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        complete[static_cast<std::size_t>(version)] = ReadSeason(reference.path());
        fullRun = std::max(fullRun, run.Took);
    }
    ASSERT_NE(complete[0][0].second, complete[1][0].second);

    QTemporaryDir config;
    std::mt19937 random(20210522);
    std::uniform_int_distribution<long> moment(0, fullRun.count() * 1000);
    int killed = 0;
    for (int round = 0; round < Kills; ++round) {
        const int version = round % 2;
        Serve(version);
        const StoredSeason before = ReadSeason(config.path());
        killed += test::KillCliAfter(QString::fromUtf8(RAV_CLI_EXECUTABLE), Arguments(),
                                     test::CliEnvironment(config.path(), serverText_),
                                     std::chrono::microseconds(moment(random)))
                      ? 1
                      : 0;

        bool loads = false;
        const StoredSeason after = ReadSeason(config.path(), &loads);
        ASSERT_TRUE(loads) << "round " << round;
        for (std::size_t league = 0; league < after.size(); ++league) {
            const std::set<StoredLeague> allowed = {before[league], complete[version][league]};
            ASSERT_TRUE(allowed.contains(after[league]))
                << "round " << round << ", league " << league << ", revision "
                << after[league].second;
        }
    }
    EXPECT_GT(killed, Kills / 2);

    // And the store still works: a download to the end gives the served version exactly.
    const test::CliRun last = Download(config.path());
    EXPECT_EQ(last.ExitCode, 0) << last.Err;
    EXPECT_EQ(ReadSeason(config.path()), complete[(Kills - 1) % 2]);
}

#else

TEST(DownloadDurabilityTest, NeedsServerAndTool) {
    GTEST_SKIP() << "rav-server or rav-cli is not part of this build";
}

#endif

} // namespace
} // namespace rav
