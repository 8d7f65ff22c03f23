#include "settings/qt_ansi.h"

#include "core/ansi_text.h"

namespace rav {

// Written in place, a character at a time: the league caches pass through here at every start
// and every save, a few hundred thousand characters.
QString ToQString(std::string_view ansi) {
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : ansi) {
        *out++ = QChar(static_cast<char16_t>(CodePointOfAnsi(ByteOf(c))));
    }
    return text;
}

std::string ToAnsi(const QString& text) {
    std::string ansi(static_cast<std::size_t>(text.size()), '\0');
    char* out = ansi.data();
    for (const QChar c : text) {
        const int byte = AnsiOfCodePoint(c.unicode());
        *out++ = byte < 0 ? '?' : static_cast<char>(byte);
    }
    return ansi;
}

} // namespace rav
