#include "settings_keys.h"

#include "text_scrambling.h"

namespace rav {

std::string ReadSetting(const SettingsStore& store, const SettingKey& key) {
    const std::string value = store.GetSettingValue(key.Section, key.Key, key.Default);
    return key.Scrambled ? CryptText(value) : value;
}

void WriteSetting(SettingsStore& store, const SettingKey& key, std::string_view value) {
    store.SaveSettingValue(key.Section, key.Key,
                           key.Scrambled ? CryptText(value) : std::string(value));
}

} // namespace rav
