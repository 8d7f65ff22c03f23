/*
 * Moves the options between the settings store and the program-wide variables. LoadOptions reads
 * the stored keys into an OptionsState and sets revisions, identity and time-out. ApplySettings
 * saves the option keys in one SaveSettingValues call, then copies the state into the variables
 * through ApplyOptionsToVariables. Start-up chains the two.
 */
#include "options_settings.h"

#include "core/number_text.h"
#include "settings_keys.h"

#include <cstdint>

namespace rav {
namespace {

// Only a stored 1 ticks the box; "0", an empty value or any other number reads as unticked.
bool CheckBoxValue(const SettingsStore& store, const SettingKey& key) {
    return ParseInteger(ReadSetting(store, key)) == 1;
}

std::string_view CheckBoxText(bool ticked) {
    return ticked ? "1" : "0";
}

// A stored position outside the list (or no number at all) falls back to the default entry.
int TimeoutPosition(const SettingsStore& store) {
    const auto position = ParseInteger(ReadSetting(store, ServerTimeoutKey));
    // A stored "12" is past the last position 11, so the key's default "5" is used, which
    // TimeoutSecondsAt turns into 30 seconds.
    if (!position || *position < 0 || *position >= TimeoutChoices) {
        return *ParseInteger(ServerTimeoutKey.Default);
    }
    return *position;
}

} // namespace

OptionsState LoadOptions(const SettingsStore& store, ProgramSettings& settings) {
    // One entry per league index 0..MaxLeagues-1, read raw from the Data section; a missing or
    // non-numeric revision becomes -1.
    for (int league = 0; league < MaxLeagues; ++league) {
        const auto revision =
            ParseInteger(store.GetSettingValue(SectionData, RevisionKey(league), RevisionDefault));
        settings.DataRevision[static_cast<std::size_t>(league)] = revision.value_or(-1);
    }

    OptionsState state;
    state.UseProxy = CheckBoxValue(store, UseProxyKey);
    state.AutoDownload = CheckBoxValue(store, AutoDownloadKey);
    state.AutoUpdate = CheckBoxValue(store, AutoUpdateKey);
    state.ProxyAddress = ReadSetting(store, ProxyAddressKey);
    state.ProxyPort = ReadSetting(store, ProxyPortKey);
    state.ProxyUser = ReadSetting(store, ProxyUserKey);
    state.ProxyPassword = ReadSetting(store, ProxyPasswordKey);
    state.TimeoutPosition = TimeoutPosition(store);

    settings.ClientMac = ReadSetting(store, ClientMacKey);
    settings.ClientComputerName = ReadSetting(store, ClientComputerNameKey);
    settings.ServerTimeoutMs = TimeoutSecondsAt(state.TimeoutPosition) * 1000;

    // An unreadable code counts as missing, so start-up determines it anew.
    const auto osCode = ParseInteger(ReadSetting(store, ClientOsCodeKey));
    // A value beyond the int16 range, such as 40000, is treated like an unreadable one and gives
    // -1.
    settings.ClientOsCode = osCode && *osCode >= INT16_MIN && *osCode <= INT16_MAX
                                ? static_cast<std::int16_t>(*osCode)
                                : std::int16_t{-1};
    return state;
}

bool ApplySettings(SettingsStore& store, ProgramSettings& settings, const OptionsState& state) {
    // ClientMac comes from the variables, not the state, so the identity LoadOptions read is saved
    // back scrambled with the options; ClientComputerName and ClientOsCode are not written here.
    const bool saved = store.SaveSettingValues({
        StoredSetting(AutoDownloadKey, CheckBoxText(state.AutoDownload)),
        StoredSetting(AutoUpdateKey, CheckBoxText(state.AutoUpdate)),
        StoredSetting(ClientMacKey, settings.ClientMac),
        StoredSetting(UseProxyKey, CheckBoxText(state.UseProxy)),
        StoredSetting(ProxyAddressKey, state.ProxyAddress),
        StoredSetting(ProxyPortKey, state.ProxyPort),
        StoredSetting(ProxyUserKey, state.ProxyUser),
        StoredSetting(ProxyPasswordKey, state.ProxyPassword),
        StoredSetting(ServerTimeoutKey, std::to_string(state.TimeoutPosition)),
    });
    ApplyOptionsToVariables(settings, state);
    return saved;
}

void ApplyOptionsToVariables(ProgramSettings& settings, const OptionsState& state) {
    // A port that is no port number is kept as typed but not used.
    if (const auto port = ParseInteger(state.ProxyPort); port && *port >= 0 && *port <= 65535) {
        settings.ProxyPort = *port;
    }
    settings.ProxyAddress = state.ProxyAddress;
    settings.ProxyUser = state.ProxyUser;
    settings.ProxyPassword = state.ProxyPassword;
    settings.UseProxy = state.UseProxy;
    settings.StartDownload = state.AutoDownload;
    settings.StartUpdateCheck = state.AutoUpdate;
    settings.ServerTimeoutMs = TimeoutSecondsAt(state.TimeoutPosition) * 1000;
}

bool ReadSettingsAtStartup(SettingsStore& store, ProgramSettings& settings) {
    // LoadOptions must run first: it fills ClientMac, which ApplySettings then writes back.
    return ApplySettings(store, settings, LoadOptions(store, settings));
}

} // namespace rav
