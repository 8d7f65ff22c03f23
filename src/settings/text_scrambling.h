#pragma once

// Two small reversible routines that keep values from being readable at a glance; they are
// obfuscation, not protection. CryptText (a keyed XOR with the byte's own index) guards values
// in the settings store; Toggle128Text (each byte moved to the other half of the 8-bit range)
// guards the text exchanged with the data server. Both work on the Windows-1252 bytes of the
// text; CryptText is its own inverse, and so is Toggle128Text for every byte but NUL, which
// comes back as 128 (the protocol's texts hold no NUL).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rav {

/// The fixed key of CryptText; part of the stored data's format.
inline constexpr std::string_view CryptKey = "k7Qw!x3Pz&Lm9Rt#4Vb2Y";

/// Scrambles the bytes in place with the key; byte i is also combined with (i AND 255).
void CryptBytes(std::span<std::uint8_t> bytes, std::string_view key);

/// CryptBytes with CryptKey over the text's bytes; "" stays "".
std::string CryptText(std::string_view text);

/// Each byte below 128 gains 128, each above 128 loses it; 128 itself stays as it is.
std::string Toggle128Text(std::string_view text);

} // namespace rav
