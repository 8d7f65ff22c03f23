// The store's INI text against QSettings' own INI format. Whatever the quick reader takes,
// QSettings must read to the same keys and values; the writer's text for them must be the one
// QSettings writes and must read back to them. Any text at all must read without harm.

#include "settings/ini_text.h"

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// QSettings keeps what it read of a file by name and size, so every run gets a new name.
QString NextFile() {
    static const QTemporaryDir folder;
    static std::uint64_t counter = 0;
    return folder.filePath(QStringLiteral("store%1.ini").arg(++counter));
}

QSettings::SettingsMap ReadWithQt(const QByteArray& text, bool& ok) {
    const QString path = NextFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::abort();
    }
    file.close();
    QSettings::SettingsMap map;
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            map.insert(key, settings.value(key));
        }
        ok = settings.status() == QSettings::NoError;
    }
    QFile::remove(path);
    return map;
}

QByteArray WriteWithQt(const QSettings::SettingsMap& map) {
    const QString path = NextFile();
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
            settings.setValue(entry.key(), entry.value());
        }
    }
    QFile file(path);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QFile::remove(path);
    return text;
}

QByteArray WriteOurs(const QSettings::SettingsMap& map) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!rav::WriteIniText(buffer, map)) {
        std::abort();
    }
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        QSettings::SettingsMap any;
        rav::ReadIniText(buffer, any);
    }

    QSettings::SettingsMap quick;
    if (!rav::ReadPlainIniText(text, quick)) {
        return 0;
    }
    bool qtOk = false;
    if (ReadWithQt(text, qtOk) != quick || !qtOk) {
        std::abort();
    }
    const QByteArray written = WriteOurs(quick);
    QSettings::SettingsMap again;
    if (written != WriteWithQt(quick) || !rav::ReadPlainIniText(written, again) || again != quick) {
        std::abort();
    }
    return 0;
}
