/*
 * Tests the byte-scrambling helpers against results computed by hand. CryptBytes is expected to
 * XOR each byte with the low eight bits of its index and with the complement of the key character
 * at that position, the key repeating as needed. CryptText must undo itself on any bytes, and
 * Toggle128Text must move bytes across the 128 boundary and back.
 */
#include "settings/text_scrambling.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace rav {
namespace {

// The key enters the mix complemented: 'a' (0x61) becomes 0x9E.
std::uint8_t Complement(char c) {
    return static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c));
}

TEST(CryptBytes, CombinesEachByteWithItsKeyCharacterAndItsIndex) {
    std::vector<std::uint8_t> bytes = {10, 20, 30, 40, 50};
    CryptBytes(bytes, "ab");
    for (std::size_t i = 0; i < 5; ++i) {
        const char key = i % 2 == 0 ? 'a' : 'b';
        // For i = 1 the byte 20 gives 20 ^ 1 = 21, then 21 ^ 0x9D (the complement of 'b') = 0x88.
        EXPECT_EQ(bytes[i], static_cast<std::uint8_t>((10 * (i + 1)) ^ i ^ Complement(key))) << i;
    }
}

TEST(CryptBytes, UsesOnlyTheLowEightBitsOfTheIndex) {
    for (std::string_view key : {std::string_view("k"), CryptKey}) {
        std::vector<std::uint8_t> bytes(301, 0);
        CryptBytes(bytes, key);
        // Zero bytes expose the mix: index 256 wraps to 0, leaving only the complemented key
        // character, while index 300 wraps to 44.
        EXPECT_EQ(bytes[256], Complement(key[256 % key.size()])) << key;
        EXPECT_EQ(bytes[300], static_cast<std::uint8_t>(44 ^ Complement(key[300 % key.size()])));
    }
}

TEST(CryptBytes, WithoutKeyComplementsTheBytes) {
    std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0F};
    // Traced: 0xFF at index 1 gives 0xFF ^ 1 = 0xFE, which is complemented to 0x01.
    CryptBytes(bytes, "");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0x01, 0xF2}));
}

TEST(CryptText, IsItsOwnInverseForEveryByteValue) {
    EXPECT_EQ(CryptText(""), "");
    EXPECT_EQ(CryptText("A"), std::string(1, static_cast<char>(0x41 ^ Complement('k'))));
    std::mt19937 random(4);
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths 255 and 256 sit either side of where the index wraps, and the fixed seed above keeps
    // each text repeatable.
    for (std::size_t length : {1u, 21u, 22u, 255u, 256u, 5000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += static_cast<char>(byte(random));
        }
        const std::string scrambled = CryptText(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(CryptText(scrambled), text) << length;
    }
}

TEST(Toggle128Text, MovesEachByteToTheOtherHalf) {
    // 'a' is 0x61, and 0xE1 is 0x61 + 128.
    EXPECT_EQ(Toggle128Text("abc"), "\xE1\xE2\xE3");
    EXPECT_EQ(Toggle128Text("\xE1\xE2\xE3"), "abc");
    EXPECT_EQ(Toggle128Text(std::string("\x80", 1)), "\x80"); // 128 stays
    EXPECT_EQ(Toggle128Text(std::string(1, '\0')), "\x80");   // 0 is not restored
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != 128) {
            all += static_cast<char>(b);
        }
    }
    EXPECT_EQ(Toggle128Text(Toggle128Text(all)), all);
    EXPECT_EQ(Toggle128Text(std::string(40000, 'x')).size(), 40000u);
}

} // namespace
} // namespace rav
