#include "text_equals.h"

#include "ansi_text.h"

namespace rav {
namespace {

// Upper-case letter of Windows-1252 for a lower-case one; other bytes stay as they are.
unsigned char FoldCase(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<unsigned char>(c - 0x20);
    }
    switch (c) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

} // namespace

bool TextEquals(std::string_view a, std::string_view b, int mode) {
    if (a.size() != b.size()) {
        return false;
    }
    if (mode == 0) {
        return a == b;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(ByteOf(a[i])) != FoldCase(ByteOf(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace rav
