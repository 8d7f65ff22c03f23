#pragma once

// Every key of the settings store with its section, its default when read and whether its
// value is kept scrambled (CryptText). Per-league keys append the decimal LeagueId.

#include "settings_store.h"

#include <string>
#include <string_view>

namespace rav {

struct SettingKey {
    int Section;
    std::string_view Key;
    std::string_view Default;
    bool Scrambled;
};

inline constexpr SettingKey AutoDownloadKey{SectionStart, "autodl", "1", false};
inline constexpr SettingKey AutoUpdateKey{SectionStart, "autoup", "1", false};
inline constexpr SettingKey ClientMacKey{SectionStart, "id", "", true};
inline constexpr SettingKey ClientComputerNameKey{SectionStart, "id0", "", true};
inline constexpr SettingKey ClientOsCodeKey{SectionStart, "id1", "", true};
inline constexpr SettingKey LastLeagueKey{SectionStart, "liga", "", false};
inline constexpr SettingKey UseProxyKey{SectionProxy, "en", "0", false};
inline constexpr SettingKey ProxyAddressKey{SectionProxy, "Address", "", false};
inline constexpr SettingKey ProxyPortKey{SectionProxy, "Port", "", false};
inline constexpr SettingKey ProxyUserKey{SectionProxy, "User", "", false};
inline constexpr SettingKey ProxyPasswordKey{SectionProxy, "Pass", "", true};
inline constexpr SettingKey ServerTimeoutKey{SectionServer, "Timeout", "5", false};

/// Per-league keys: the favourite team ("HTML"/"fav" + L, default "0"), the league cache
/// ("Data"/"20" + L, scrambled, default "") and the data revision ("Data"/"20u" + L, "-1").
inline constexpr std::string_view FavouriteKeyBase = "fav";
inline constexpr std::string_view FavouriteDefault = "0";
inline constexpr std::string_view LeagueCacheKeyBase = "20";
inline constexpr std::string_view RevisionKeyBase = "20u";
inline constexpr std::string_view RevisionDefault = "-1";

inline std::string FavouriteKey(int leagueId) {
    return std::string(FavouriteKeyBase) + std::to_string(leagueId);
}
inline std::string LeagueCacheKey(int leagueId) {
    return std::string(LeagueCacheKeyBase) + std::to_string(leagueId);
}
inline std::string RevisionKey(int leagueId) {
    return std::string(RevisionKeyBase) + std::to_string(leagueId);
}

/// Reads a key with its own default, unscrambling it when the key is kept scrambled.
std::string ReadSetting(const SettingsStore& store, const SettingKey& key);
/// Writes a key, scrambling the value when the key is kept scrambled. False when the store
/// could not be written.
bool WriteSetting(SettingsStore& store, const SettingKey& key, std::string_view value);
/// The value of a key as it is stored (scrambled when the key is), for saving several keys
/// at once with SettingsStore::SaveSettingValues.
SettingValue StoredSetting(const SettingKey& key, std::string_view value);

} // namespace rav
