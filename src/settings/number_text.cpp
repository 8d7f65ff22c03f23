/*
 * Turns decimal text into an int with std::from_chars, after trimming spaces and one leading plus
 * sign.
 */
#include "number_text.h"

#include <charconv>

namespace rav {

std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, overflow or any leftover character fails: "12a" and "++5" give nothing, and so
    // does a tab, since only spaces are trimmed.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace rav
