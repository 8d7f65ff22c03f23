#pragma once

#include <optional>
#include <string_view>

namespace rav {

/// A decimal integer with optional sign and surrounding blanks ("-1", " 17 "); nothing when
/// the text is anything else or does not fit an int.
std::optional<int> ParseInteger(std::string_view text);

} // namespace rav
