#pragma once

#include <string_view>
#include <vector>

namespace rav {

/// The parts of a text between separators; n separators always give n + 1 parts, empty ones
/// included, so field counts can be checked exactly.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

} // namespace rav
