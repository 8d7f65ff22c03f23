#include "split_text.h"

#include <algorithm>

namespace rav {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    // Counting first costs one pass over bytes already in cache and saves the reallocations,
    // which dominate splitting a league's thousand records.
    std::vector<std::string_view> parts;
    parts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace rav
