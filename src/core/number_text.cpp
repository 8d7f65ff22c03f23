/*
 * Cuts characters from both ends of a text and reads a signed decimal integer through the shared
 * ParseNumber.
 */
#include "core/number_text.h"

namespace rav {

std::string_view Trimmed(std::string_view text, std::string_view cut) {
    const auto first = text.find_first_not_of(cut);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(cut) - first + 1);
}

std::optional<int> ParseInteger(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+')) {
        // std::from_chars accepts no leading '+', so one is removed here.
        text.remove_prefix(1);
    }
    return ParseNumber<int>(text);
}

} // namespace rav
