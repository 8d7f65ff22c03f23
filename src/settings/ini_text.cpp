#include "ini_text.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace rav {
namespace {

constexpr QLatin1StringView TextMarker("@String(");

// QSettings writes U+FEFF as it is and, reading, drops it where a run of plain text begins:
// at the start of a value or after an escape. This code writes it as an escape, which both
// read back, and leaves a text with it written plainly to QSettings.
constexpr char16_t ByteOrderMark = 0xFEFF;

char16_t Unit(QChar ch) {
    return ch.unicode();
}
char16_t Unit(char ch) {
    return static_cast<unsigned char>(ch);
}

bool IsPlainKeyCharacter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'_' || ch == u'-' || ch == u'.';
}

// A section or key name IniFormat writes as it is, and not the section it treats specially.
template <typename Name>
bool IsPlainName(const Name& name) {
    if (name.isEmpty() || QLatin1StringView("general").compare(name, Qt::CaseInsensitive) == 0) {
        return false;
    }
    for (const auto ch : name) {
        if (!IsPlainKeyCharacter(Unit(ch))) {
            return false;
        }
    }
    return true;
}

// -1 for a character that is no hexadecimal digit.
int HexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') {
        return ch - u'0';
    }
    if (ch >= u'a' && ch <= u'f') {
        return ch - u'a' + 10;
    }
    if (ch >= u'A' && ch <= u'F') {
        return ch - u'A' + 10;
    }
    return -1;
}

// ---- Writing

// Lower-case hexadecimal without leading zeros, as IniFormat writes it.
char* PutHexEscape(char* out, char16_t ch) {
    constexpr std::string_view Digits = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'x';
    bool leading = true;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (ch >> shift) & 0xF;
        if (digit != 0 || !leading || shift == 0) {
            *out++ = Digits[static_cast<std::size_t>(digit)];
            leading = false;
        }
    }
    return out;
}

// One UTF-16 unit that is not a surrogate.
char* PutUtf8(char* out, char16_t ch) {
    if (ch < 0x80) {
        *out++ = static_cast<char>(ch);
    } else if (ch < 0x800) {
        *out++ = static_cast<char>(0xC0 | (ch >> 6));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (ch >> 12));
        *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

// IniFormat puts quotes around a text with ; , = or with a space at either end.
bool NeedsQuotes(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    if (text.front() == u' ' || text.back() == u' ') {
        return true;
    }
    for (const QChar ch : text) {
        if (ch == u';' || ch == u',' || ch == u'=') {
            return true;
        }
    }
    return false;
}

// IniFormat's escaping of a text, character for character: control characters as escapes (a
// hexadecimal digit right after a numeric escape escaped as well, so it is not read as part of
// it), the rest as UTF-8.
void AppendEscapedText(QByteArray& out, QStringView text) {
    const bool quotes = NeedsQuotes(text);
    const qsizetype start = out.size();
    // At most six bytes a character (the escape \xfeff) and the quotes.
    out.resize(start + 6 * text.size() + 2);
    char* put = out.data() + start;
    if (quotes) {
        *put++ = '"';
    }
    bool escapeNextIfDigit = false;
    for (const QChar character : text) {
        const char16_t ch = character.unicode();
        if (escapeNextIfDigit && HexValue(ch) >= 0) {
            put = PutHexEscape(put, ch);
            continue;
        }
        escapeNextIfDigit = false;
        char escape = 0;
        switch (ch) {
        case u'\0':
            escape = '0';
            escapeNextIfDigit = true;
            break;
        case u'\a':
            escape = 'a';
            break;
        case u'\b':
            escape = 'b';
            break;
        case u'\f':
            escape = 'f';
            break;
        case u'\n':
            escape = 'n';
            break;
        case u'\r':
            escape = 'r';
            break;
        case u'\t':
            escape = 't';
            break;
        case u'\v':
            escape = 'v';
            break;
        case u'"':
        case u'\\':
            escape = static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F || ch == ByteOrderMark) {
                put = PutHexEscape(put, ch);
                escapeNextIfDigit = true;
            } else {
                put = PutUtf8(put, ch);
            }
            continue;
        }
        *put++ = '\\';
        *put++ = escape;
    }
    if (quotes) {
        *put++ = '"';
    }
    out.truncate(put - out.constData());
}

// IniFormat's marking of a text: one with a NUL character goes inside @String(...), one that
// begins with @ gets a second @, so neither is read as a typed value.
void AppendValue(QByteArray& out, const QString& text) {
    if (text.contains(QChar::Null)) {
        AppendEscapedText(out, QString(TextMarker + text + QLatin1Char(')')));
    } else if (text.startsWith(QLatin1Char('@'))) {
        AppendEscapedText(out, QString(QLatin1Char('@') + text));
    } else {
        AppendEscapedText(out, text);
    }
}

bool HasSurrogate(const QString& text) {
    for (const QChar ch : text) {
        if (ch.isSurrogate()) {
            return true;
        }
    }
    return false;
}

using Sections = std::map<QString, std::vector<std::pair<QString, QString>>>;

// The map as sections of plain keys with text values; nothing when it holds anything else.
std::optional<Sections> PlainSections(const QSettings::SettingsMap& map) {
    Sections sections;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        const QString& key = entry.key();
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (slash <= 0 || entry.value().metaType() != QMetaType::fromType<QString>()) {
            return std::nullopt;
        }
        const QStringView section = QStringView(key).first(slash);
        const QStringView name = QStringView(key).sliced(slash + 1);
        QString text = entry.value().toString();
        if (!IsPlainName(section) || !IsPlainName(name) || HasSurrogate(text)) {
            return std::nullopt;
        }
        sections[section.toString()].emplace_back(name.toString(), std::move(text));
    }
    for (auto& [section, keys] : sections) {
        std::sort(keys.begin(), keys.end(),
                  [](const auto& left, const auto& right) { return left.first < right.first; });
    }
    return sections;
}

bool WriteThroughIniFormat(QIODevice& device, const QSettings::SettingsMap& map) {
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return false;
    }
    const QString path = folder.filePath(QStringLiteral("store.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
            settings.setValue(entry.key(), entry.value());
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            return false;
        }
    }
    QFile file(path);
    if (!file.exists()) {
        return true; // nothing to write
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    return device.write(bytes) == bytes.size();
}

// ---- Reading

// The text of a value as IniFormat writes it for text; nothing for any other form.
std::optional<QString> UnescapedText(QByteArrayView raw) {
    const bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
    const QByteArrayView body = quoted ? raw.sliced(1, raw.size() - 2) : raw;
    if (!quoted && !raw.isEmpty() &&
        (raw.front() == ' ' || raw.front() == '\t' || raw.back() == ' ' || raw.back() == '\t')) {
        return std::nullopt;
    }
    // No escape is shorter than what it stands for, so the text fits in the body's size.
    QByteArray utf8(body.size(), Qt::Uninitialized);
    char* put = utf8.data();
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char ch = body[i];
        if (ch == '"' || static_cast<unsigned char>(ch) < 0x20 ||
            (!quoted && (ch == ',' || ch == ';' || ch == '='))) {
            return std::nullopt;
        }
        if (ch == '\xEF' && body.sliced(i).startsWith("\xEF\xBB\xBF")) {
            return std::nullopt;
        }
        if (ch != '\\') {
            *put++ = ch;
            continue;
        }
        if (++i == body.size()) {
            return std::nullopt; // a line continued on the next
        }
        switch (body[i]) {
        case 'a':
            *put++ = '\a';
            break;
        case 'b':
            *put++ = '\b';
            break;
        case 'f':
            *put++ = '\f';
            break;
        case 'n':
            *put++ = '\n';
            break;
        case 'r':
            *put++ = '\r';
            break;
        case 't':
            *put++ = '\t';
            break;
        case 'v':
            *put++ = '\v';
            break;
        case '"':
        case '\'':
        case '\\':
        case '?':
            *put++ = body[i];
            break;
        case '0':
            // An octal escape of more digits is not what the writer makes of a NUL.
            if (i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7') {
                return std::nullopt;
            }
            *put++ = '\0';
            break;
        case 'x': {
            uint value = 0;
            qsizetype digits = 0;
            while (i + 1 < body.size() && HexValue(Unit(body[i + 1])) >= 0 && value <= 0xFFFF) {
                value = value * 16 + static_cast<uint>(HexValue(Unit(body[++i])));
                ++digits;
            }
            if (digits == 0 || value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) {
                return std::nullopt;
            }
            put = PutUtf8(put, static_cast<char16_t>(value));
            break;
        }
        default:
            return std::nullopt;
        }
    }
    utf8.truncate(put - utf8.constData());
    // An escaped U+FEFF may open the text; it is kept, not dropped as a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(utf8);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The reverse of AppendValue; nothing for the typed values (@ByteArray(...) and the like).
std::optional<QVariant> TextValue(QString text) {
    if (!text.startsWith(QLatin1Char('@'))) {
        return QVariant(std::move(text));
    }
    if (text.startsWith(TextMarker) && text.endsWith(QLatin1Char(')'))) {
        return QVariant(text.sliced(TextMarker.size()).chopped(1));
    }
    if (text.startsWith(QLatin1StringView("@@"))) {
        return QVariant(text.sliced(1));
    }
    return std::nullopt;
}

} // namespace

bool ReadPlainIniText(const QByteArray& bytes, QSettings::SettingsMap& map) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return false;
    }
    QString section;
    for (qsizetype position = 0; position < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', position);
        if (end < 0) {
            end = bytes.size();
        }
        const QByteArrayView line(bytes.constData() + position, end - position);
        position = end + 1;
        if (line.isEmpty()) {
            continue;
        }
        if (line.front() == '[') {
            const QByteArrayView name = line.sliced(1).chopped(line.back() == ']' ? 1 : 0);
            const QLatin1StringView latin1(name.data(), name.size());
            if (line.back() != ']' || !IsPlainName(latin1)) {
                return false;
            }
            section = latin1 + QLatin1Char('/');
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (section.isEmpty() || equals <= 0) {
            return false;
        }
        const QLatin1StringView name(line.data(), equals);
        if (!IsPlainName(name)) {
            return false;
        }
        std::optional<QString> text = UnescapedText(line.sliced(equals + 1));
        if (!text) {
            return false;
        }
        std::optional<QVariant> value = TextValue(std::move(*text));
        QString key = section + name;
        if (!value || map.contains(key)) {
            return false;
        }
        map.insert(std::move(key), std::move(*value));
    }
    return true;
}

namespace {

bool ReadThroughIniFormat(const QByteArray& bytes, QSettings::SettingsMap& map) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        return false;
    }
    const QSettings settings(file.fileName(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
        map.insert(key, settings.value(key));
    }
    return settings.status() == QSettings::NoError;
}

} // namespace

bool ReadIniText(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    QSettings::SettingsMap quick;
    if (ReadPlainIniText(bytes, quick)) {
        map.insert(quick);
        return true;
    }
    return ReadThroughIniFormat(bytes, map);
}

bool WriteIniText(QIODevice& device, const QSettings::SettingsMap& map) {
    const std::optional<Sections> sections = PlainSections(map);
    if (!sections) {
        return WriteThroughIniFormat(device, map);
    }
    // Room for every value escaped at its longest, so that no value makes the text move.
    qsizetype size = 0;
    for (const auto& [section, keys] : *sections) {
        for (const auto& [name, value] : keys) {
            size += section.size() + name.size() + 6 * value.size() + 16;
        }
    }
    QByteArray text;
    text.reserve(size);
    for (const auto& [section, keys] : *sections) {
        if (!text.isEmpty()) {
            text += '\n';
        }
        text += '[';
        text += section.toLatin1();
        text += "]\n";
        for (const auto& [name, value] : keys) {
            text += name.toLatin1();
            text += '=';
            AppendValue(text, value);
            text += '\n';
        }
    }
    return device.write(text) == text.size();
}

QSettings::Format StoreFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadIniText, WriteIniText);
    return format;
}

} // namespace rav
