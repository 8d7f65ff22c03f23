#pragma once

// The per-user store of text values, organised as application / section / key. Sections are
// addressed by number (0 "HTML", 1 "Start", 2 "Data", 3 "Proxy", 4 "Server"). Values are ANSI
// text and come back byte for byte, whatever bytes scrambling put into them. Scrambling itself
// is the callers' business.
//
// The store is an INI file in the user's configuration folder (application "RAV2021"); it is
// read and written at each call, so the program and the command-line tool share it live. Each
// save rewrites the file as a whole and renames it into place, so a crash leaves either the
// old file or the new one; values that belong together are saved in one call for that reason.
// Rewriting costs time in proportion to the whole file (the league caches make it a few hundred
// kilobytes), so a save that changes nothing writes nothing, and a series of saves can be
// gathered into one (Batch).
// A save that fails is reported to the caller, and a file the store cannot use at start-up is
// put aside (see store_file_check.h) rather than overwritten.

#include "settings/store_file_check.h"

#include <QSettings>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

struct SettingValue {
    int Section;
    std::string Key;
    std::string Value;
};

class SettingsStore {
public:
    /// The user's store of application "RAV2021".
    SettingsStore();
    /// A store in the given INI file (for tools that work on another store).
    explicit SettingsStore(const QString& iniFile);
    /// A store in the given INI file whose check (RescueStoreFile) has been made already: the
    /// program runs it on a thread of its own while Qt comes up, since it reads and parses the
    /// whole file, and the parse stays with QSettings for this store to use.
    SettingsStore(const QString& iniFile, StoreOpening checked);
    /// The file of the user's store of application "RAV2021".
    static QString UserStoreFile();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::string GetSettingValue(int section, std::string_view key,
                                std::string_view defaultValue) const;
    /// False when the value could not be written to the file.
    bool SaveSettingValue(int section, std::string_view key, std::string_view value);
    /// All values in one write of the file: after a crash either all of them are stored or
    /// none. False when they could not be written.
    bool SaveSettingValues(const std::vector<SettingValue>& values);
    /// How many saves failed since the store was opened.
    int FailedSaves() const { return failedSaves_; }

    /// Holds back the saves made while it is open and writes them in one save at its end: the
    /// file is rewritten once instead of once per save, and after a crash either all of them
    /// are stored or none. Reads through this store see the held values at once. Batches
    /// nest; the outermost one writes.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        /// Writes what is held unless Finish did.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Writes what is held; false when that save failed (it then counts among the failed
        /// saves and is caught up by the next one, like any other).
        bool Finish();

    private:
        SettingsStore& store_;
        bool open_ = true;
    };

    /// What was found at opening, and where an unusable file was put.
    const StoreOpening& Opening() const { return opening_; }

    /// Path of the INI file behind the store.
    QString FileName() const;

private:
    void Reopen();
    bool ChangesSomething(const std::vector<SettingValue>& values) const;
    bool Write(const std::vector<SettingValue>& values);
    const SettingValue* Held(int section, std::string_view key) const;

    StoreOpening opening_;
    std::unique_ptr<QSettings> settings_;
    std::vector<SettingValue> unsaved_;
    std::vector<SettingValue> held_;
    int batchDepth_ = 0;
    int failedSaves_ = 0;
};

} // namespace rav
