#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/text_scrambling.h"
#include "temp_settings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rav {
namespace {

TEST(SettingsStore, SectionNamesByNumber) {
    EXPECT_EQ(SettingsSectionName(0), "HTML");
    EXPECT_EQ(SettingsSectionName(1), "Start");
    EXPECT_EQ(SettingsSectionName(2), "Data");
    EXPECT_EQ(SettingsSectionName(3), "Proxy");
    EXPECT_EQ(SettingsSectionName(4), "Server");
    EXPECT_EQ(SettingsSectionName(5), "");
}

TEST(SettingsStore, MissingKeysGiveTheCallersDefault) {
    test::TempSettingsHome home;
    SettingsStore store;
    EXPECT_EQ(ReadSetting(store, AutoDownloadKey), "1");
    EXPECT_EQ(ReadSetting(store, UseProxyKey), "0");
    EXPECT_EQ(ReadSetting(store, ServerTimeoutKey), "5");
    EXPECT_EQ(store.GetSettingValue(SectionData, RevisionKey(3), RevisionDefault), "-1");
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
    EXPECT_EQ(program.GetSettingValue(SectionStart, "liga", "none"), "3");
    EXPECT_TRUE(program.FileName().startsWith(home.Path()));
    EXPECT_TRUE(QFile::exists(program.FileName()));
}

TEST(SettingsStore, ScrambledKeysAreStoredScrambled) {
    test::TempSettingsHome home;
    SettingsStore store;
    WriteSetting(store, ProxyPasswordKey, "geheim");
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Pass", ""), CryptText("geheim"));
    EXPECT_EQ(ReadSetting(store, ProxyPasswordKey), "geheim");
    WriteSetting(store, ProxyUserKey, "anna");
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "User", ""), "anna");
}

} // namespace
} // namespace rav
