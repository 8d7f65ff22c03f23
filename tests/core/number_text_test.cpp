/*
 * Tests the text-to-number helpers. ParseInteger accepts only a plain decimal int, with spaces at
 * the ends and an optional sign. ParseNumber reads the whole text into the given type in the given
 * base. Trimmed cuts a chosen set of characters off both ends.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rav {
namespace {

TEST(NumberText, ParseIntegerTakesBlanksAndSignsButNothingElse) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // Spaces around the digits are accepted but a tab is not. The int range ends exactly at
    // 2147483647, so one more gives no value, as do a lone sign, a hex prefix and a decimal point.
    const Case cases[] = {
        {"0", 0},
        {"17", 17},
        {" 17 ", 17},
        {"-1", -1},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1a", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"\t1", std::nullopt},
        {"+", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ParseNumberNeedsTheWholeTextInRange) {
    EXPECT_EQ(ParseNumber<unsigned>("65535"), 65535U);
    EXPECT_EQ(ParseNumber<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint32_t>("C0E0FF", 16), 0xC0E0FFU);
    EXPECT_EQ(ParseNumber<std::uint32_t>("C0E0FG", 16), std::nullopt);
    // Unlike ParseInteger, ParseNumber refuses a leading space: the whole text must be digits of
    // the base.
    EXPECT_EQ(ParseNumber<long>(" 5"), std::nullopt);
}

TEST(NumberText, TrimmedCutsOnlyTheGivenCharactersAtTheEnds) {
    EXPECT_EQ(Trimmed("  a b  "), "a b");
    EXPECT_EQ(Trimmed("   "), "");
    EXPECT_EQ(Trimmed(""), "");
    EXPECT_EQ(Trimmed("\t a\t", " "), "\t a\t");
    EXPECT_EQ(Trimmed(std::string_view("\0 a \t", 5), std::string_view(" \t\0", 3)), "a");
}

} // namespace
} // namespace rav
