/*
 * Checks how options pass between the settings store and ProgramSettings: ReadSettingsAtStartup
 * fills a fresh store's option keys and the variables with defaults, LoadOptions gathers stored
 * text into an OptionsState, and ApplySettings turns that state into variables and writes it back.
 * Each test opens its store under its own test::TempSettingsHome.
 */
#include "settings/options_settings.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"
#include "temp_settings.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

TEST(OptionsSettings, FreshStoreGivesTheDefaultsAndWritesTheOptionKeys) {
    test::TempSettingsHome home;
    SettingsStore store;
    ProgramSettings settings;
    // Both are set away from their defaults, so the checks below prove that ReadSettingsAtStartup
    // overwrote them.
    settings.StartDownload = false;
    settings.ServerTimeoutMs = 1;
    ReadSettingsAtStartup(store, settings);

    EXPECT_TRUE(settings.StartDownload);
    EXPECT_TRUE(settings.StartUpdateCheck);
    EXPECT_FALSE(settings.UseProxy);
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    EXPECT_EQ(settings.ClientOsCode, -1);
    EXPECT_TRUE(settings.ClientMac.empty());
    for (int revision : settings.DataRevision) {
        EXPECT_EQ(revision, -1);
    }
    // The option keys exist after the first run.
    const std::pair<int, const char*> written[] = {
        {SectionStart, "autodl"}, {SectionStart, "autoup"},  {SectionStart, "id"},
        {SectionProxy, "en"},     {SectionProxy, "Address"}, {SectionProxy, "Port"},
        {SectionProxy, "User"},   {SectionProxy, "Pass"},    {SectionServer, "Timeout"}};
    for (const auto& [section, key] : written) {
        EXPECT_NE(store.GetSettingValue(section, key, "<missing>"), "<missing>") << key;
    }
    EXPECT_EQ(store.GetSettingValue(SectionStart, "autodl", ""), "1");
    // Timeout is stored as a position, not in milliseconds: this stored 5 goes with the 30000 ms
    // above, and the next test reads 0 as 5000 ms.
    EXPECT_EQ(store.GetSettingValue(SectionServer, "Timeout", ""), "5");
    EXPECT_EQ(store.GetSettingValue(SectionStart, "id1", "<missing>"), "<missing>");
}

TEST(OptionsSettings, ReadsStoredValuesIntoTheVariables) {
    test::TempSettingsHome home;
    SettingsStore store;
    store.SaveSettingValue(SectionData, RevisionKey(2), "17");
    store.SaveSettingValue(SectionProxy, "en", "1");
    store.SaveSettingValue(SectionProxy, "Address", "proxy.local");
    store.SaveSettingValue(SectionProxy, "Port", "8080");
    WriteSetting(store, ProxyPasswordKey, "p\xE4ss");
    store.SaveSettingValue(SectionStart, "autoup", "0");
    store.SaveSettingValue(SectionServer, "Timeout", "0");
    WriteSetting(store, ClientMacKey, "0A-00-FF-01-02-03");
    WriteSetting(store, ClientOsCodeKey, "18");

    ProgramSettings settings;
    // LoadOptions only gathers stored text, with the password already unscrambled and the timeout
    // as a position; ApplySettings must follow to fill the variables.
    const OptionsState state = LoadOptions(store, settings);
    EXPECT_EQ(state.ProxyPassword, "p\xE4ss");
    EXPECT_EQ(state.TimeoutPosition, 0);
    ApplySettings(store, settings, state);

    EXPECT_EQ(settings.DataRevision[2], 17);
    EXPECT_EQ(settings.DataRevision[3], -1);
    EXPECT_TRUE(settings.UseProxy);
    EXPECT_EQ(settings.ProxyAddress, "proxy.local");
    EXPECT_EQ(settings.ProxyPort, 8080);
    EXPECT_EQ(settings.ProxyPassword, "p\xE4ss");
    EXPECT_FALSE(settings.StartUpdateCheck);
    EXPECT_EQ(settings.ServerTimeoutMs, 5000);
    EXPECT_EQ(settings.ClientMac, "0A-00-FF-01-02-03");
    EXPECT_EQ(settings.ClientOsCode, 18);
    // ApplySettings writes the password back as CryptText of the plain text.
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Pass", ""), CryptText("p\xE4ss"));
}

TEST(OptionsSettings, UnusableStoredValuesFallBackSafely) {
    test::TempSettingsHome home;
    SettingsStore store;
    store.SaveSettingValue(SectionData, RevisionKey(0), "abc");
    store.SaveSettingValue(SectionServer, "Timeout", "99");
    WriteSetting(store, ClientOsCodeKey, "x");
    ProgramSettings settings;
    settings.ProxyPort = 3128;
    OptionsState state = LoadOptions(store, settings);
    // Replaced between LoadOptions and ApplySettings with text that is no number.
    state.ProxyPort = "kein Port";
    ApplySettings(store, settings, state);

    // An unparsable revision or OS code falls back to -1, and the out-of-range timeout position 99
    // to 30000 ms.
    EXPECT_EQ(settings.DataRevision[0], -1);
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    EXPECT_EQ(settings.ClientOsCode, -1);
    EXPECT_EQ(settings.ProxyPort, 3128); // kept: the typed text is no port
    // The text is saved as given even though the variable kept its old port.
    EXPECT_EQ(store.GetSettingValue(SectionProxy, "Port", ""), "kein Port");
}

} // namespace
} // namespace rav
