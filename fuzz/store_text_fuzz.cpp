// The store's INI text against QSettings' own INI format. Whatever the quick reader takes,
// QSettings must read to the same keys and values, and the writer's text for them must read
// back to them in both readers. (What the quick reader leaves goes to QSettings
// itself, which is not ours to fuzz.)

#include "settings/ini_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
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

QByteArray WriteOurs(const QSettings::SettingsMap& map) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!rav::WriteIniText(buffer, map)) {
        std::abort();
    }
    return buffer.data();
}

} // namespace

// Every run writes files (and the INI format of QSettings syncs them to disk): in memory where
// the machine has a place for that, so the fuzzer runs at speed.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        qputenv("TMPDIR", "/dev/shm");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QSettings::SettingsMap quick;
    if (!rav::ReadPlainIniText(text, quick)) {
        return 0;
    }
    bool qtOk = false;
    if (ReadWithQt(text, qtOk) != quick || !qtOk) {
        std::abort();
    }
    // Written, the values read back the same in both readers. (The text is QSettings' own
    // but for U+FEFF, which QSettings would lose.)
    const QByteArray written = WriteOurs(quick);
    QSettings::SettingsMap again;
    if (!rav::ReadPlainIniText(written, again) || again != quick ||
        ReadWithQt(written, qtOk) != quick || !qtOk) {
        std::abort();
    }
    return 0;
}
