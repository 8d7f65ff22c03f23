// The store's own INI reader and writer against QSettings' INI format: each reads what the
// other writes to the same keys and values, the writer's text is byte for byte the one QSettings
// writes, and whatever the quick paths do not take reads and writes as QSettings has it.

#include "settings/ini_text.h"
#include "settings/qt_ansi.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace rav {
namespace {

struct QtIni {
    bool Ok = false;
    QSettings::SettingsMap Map;
};

QtIni ReadWithQt(const QByteArray& text) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("store.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    QtIni read;
    for (const QString& key : settings.allKeys()) {
        read.Map.insert(key, settings.value(key));
    }
    read.Ok = settings.status() == QSettings::NoError;
    return read;
}

QByteArray WriteWithQt(const QSettings::SettingsMap& map) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("store.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
            settings.setValue(entry.key(), entry.value());
        }
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QtIni ReadOurs(const QByteArray& text) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QtIni read;
    read.Ok = ReadIniText(buffer, read.Map);
    return read;
}

QByteArray WriteOurs(const QSettings::SettingsMap& map) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteIniText(buffer, map));
    return buffer.data();
}

// Both ways round, and the same text as QSettings writes.
void ExpectAgreement(const QSettings::SettingsMap& map) {
    const QByteArray ours = WriteOurs(map);
    EXPECT_EQ(ours, WriteWithQt(map));
    const QtIni byQt = ReadWithQt(ours);
    EXPECT_TRUE(byQt.Ok);
    EXPECT_EQ(byQt.Map, map) << ours.toStdString();
    const QtIni byUs = ReadOurs(WriteWithQt(map));
    EXPECT_TRUE(byUs.Ok);
    EXPECT_EQ(byUs.Map, map);
}

QString AllAnsiBytes() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return ToQString(bytes);
}

TEST(IniText, TextValuesReadAndWriteAsQSettingsHasThem) {
    const QString every = AllAnsiBytes();
    const std::vector<QString> texts = {
        QString(),
        every,
        every + every,
        QStringLiteral("plain"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("a;b,c=d"),
        QStringLiteral("\"quoted\" and \\back\\slashes"),
        QStringLiteral("@at the start"),
        QStringLiteral("@@two"),
        QStringLiteral("@String(looks typed)"),
        QStringLiteral("@ByteArray(looks typed)"),
        QString(QChar::Null) + QStringLiteral("12ab after a NUL"),
        QStringLiteral("\x01"
                       "f\x1f"
                       "9 after control characters"),
        QStringLiteral("\a\b\f\n\r\t\v"),
        QStringLiteral("Köln € † \u4E2D\uFFFD"),
        QString(QChar(0x7F)) + QChar(0x81) + QChar(0x2030),
    };
    QSettings::SettingsMap map;
    int n = 0;
    for (const QString& text : texts) {
        map.insert(QStringLiteral("Data/%1").arg(n++), text);
        ExpectAgreement({{QStringLiteral("Data/0"), text}});
    }
    // Several sections, whose order (by name) QSettings gives a new file as well.
    map.insert(QStringLiteral("Start/autodl"), QStringLiteral("1"));
    map.insert(QStringLiteral("HTML/fav"), QStringLiteral("0"));
    map.insert(QStringLiteral("Proxy/Address"), QStringLiteral("proxy.example"));
    map.insert(QStringLiteral("A-b_c.d/x.y-z_9"), QStringLiteral("names of every plain character"));
    ExpectAgreement(map);
}

// QSettings writes U+FEFF plainly and drops it again where plain text begins (at the start of a
// value, after an escape). The store writes it as an escape, which both readers keep, and
// reads a plainly written one as QSettings does. Found by fuzzing.
TEST(IniText, UFeffSurvivesWhereQSettingsWouldDropIt) {
    const QString feff(QChar(0xFEFF));
    const std::vector<QString> texts = {
        feff + QStringLiteral("at the start"),
        QStringLiteral("\t") + feff,
        QStringLiteral("in") + feff + QStringLiteral("side"),
        feff + QStringLiteral("abc, quoted"),
        QString(QChar::Null) + feff,
    };
    for (const QString& text : texts) {
        QSettings::SettingsMap map;
        map.insert(QStringLiteral("Data/x"), text);
        const QByteArray ours = WriteOurs(map);
        EXPECT_EQ(ReadWithQt(ours).Map, map) << ours.toStdString();
        EXPECT_EQ(ReadOurs(ours).Map, map) << ours.toStdString();
        const QByteArray byQt = WriteWithQt(map);
        EXPECT_EQ(ReadOurs(byQt).Map, ReadWithQt(byQt).Map) << byQt.toStdString();
    }
}

TEST(IniText, RandomTextsAgreeWithQSettings) {
    // Characters where escaping and quoting decide: controls, hexadecimal digits after them,
    // the quoting characters, and characters of one, two and three UTF-8 bytes.
    const QString pool = QString(QChar::Null) + QStringLiteral("\x01\x1f\t\n 09afAFgz;,=\"\\@()") +
                         QChar(0x7F) + QChar(0xE9) + QChar(0x20AC) + QChar(0xFFFF);
    std::mt19937 random(2021);
    QSettings::SettingsMap map;
    for (int i = 0; i < 300; ++i) {
        QString text;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
            text += pool.at(static_cast<qsizetype>(random() % static_cast<unsigned>(pool.size())));
        }
        map.insert(QStringLiteral("Data/%1").arg(i), text);
    }
    ExpectAgreement(map);
}

// Texts QSettings reads and writes that the quick reader leaves to it: the result is the same.
TEST(IniText, OtherIniTextsReadAsQSettingsReadsThem) {
    const std::vector<QByteArray> texts = {
        "; a comment\n[Data]\nx=1\n",
        "top=level\n[Data]\nx=1\n",
        "[General]\nx=1\n",
        "[Data]\nlist=a, b, c\n",
        "[Data]\nbytes=@ByteArray(abc)\n",
        "[Data]\nsize=@Size(1 2)\n",
        "[Data]\noctal=\\0101\n",
        "[Data]\ncontinued=ab\\\ncd\n",
        "[Data]\r\nx=1\r\n",
        "\xEF\xBB\xBF[Data]\nx=1\n",
        "[Data]\nx = 1\n",
        "[Data]\nx=1\nx=2\n",
        "[Data]\nkey%20with%20space=1\n",
        "[Da%20ta]\nx=1\n",
        "[Data]\nx=\"unclosed\n",
        "[Data]\nx=\"a\"b\n",
        "[Data]\nx=bad \xFF utf8\n",
        "[Data]\nx=\\x110000\n",
        "[Data]\nx=\\q\n",
        "[Data\nx=1\n",
        "no section and no equals sign\n",
        "[Data]\n=no key\n",
    };
    for (const QByteArray& text : texts) {
        const QtIni byQt = ReadWithQt(text);
        const QtIni byUs = ReadOurs(text);
        EXPECT_EQ(byUs.Ok, byQt.Ok) << text.toStdString();
        EXPECT_EQ(byUs.Map, byQt.Map) << text.toStdString();
    }
}

TEST(IniText, OtherValuesAndKeysAreWrittenByQSettings) {
    const auto one = [](const char* key, const QVariant& value) {
        QSettings::SettingsMap map;
        map.insert(QString::fromLatin1(key), value);
        return map;
    };
    const std::vector<QSettings::SettingsMap> maps = {
        one("Data/list", QStringList{QStringLiteral("a"), QStringLiteral("b")}),
        one("Data/number", 42),
        one("Data/bytes", QByteArray("\x00\xFF", 2)),
        one("toplevel", QStringLiteral("General")),
        one("Data/key with space", QStringLiteral("1")),
        one("Data/deeper/key", QStringLiteral("1")),
        one("general/x", QStringLiteral("1")),
        one("Data/pair", QString(QString(QChar(0xD83D)) + QChar(0xDE00))),
        {},
    };
    for (const QSettings::SettingsMap& map : maps) {
        EXPECT_EQ(WriteOurs(map), WriteWithQt(map));
    }
}

TEST(IniText, StoreFormatKeepsEveryAnsiByteThroughAFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RAV2021.ini"));
    const QString every = AllAnsiBytes();
    {
        QSettings settings(path, StoreFormat());
        settings.setValue(QStringLiteral("Data/200"), every);
    }
    const QSettings again(path, StoreFormat());
    EXPECT_EQ(ToAnsi(again.value(QStringLiteral("Data/200")).toString()), ToAnsi(every));
    const QSettings byQt(path, QSettings::IniFormat);
    EXPECT_EQ(byQt.value(QStringLiteral("Data/200")).toString(), every);
}

} // namespace
} // namespace rav
