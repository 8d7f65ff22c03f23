/*
 * Exports and imports the data file. The league cache texts come first and the seven settings read
 * from the store follow, all joined by ExportSeparator. Export collects every field, checks that
 * the target directory takes a file, refuses any field containing the separator, and then writes
 * through QSaveFile. Import reads the whole file and validates it with ParseDataFile. Only then
 * does it write the store, reload every league, copy the settings into the program variables and
 * call the optional redraw.
 */
#include "output/data_file.h"

#include "core/ansi_text.h"
#include "core/number_text.h"
#include "settings/qt_ansi.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <vector>

namespace rav {
namespace {

// The absolute field indexes below start at this index. Subtracting it gives the index into
// SettingsFields, as SettingsFieldValues does for the port.
constexpr int FirstSettingsField = MaxLeagues;
constexpr std::size_t AutoDownloadField = 8;
constexpr std::size_t AutoUpdateField = 9;
constexpr std::size_t UseProxyField = 10;
constexpr std::size_t ProxyAddressField = 11;
constexpr std::size_t ProxyPortField = 12;
constexpr std::size_t ProxyUserField = 13;
constexpr std::size_t ProxyPasswordField = 14;

// Where fields 8-14 live in the store. The defaults are the file's own: a switch that was
// never stored is exported as off, whatever the program assumes when it reads it.
struct StoredField {
    int Section;
    std::string_view Key;
    std::string_view Default;
};
// Order matters: entry i is read for and stored from field FirstSettingsField + i. The array's
// size makes the league block and this block add up to DataFileFieldCount.
constexpr std::array<StoredField, DataFileFieldCount - FirstSettingsField> SettingsFields = {{
    {AutoDownloadKey.Section, AutoDownloadKey.Key, "0"},
    {AutoUpdateKey.Section, AutoUpdateKey.Key, "0"},
    {UseProxyKey.Section, UseProxyKey.Key, "0"},
    {ProxyAddressKey.Section, ProxyAddressKey.Key, ""},
    {ProxyPortKey.Section, ProxyPortKey.Key, ""},
    {ProxyUserKey.Section, ProxyUserKey.Key, ""},
    {ProxyPasswordKey.Section, ProxyPasswordKey.Key, ""},
}};

std::string Ansi(std::string_view utf8) {
    return AnsiFromUtf8(utf8);
}

// Each message is converted on first use and kept in a function-local static, so the returned
// reference stays valid.
const std::string& TargetMissingMessage() {
    static const std::string text =
        Ansi("Der Zielpfad konnte nicht gefunden werden. Bitte überprüfen Sie Ihre Eingabe.");
    return text;
}

const std::string& FormatMessage() {
    static const std::string text = Ansi("Importdatei konnte nicht geladen werden. Die Datei hat "
                                         "ein falsches Format oder ist fehlerhaft.");
    return text;
}

const std::string& SeparatorInFieldMessage() {
    static const std::string text =
        Ansi("Die Daten konnten nicht exportiert werden, weil ein gespeicherter Wert die "
             "Zeichenfolge enthält, die in der Exportdatei die Felder trennt.");
    return text;
}

const std::string& WriteFailedMessage() {
    static const std::string text = Ansi("Die Exportdatei konnte nicht geschrieben werden. "
                                         "Bitte überprüfen Sie Ihre Eingabe.");
    return text;
}

const std::string& OpenFailedMessage() {
    static const std::string text =
        Ansi("Importdatei konnte nicht geöffnet werden. Bitte überprüfen Sie Ihre Eingabe.");
    return text;
}

// Reads the settings in SettingsFields order. A key that was never stored yields that entry's
// default.
std::vector<std::string> SettingsFieldValues(const SettingsStore& store) {
    std::vector<std::string> values;
    for (const StoredField& field : SettingsFields) {
        values.push_back(store.GetSettingValue(field.Section, field.Key, field.Default));
    }
    // An empty port is written as "0" so that the field always reads as a number.
    std::string& port = values[ProxyPortField - FirstSettingsField];
    if (port.empty()) {
        port = "0";
    }
    return values;
}

std::vector<std::string> SeasonFieldValues(const SettingsStore& store) {
    std::vector<std::string> values;
    for (int league = 0; league < MaxLeagues; ++league) {
        values.push_back(store.GetSettingValue(SectionData, LeagueCacheKey(league), ""));
    }
    return values;
}

// Always joins with ExportSeparator, never the alternate spelling. An empty list gives an empty
// text, and one field comes back unchanged.
std::string Joined(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += ExportSeparator;
        }
        text += fields[i];
    }
    return text;
}

// Splits at every occurrence and keeps empty parts, so n separators give n+1 parts and a text
// without one gives a single part. The views point into text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string_view::npos;
         start = found + separator.size()) {
        parts.push_back(text.substr(start, found - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The written separator is tried first. The alternate is tried only when the first does not give
// exactly DataFileFieldCount parts. Example: 14 separators of the first kind give 15 parts, and
// the file is accepted without trying the second spelling.
std::optional<std::vector<std::string_view>> FifteenFields(std::string_view text) {
    for (const std::string_view separator : {ExportSeparator, AlternateExportSeparator}) {
        std::vector<std::string_view> parts = SplitAt(text, separator);
        if (parts.size() == DataFileFieldCount) {
            return parts;
        }
    }
    return std::nullopt;
}

// A switch field need only parse as an integer. Any value but 1 later reads as off in Switch.
bool IsSwitch(std::string_view field) {
    return ParseInteger(field).has_value();
}

// Example: "8080" passes, while "-1" and "70000" fail.
bool IsPort(std::string_view field) {
    const std::optional<int> port = ParseInteger(field);
    return port && *port >= 0 && *port <= 65535;
}

// An unparsable field gives an empty optional, which does not compare equal to 1, so it reads as
// off.
bool Switch(const std::string& field) {
    return ParseInteger(field) == 1;
}

// Gives nothing for a directory, a file that cannot be opened or a read error. The bytes come back
// as read, with no conversion.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    QFile file(ToQString(path));
    if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

// League fields go to their cache keys, then each settings field goes back to the key
// SettingsFieldValues reads it from.
void StoreFields(SettingsStore& store, const DataFileFields& fields) {
    for (int league = 0; league < MaxLeagues; ++league) {
        store.SaveSettingValue(SectionData, LeagueCacheKey(league),
                               fields[static_cast<std::size_t>(league)]);
    }
    for (std::size_t i = 0; i < SettingsFields.size(); ++i) {
        store.SaveSettingValue(SettingsFields[i].Section, SettingsFields[i].Key,
                               fields[FirstSettingsField + i]);
    }
}

// The port dereference relies on ParseDataFile having accepted the field through IsPort. The
// program variable receives CryptText of the password field, while the store keeps the field as it
// came.
void ApplyToVariables(ProgramSettings& settings, const DataFileFields& fields) {
    settings.StartDownload = Switch(fields[AutoDownloadField]);
    settings.StartUpdateCheck = Switch(fields[AutoUpdateField]);
    settings.UseProxy = Switch(fields[UseProxyField]);
    settings.ProxyAddress = fields[ProxyAddressField];
    settings.ProxyPort = *ParseInteger(fields[ProxyPortField]);
    settings.ProxyUser = fields[ProxyUserField];
    settings.ProxyPassword = CryptText(fields[ProxyPasswordField]);
}

} // namespace

std::string StoredSeasonFields(const SettingsStore& store) {
    return Joined(SeasonFieldValues(store));
}

std::string ExportedSettingsFields(const SettingsStore& store) {
    return Joined(SettingsFieldValues(store));
}

std::string DataFileText(const SettingsStore& store) {
    // Gives the same text as Joined over all fields, because the separator between the two blocks
    // stands where Joined would put it. Unlike ExportDataFile, it makes no separator or directory
    // check.
    return StoredSeasonFields(store) + std::string(ExportSeparator) + ExportedSettingsFields(store);
}

// All numeric fields are checked before any field is copied, so a rejected text yields nothing at
// all. League, address, user and password fields may hold any text.
std::optional<DataFileFields> ParseDataFile(std::string_view text) {
    const std::optional<std::vector<std::string_view>> parts = FifteenFields(text);
    if (!parts) {
        return std::nullopt;
    }
    const std::vector<std::string_view>& p = *parts;
    if (!IsSwitch(p[AutoDownloadField]) || !IsSwitch(p[AutoUpdateField]) ||
        !IsSwitch(p[UseProxyField]) || !IsPort(p[ProxyPortField])) {
        return std::nullopt;
    }
    DataFileFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Copies the text out of the views, which point into the caller's text.
        fields[i] = std::string(p[i]);
    }
    return fields;
}

bool ExportDataFile(const SettingsStore& store, const std::string& path, MessageSink& messages) {
    std::vector<std::string> fields = SeasonFieldValues(store);
    for (std::string& value : SettingsFieldValues(store)) {
        fields.push_back(std::move(value));
    }
    // The directory check runs before the separator check, so a missing target is reported first.
    if (!IsDirectoryWritable(DirectoryOfPath(path))) {
        messages.ShowMessage(MessageIcon::Exclamation, TargetMissingMessage());
        return false;
    }
    // Such a field would split into two on import, and the file could never be read back.
    for (const std::string& field : fields) {
        if (field.find(ExportSeparator) != std::string::npos) {
            messages.ShowMessage(MessageIcon::Exclamation, SeparatorInFieldMessage());
            return false;
        }
    }
    const std::string text = Joined(fields);
    // QSaveFile writes to a temporary file and commit replaces the target. A short write or a
    // failed commit leaves any old file as it was.
    QSaveFile file(ToQString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        messages.ShowMessage(MessageIcon::Exclamation, WriteFailedMessage());
        return false;
    }
    messages.ShowMessage(MessageIcon::Information, "Die Daten wurden erfolgreich exportiert.");
    return true;
}

bool ImportDataFile(const std::string& path, DataFileImport& target) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        target.Messages.ShowMessage(MessageIcon::Exclamation, OpenFailedMessage());
        return false;
    }
    const std::optional<DataFileFields> fields = ParseDataFile(*text);
    if (!fields) {
        target.Messages.ShowMessage(MessageIcon::Exclamation, FormatMessage());
        return false;
    }
    // The store is written before the leagues are reloaded, so each load finds the new cache
    // texts.
    StoreFields(target.Store, *fields);
    // Every league is reloaded, not only the one shown.
    for (int league = 0; league < MaxLeagues; ++league) {
        target.Loader.LoadLeagueData(league, false, -1);
    }
    // The program variables are set after the reload and before the redraw callback runs.
    ApplyToVariables(target.Settings, *fields);
    if (target.UpdateData) {
        target.UpdateData();
    }
    target.Messages.ShowMessage(MessageIcon::Information, "Daten wurden erfolgreich importiert.");
    return true;
}

// Only '/' counts as a separator. Example: "C:/data/file.txt" gives "C:/data/", "C:" gives "C:/",
// and "file.txt" comes back unchanged.
std::string DirectoryOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) {
        return std::string(path.substr(0, slash + 1));
    }
    return path.size() > 2 ? std::string(path) : std::string(path) + "/";
}

bool IsDirectoryWritable(std::string_view directory) {
    // Trims the text and makes sure it ends in '/', so an empty text becomes "/".
    std::string folder(Trimmed(directory));
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    QFile probe(ToQString(folder + "test.tmp"));
    // NewOnly fails when test.tmp already exists, so an existing file is never opened for writing
    // here.
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        return true;
    }
    // A file of the probe's name may be the user's own; it is neither emptied nor removed.
    if (!QFileInfo::exists(probe.fileName())) {
        return false;
    }
    // The XXXXXX part becomes a unique name. QTemporaryFile removes the file again when unique
    // goes out of scope.
    QTemporaryFile unique(ToQString(folder + "test.XXXXXX.tmp"));
    return unique.open();
}

bool FileExists(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    const QFileInfo info(ToQString(path));
    return info.exists() && !info.isDir();
}

bool CreateDirectoryPath(std::string_view directory) {
    const QString folder = ToQString(directory);
    // mkpath also succeeds for a directory that already exists. The isDir check then confirms that
    // the path names a directory.
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

} // namespace rav
