#pragma once

// The fuzzer's bytes as the ANSI text the parsers take.

#include <cstdint>
#include <string_view>

namespace rav::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The first byte picks a league (0..7) and the rest is the text, so one corpus covers the
/// leagues of every size.
inline int TakeLeague(std::string_view& text) {
    if (text.empty()) {
        return 0;
    }
    const int league = static_cast<unsigned char>(text.front()) % 8;
    text.remove_prefix(1);
    return league;
}

} // namespace rav::fuzz
