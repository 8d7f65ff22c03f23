#pragma once

// The darker shade of a zone colour that marks reachable places in the chart.

#include <cstdint>
#include <string_view>

namespace rav {

/// Lowers the high hexadecimal digit of blue, green and red of a colour text "&HBBGGRR" by 3
/// (0, 1 and 2 become 0) and returns the Windows colour value: "&HEEEEFF" gives 0xBEBECF.
std::uint32_t DarkenColourString(std::string_view colourText);

} // namespace rav
