#include "settings/qt_ansi.h"

#include "core/ansi_text.h"

namespace rav {

QString ToQString(std::string_view ansi) {
    QString text;
    text.reserve(static_cast<qsizetype>(ansi.size()));
    for (char c : ansi) {
        text.append(QChar(static_cast<char16_t>(CodePointOfAnsi(ByteOf(c)))));
    }
    return text;
}

std::string ToAnsi(const QString& text) {
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const int byte = AnsiOfCodePoint(c.unicode());
        ansi += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return ansi;
}

} // namespace rav
