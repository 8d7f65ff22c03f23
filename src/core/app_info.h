#pragma once

// Program identity shown in captions and sent to the server.

#include "core/version.h"

#include <string_view>

namespace rav {

inline constexpr std::string_view ShortProductTitle = "RAV 20/21";
/// Separator between a window's own title and AppTitle.
inline constexpr std::string_view CaptionSeparator = "  -  ";

/// "Wahr" and "Falsch": only the exact text "Wahr" reads as true.
inline constexpr std::string_view TrueText = "Wahr";
inline constexpr std::string_view FalseText = "Falsch";
inline bool BoolFromText(std::string_view text) {
    return text == TrueText;
}
inline std::string_view BoolToText(bool value) {
    return value ? TrueText : FalseText;
}

} // namespace rav
