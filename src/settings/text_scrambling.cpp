/*
 * Two reversible byte scramblers. CryptText copies the text and runs CryptBytes over the copy with
 * the fixed CryptKey, so applying it twice gives back the input. Toggle128Text moves each byte
 * between the lower and upper halves of the 8-bit range.
 */
#include "text_scrambling.h"

namespace rav {

void CryptBytes(std::span<std::uint8_t> bytes, std::string_view key) {
    const auto indexByte = [](std::size_t i) { return static_cast<std::uint8_t>(i & 0xFF); };
    const auto complement = [](char c) {
        return static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c));
    };
    if (key.empty()) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(~bytes[i] ^ indexByte(i));
        }
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // XOR is its own inverse, so a second pass with the same key over the same positions
        // restores each byte. The index term repeats every 256 bytes: byte 257 is combined with 1,
        // like byte 1.
        bytes[i] =
            static_cast<std::uint8_t>(bytes[i] ^ indexByte(i) ^ complement(key[i % key.size()]));
    }
}

std::string CryptText(std::string_view text) {
    std::string result(text);
    CryptBytes(std::span(reinterpret_cast<std::uint8_t*>(result.data()), result.size()), CryptKey);
    return result;
}

std::string Toggle128Text(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 128) {
            c = static_cast<char>(code + 128);
        } else if (code > 128) {
            c = static_cast<char>(code - 128);
        }
    }
    return result;
}

} // namespace rav
