#include "settings_store.h"

#include "settings/qt_ansi.h"

#include <QStandardPaths>

#include <array>

namespace rav {
namespace {

constexpr std::array<std::string_view, 5> SectionNames = {"HTML", "Start", "Data", "Proxy",
                                                          "Server"};

QString QualifiedKey(int section, std::string_view key) {
    return ToQString(SettingsSectionName(section)) + QLatin1Char('/') + ToQString(key);
}

} // namespace

std::string_view SettingsSectionName(int section) {
    if (section < 0 || section >= static_cast<int>(SectionNames.size())) {
        return {};
    }
    return SectionNames[static_cast<std::size_t>(section)];
}

// The user's configuration folder is looked up at every construction (QSettings itself keeps
// the first one it saw for the life of the process), so a changed XDG_CONFIG_HOME takes effect.
SettingsStore::SettingsStore()
    : SettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/RAV2021.ini")) {}

SettingsStore::SettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::GetSettingValue(int section, std::string_view key,
                                           std::string_view defaultValue) const {
    settings_->sync(); // pick up what another process (the command-line tool) wrote
    const QVariant value = settings_->value(QualifiedKey(section, key));
    if (!value.isValid()) {
        return std::string(defaultValue);
    }
    return ToAnsi(value.toString());
}

void SettingsStore::SaveSettingValue(int section, std::string_view key, std::string_view value) {
    settings_->setValue(QualifiedKey(section, key), ToQString(value));
    settings_->sync();
}

QString SettingsStore::FileName() const {
    return settings_->fileName();
}

} // namespace rav
