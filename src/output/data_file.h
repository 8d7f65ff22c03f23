#pragma once

// The data file moves the program's state to another computer: the stored season data of all
// eight leagues and the start-up and proxy settings, 15 fields joined by a five-character
// separator, with no header, quoting or terminator. The season texts and the password are
// copied as stored, still scrambled; nothing is decoded on the way out or in.
//
// An export is written to a temporary file beside the target and renamed over it, so a failed
// write never leaves a truncated file. An import applies all 15 fields or none: a file is
// checked completely (field count, the four numeric fields) before anything is stored.

#include "data_service/feedback.h"
#include "data_service/league_download.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rav {

/// The separator written between fields.
inline constexpr std::string_view ExportSeparator = "OB\\(n";
/// A second spelling of the separator that files may carry; accepted on import.
inline constexpr std::string_view AlternateExportSeparator = "YS\\(a";

inline constexpr int DataFileFieldCount = 15;
using DataFileFields = std::array<std::string, DataFileFieldCount>;

/// Fields 0-7: the stored (scrambled) cache text of each league, joined by the separator.
std::string StoredSeasonFields(const SettingsStore& store);
/// Fields 8-14: start-up switches, proxy switch, address, port, user, stored password.
std::string ExportedSettingsFields(const SettingsStore& store);
/// The whole file content.
std::string DataFileText(const SettingsStore& store);

/// The 15 fields of a file's content, split at the written separator or, failing that, at the
/// other spelling; nothing when neither gives exactly 15 fields or when field 8, 9, 10 or 12
/// is not a number (12 a port number 0..65535).
std::optional<DataFileFields> ParseDataFile(std::string_view text);

/// Writes the file and reports the outcome as a message. True when the file was written.
bool ExportDataFile(const SettingsStore& store, const std::string& path, MessageSink& messages);

/// What an import changes besides the store: the program-wide variables, the season (through
/// the loader, cache first) and the main window's view.
struct DataFileImport {
    SettingsStore& Store;
    ProgramSettings& Settings;
    LeagueLoader& Loader;
    MessageSink& Messages;
    /// Redraws the shown league from the new data; may be empty.
    std::function<void()> UpdateData;
};

/// Reads, checks and applies a file and reports the outcome. True when it was applied.
bool ImportDataFile(const std::string& path, DataFileImport& target);

/// Everything up to and including the last "/"; a path without one is returned as it is when
/// longer than 2 characters, else with "/" appended.
std::string DirectoryOfPath(std::string_view path);

/// True when a file can be created in the directory (probed with "test.tmp", which is removed
/// again; an existing file of that name is left alone and a unique name probed instead).
bool IsDirectoryWritable(std::string_view directory);

/// True when the path names something that exists and is not a directory.
bool FileExists(std::string_view path);

/// Creates the directory with all missing parents; true when it exists afterwards.
bool CreateDirectoryPath(std::string_view directory);

} // namespace rav
