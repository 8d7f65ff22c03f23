#pragma once

// Zone colours: every rank of every league has a fixed background colour that marks its zone
// of the table. The colour belongs to the rank, not to the team. Colours are kept as the texts
// "&H" + BBGGRR (a Windows colour value: red in the low byte), which is also how the HTML
// export and the chart read them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rav {

using RowColourTable = std::array<std::array<std::string, 22>, 8>;

/// The colour texts of all 8 leagues x 22 ranks (rank r at position r - 1).
const RowColourTable& RowColours();

/// Colour text of a rank 1..22 of a league.
const std::string& RowColour(int leagueId, int rank);

/// The Windows colour value (0x00BBGGRR) of a colour text "&HBBGGRR"; 0 when unreadable.
std::uint32_t ColourValue(std::string_view colourText);

/// Red, green and blue of a Windows colour value.
inline int RedOf(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
inline int GreenOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
inline int BlueOf(std::uint32_t colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

/// The one highlighted team of the main window: league 6, name containing "Redazedoved UZ".
bool IsHighlightedTeam(int leagueId, std::string_view teamName);
inline constexpr std::uint32_t HighlightBackColour = 11496234; // RGB 2A 6B AF
inline constexpr std::uint32_t HighlightTextColour = 16777215; // white
inline constexpr std::uint32_t NormalTextColour = 0;

} // namespace rav
