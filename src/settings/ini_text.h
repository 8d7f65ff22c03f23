#pragma once

// The store's INI text, read and written by our own code and handed to QSettings as a file
// format of its own (StoreFormat). The text is the INI dialect of QSettings::IniFormat, and
// each side reads what the other writes.
//
// Why not IniFormat itself: its writer encodes every character of a value on its own, with an
// allocation for each, and its reader is not much quicker. With the league caches in it the
// store is about 200 KB: QSettings took 5 to 7 ms to write it, at every save, and 2.7 ms to
// read it, at every start of the program and the tool. Here both take a fraction of a
// millisecond.
//
// Only what this program stores takes the quick path: sections of plain keys ([A-Za-z0-9_.-])
// holding text. Anything else a file may hold (comments, [General] keys, lists, typed values,
// escapes QSettings never writes for text) goes through IniFormat itself, so such a file reads
// and writes exactly as it did before.

#include <QIODevice>
#include <QSettings>

namespace rav {

/// The store's format: IniFormat's text with the quick reader and writer below.
QSettings::Format StoreFormat();

/// A QSettings::ReadFunc: the file's keys ("Section/Key") and values into the map. False for a
/// text IniFormat calls malformed.
bool ReadIniText(QIODevice& device, QSettings::SettingsMap& map);
/// The quick reader alone: false, with the map left unspecified, for any text it leaves to
/// IniFormat.
bool ReadPlainIniText(const QByteArray& text, QSettings::SettingsMap& map);
/// A QSettings::WriteFunc: the map as INI text. Sections in the order of their names, keys
/// likewise; the text is what IniFormat writes for the same map and order.
bool WriteIniText(QIODevice& device, const QSettings::SettingsMap& map);

} // namespace rav
