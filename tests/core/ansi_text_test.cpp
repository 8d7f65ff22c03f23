/*
 * Tests the conversion between Windows-1252 bytes and UTF-8, and TextEquals, which compares either
 * exactly or without regard to case depending on its mode.
 */
#include "core/ansi_text.h"
#include "core/text_equals.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// Every byte value from 0 to 255 must come back unchanged after converting to UTF-8 and back.
TEST(AnsiText, EveryByteSurvivesUtf8RoundTrip) {
    const std::string bytes = AllBytes();
    EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(bytes)), bytes);
}

TEST(AnsiText, MapsWindows1252Letters) {
    EXPECT_EQ(AnsiFromUtf8("Köln"), std::string("K\xF6ln"));
    EXPECT_EQ(AnsiFromUtf8("€ß°"), std::string("\x80\xDF\xB0"));
    EXPECT_EQ(Utf8FromAnsi("Gie\xDF"
                           "en"),
              "Gießen");
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(AnsiFromUtf8("a\u4E2Db"), "a?b");
    // A lone lead byte of a two-byte UTF-8 sequence yields a single '?'.
    EXPECT_EQ(AnsiFromUtf8("\xC3"), "?"); // truncated sequence
}

TEST(TextEquals, ComparesLengthAndBytesOrIgnoresCase) {
    struct Case {
        std::string a, b;
        int mode;
        bool equal;
    };
    // Mode 0 compares length and bytes, so a trailing blank makes names unequal. Mode 1 ignores
    // case, including Windows-1252 umlauts such as 0xD6 against 0xF6.
    const Case cases[] = {
        {"", "", 0, true},
        {"Hertha BSC", "Hertha BSC", 0, true},
        {"Hertha BSC", "hertha bsc", 0, false},
        {"Hertha BSC", "hertha bsc", 1, true},
        {"FC Gie\xDF"
         "en ",
         "FC Gie\xDF"
         "en",
         0, false},
        {"K\xD6LN", "k\xF6ln", 1, true},
        {"K\xD6LN", "k\xF6ln", 0, false},
        {"abc", "abd", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextEquals(c.a, c.b, c.mode), c.equal)
            << c.a << " / " << c.b << " mode " << c.mode;
    }
}

} // namespace
} // namespace rav
