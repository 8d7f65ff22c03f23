/*
 * Reads and writes single keys through the store, applying CryptText on both paths to keys marked
 * scrambled.
 */
#include "settings_keys.h"

#include "text_scrambling.h"

namespace rav {

std::string ReadSetting(const SettingsStore& store, const SettingKey& key) {
    const std::string value = store.GetSettingValue(key.Section, key.Key, key.Default);
    return key.Scrambled ? CryptText(value) : value;
}

bool WriteSetting(SettingsStore& store, const SettingKey& key, std::string_view value) {
    // A one-key SaveSettingValues call, so inside an open batch the value is held and true is
    // returned.
    return store.SaveSettingValues({StoredSetting(key, value)});
}

SettingValue StoredSetting(const SettingKey& key, std::string_view value) {
    return {key.Section, std::string(key.Key),
            key.Scrambled ? CryptText(value) : std::string(value)};
}

} // namespace rav
