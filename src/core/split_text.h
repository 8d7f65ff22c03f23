#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rav {

/// The parts of a text between separators; n separators always give n + 1 parts, empty ones
/// included, so field counts can be checked exactly.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

/// The Count parts of a text with exactly Count - 1 separators, or nothing. It allocates
/// nothing, for records read by the hundred where a vector per record would dominate.
template <std::size_t Count>
std::optional<std::array<std::string_view, Count>> SplitExactly(std::string_view text,
                                                                char separator) {
    static_assert(Count > 0);
    std::array<std::string_view, Count> parts;
    for (std::size_t i = 0; i + 1 < Count; ++i) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        parts[i] = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    if (text.find(separator) != std::string_view::npos) {
        return std::nullopt;
    }
    parts[Count - 1] = text;
    return parts;
}

} // namespace rav
