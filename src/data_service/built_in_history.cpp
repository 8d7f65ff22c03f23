#include "core/ansi_text.h"
#include "data_service/built_in_history_text.h"
#include "data_service/update_check.h"

#include <string_view>

namespace rav {
namespace {

// The file ends with line breaks that are not part of the last entry; each LF becomes CR LF.
std::string BuildHistory() {
    std::string_view utf8 = BuiltInHistoryUtf8;
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) {
        utf8.remove_suffix(1);
    }
    std::string text;
    text.reserve(utf8.size() + utf8.size() / 16);
    for (const char c : utf8) {
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            text += '\r';
        }
        text += c;
    }
    return AnsiFromUtf8(text);
}

} // namespace

const std::string& BuiltInHistory() {
    static const std::string history = BuildHistory();
    return history;
}

} // namespace rav
