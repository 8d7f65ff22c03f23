/*
 * Converts between Windows-1252 bytes and UTF-8 one code point at a time. Only 0x80..0x9F go
 * through HighControlBlock; every other byte value stands for the code point of the same number.
 * Decoding replaces each malformed UTF-8 byte with U+FFFD, which has no Windows-1252 byte and so
 * comes out as '?'.
 */
#include "ansi_text.h"

#include <array>

namespace rav {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their C1 value.
constexpr std::array<char32_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Emits one to four bytes, depending on how many bits the code point needs; for example U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at position i; malformed input yields U+FFFD and moves on by one.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // The lead byte's top bits give how many continuation bytes follow and which of its bits
    // belong to the code point.
    const unsigned char lead = ByteOf(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence that would run past the end of the text is rejected. i moves on by only one byte,
    // so the bytes after the lead are decoded again on their own.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = ByteOf(s[i + static_cast<std::size_t>(k)]);
        // Each continuation byte must have the form 10xxxxxx. Otherwise only the lead byte is
        // consumed, and decoding resumes at the byte that broke the sequence.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

char32_t CodePointOfAnsi(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlBlock[byte - 0x80u];
    }
    return byte;
}

int AnsiOfCodePoint(char32_t codePoint) {
    // These ranges map to the byte of the same number, so U+00E9 gives 0xE9 with no table lookup.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    // Other code points are found by a linear search of the 32 entries; a hit at position k is
    // byte 0x80 + k.
    for (std::size_t k = 0; k < HighControlBlock.size(); ++k) {
        if (HighControlBlock[k] == codePoint) {
            return static_cast<int>(0x80 + k);
        }
    }
    return -1;
}

std::string Utf8FromAnsi(std::string_view ansi) {
    std::string out;
    // Bytes at 0x80 and above take two or three UTF-8 bytes, so the reserve adds one eighth as a
    // rough margin.
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char c : ansi) {
        AppendUtf8(out, CodePointOfAnsi(ByteOf(c)));
    }
    return out;
}

std::string AnsiFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int byte = AnsiOfCodePoint(DecodeUtf8(utf8, i));
        // Each code point that Windows-1252 cannot hold becomes one '?', as does each byte that
        // failed to decode.
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

} // namespace rav
