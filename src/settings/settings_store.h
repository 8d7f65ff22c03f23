#pragma once

// The per-user store of text values, organised as application / section / key. Sections are
// addressed by number (0 "HTML", 1 "Start", 2 "Data", 3 "Proxy", 4 "Server"). Values are ANSI
// text and come back byte for byte, whatever bytes scrambling put into them. Scrambling itself
// is the callers' business.
//
// The store is an INI file in the user's configuration folder (application "RAV2021"); it is
// read and written at each call, so the program and the command-line tool share it live.

#include <QSettings>

#include <memory>
#include <string>
#include <string_view>

namespace rav {

enum SettingsSection : int {
    SectionHtml = 0,
    SectionStart = 1,
    SectionData = 2,
    SectionProxy = 3,
    SectionServer = 4,
};

/// "HTML", "Start", "Data", "Proxy" or "Server"; "" for other numbers.
std::string_view SettingsSectionName(int section);

class SettingsStore {
public:
    /// The user's store of application "RAV2021".
    SettingsStore();
    /// A store in the given INI file (for tools that work on another store).
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::string GetSettingValue(int section, std::string_view key,
                                std::string_view defaultValue) const;
    void SaveSettingValue(int section, std::string_view key, std::string_view value);

    /// Path of the INI file behind the store.
    QString FileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace rav
