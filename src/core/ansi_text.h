#pragma once

// Inside the program every text is ANSI text: a std::string of Windows-1252 bytes. The
// scrambling routines, text lengths, the server protocol and the stored formats are all
// defined on those bytes, so conversion to Unicode happens only at the edges (user interface,
// file paths, UTF-8 output of the command-line tool).
//
// The mapping used here is a bijection over all 256 byte values: the five bytes that
// Windows-1252 leaves undefined map to the C1 control characters of the same number, so any
// byte string survives a round trip through Unicode unchanged.

#include <string>
#include <string_view>

namespace rav {

/// Converts Windows-1252 bytes to UTF-8.
std::string Utf8FromAnsi(std::string_view ansi);

/// Converts UTF-8 to Windows-1252 bytes; code points without a Windows-1252 byte become "?".
std::string AnsiFromUtf8(std::string_view utf8);

/// Unicode code point of one Windows-1252 byte.
char32_t CodePointOfAnsi(unsigned char byte);

/// Windows-1252 byte of a code point, or -1 when the code page has none.
int AnsiOfCodePoint(char32_t codePoint);

/// Byte value of a character (0..255), whatever the signedness of char.
inline unsigned char ByteOf(char c) {
    return static_cast<unsigned char>(c);
}

} // namespace rav
