/*
 * Tests the favourite-team position per league, kept in a SettingsStore backed by an ini file in a
 * fresh temporary directory. Covers the fav<league> keys, 0 when nothing is stored, -1 kept as it
 * is, and nullopt for text.
 */
#include "settings/settings_store.h"
#include "statistics/favourite_team.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rav {
namespace {

class FavouriteTeamTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so dir exists before file and store use its
    // path.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("RAV2021.ini"));
    SettingsStore store{file};
};

TEST_F(FavouriteTeamTest, StoresThePositionPerLeagueUnderHtmlFav) {
    SaveFavouritePosition(store, 0, 7);
    SaveFavouritePosition(store, 6, 12);
    EXPECT_EQ(ReadFavouritePosition(store, 0), 7);
    EXPECT_EQ(ReadFavouritePosition(store, 6), 12);
    EXPECT_EQ(store.GetSettingValue(SectionHtml, "fav0", ""), "7");
    EXPECT_EQ(store.GetSettingValue(SectionHtml, "fav6", ""), "12");
}

TEST_F(FavouriteTeamTest, ReadsWhatIsStoredEvenWhenItNamesNoTeam) {
    EXPECT_EQ(ReadFavouritePosition(store, 3), 0); // nothing stored
    store.SaveSettingValue(SectionHtml, "fav3", "-1");
    EXPECT_EQ(ReadFavouritePosition(store, 3), -1);
    store.SaveSettingValue(SectionHtml, "fav3", "zwei");
    EXPECT_EQ(ReadFavouritePosition(store, 3), std::nullopt);
}

} // namespace
} // namespace rav
