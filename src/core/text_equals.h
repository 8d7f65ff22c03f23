#pragma once

#include <string_view>

namespace rav {

/// True when both ANSI texts have the same length and are equal: mode 0 compares the bytes
/// exactly, any other mode ignores the case of Windows-1252 letters.
bool TextEquals(std::string_view a, std::string_view b, int mode = 0);

} // namespace rav
