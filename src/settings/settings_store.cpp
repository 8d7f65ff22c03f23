#include "settings_store.h"

#include "settings/ini_text.h"
#include "settings/qt_ansi.h"
#include "settings/store_file_check.h"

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
    : SettingsStore(UserStoreFile()) {}

SettingsStore::SettingsStore(const QString& iniFile)
    : SettingsStore(iniFile, RescueStoreFile(iniFile)) {}

SettingsStore::SettingsStore(const QString& iniFile, StoreOpening checked)
    : opening_(std::move(checked)) {
    RemoveStaleLockFile(iniFile);
    settings_ = std::make_unique<QSettings>(iniFile, StoreFormat());
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::UserStoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/RAV2021.ini");
}

std::string SettingsStore::GetSettingValue(int section, std::string_view key,
                                           std::string_view defaultValue) const {
    if (const SettingValue* held = Held(section, key)) {
        return held->Value;
    }
    settings_->sync(); // pick up what another process (the command-line tool) wrote
    const QVariant value = settings_->value(QualifiedKey(section, key));
    if (!value.isValid()) {
        return std::string(defaultValue);
    }
    return ToAnsi(value.toString());
}

bool SettingsStore::SaveSettingValue(int section, std::string_view key, std::string_view value) {
    return SaveSettingValues({{section, std::string(key), std::string(value)}});
}

bool SettingsStore::SaveSettingValues(const std::vector<SettingValue>& values) {
    if (batchDepth_ > 0) {
        held_.insert(held_.end(), values.begin(), values.end());
        return true;
    }
    return Write(values);
}

bool SettingsStore::Write(const std::vector<SettingValue>& values) {
    if (settings_->status() != QSettings::NoError) {
        Reopen();
    }
    if (unsaved_.empty() && !ChangesSomething(values)) {
        return true;
    }
    for (const SettingValue& value : values) {
        settings_->setValue(QualifiedKey(value.Section, value.Key), ToQString(value.Value));
    }
    RemoveStaleLockFile(settings_->fileName());
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        unsaved_.insert(unsaved_.end(), values.begin(), values.end());
        ++failedSaves_;
        return false;
    }
    unsaved_.clear();
    return true;
}

// Compared with the file as it is now, so a value another process changed meanwhile is
// written back.
bool SettingsStore::ChangesSomething(const std::vector<SettingValue>& values) const {
    settings_->sync();
    for (const SettingValue& value : values) {
        const QVariant stored = settings_->value(QualifiedKey(value.Section, value.Key));
        if (stored.metaType() != QMetaType::fromType<QString>() ||
            stored.toString() != ToQString(value.Value)) {
            return true;
        }
    }
    return false;
}

const SettingValue* SettingsStore::Held(int section, std::string_view key) const {
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
        if (held->Section == section && held->Key == key) {
            return &*held;
        }
    }
    return nullptr;
}

SettingsStore::Batch::Batch(SettingsStore& store)
    : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    Finish();
}

bool SettingsStore::Batch::Finish() {
    if (!open_) {
        return true;
    }
    open_ = false;
    if (--store_.batchDepth_ > 0 || store_.held_.empty()) {
        return true;
    }
    const std::vector<SettingValue> held = std::move(store_.held_);
    store_.held_.clear();
    return store_.Write(held);
}

// QSettings keeps reporting an error once it had one, so a fresh object takes over. It is
// given what is not on disk yet: reads see it, and the next save that works writes it.
void SettingsStore::Reopen() {
    settings_ = std::make_unique<QSettings>(settings_->fileName(), StoreFormat());
    for (const SettingValue& value : unsaved_) {
        settings_->setValue(QualifiedKey(value.Section, value.Key), ToQString(value.Value));
    }
}

QString SettingsStore::FileName() const {
    return settings_->fileName();
}

} // namespace rav
