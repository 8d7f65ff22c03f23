#include "colour_darkening.h"

#include "core/row_colours.h"

#include <string>

namespace rav {
namespace {

char Darker(char digit) {
    switch (digit) {
    case '0':
    case '1':
    case '2':
        return '0';
    case 'A':
        return '7';
    case 'B':
        return '8';
    case 'C':
        return '9';
    default:
        return static_cast<char>(digit - 3);
    }
}

} // namespace

std::uint32_t DarkenColourString(std::string_view colourText) {
    std::string text(colourText);
    // Positions 3, 5 and 7 of "&HBBGGRR": the high digit of each component.
    for (std::size_t i = 2; i < 7 && i < text.size(); i += 2) {
        text[i] = Darker(text[i]);
    }
    return ColourValue(text);
}

} // namespace rav
