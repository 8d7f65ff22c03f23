/*
 * Builds the fixed colour text of every rank in every league once, and reads colour values. Each
 * league's ranks are given as consecutive zones, each ending at an inclusive last rank, which Fill
 * expands into 22 entries.
 */
#include "row_colours.h"

#include "core/number_text.h"

namespace rav {
namespace {

struct Zone {
    int LastRank;
    const char* Colour;
};

// The rank carries over between zones, so zones must come in ascending LastRank order. A zone
// ending below the current rank fills nothing, and ranks after the last zone keep an empty string.
void Fill(std::array<std::string, 22>& ranks, std::initializer_list<Zone> zones) {
    int rank = 1;
    for (const Zone& zone : zones) {
        for (; rank <= zone.LastRank; ++rank) {
            ranks[static_cast<std::size_t>(rank - 1)] = zone.Colour;
        }
    }
}

constexpr const char* Gold = "&HAFEFFF";
constexpr const char* LightYellow = "&HC4F9FF";
constexpr const char* PaleYellow = "&HE2FCFF";
constexpr const char* LightGreen = "&HDDF0DD";
constexpr const char* PaleGreen = "&HEEFFEE";
constexpr const char* Neutral = "&HE0E0E0";
constexpr const char* PaleRed = "&HEEEEFF";
constexpr const char* LightRed = "&HDDDDFF";
constexpr const char* Beyond = "&HC8D0D4";

// Entry t[n] is league id n, and every league's last zone ends at 22, so all ranks get a colour.
RowColourTable BuildRowColours() {
    RowColourTable t;
    Fill(t[0], {{1, Gold},
                {4, LightYellow},
                {5, PaleYellow},
                {6, LightGreen},
                {15, Neutral},
                {16, PaleRed},
                {18, LightRed},
                {22, Beyond}});
    Fill(t[1], {{2, LightGreen},
                {3, PaleGreen},
                {15, Neutral},
                {16, PaleRed},
                {18, LightRed},
                {22, Beyond}});
    Fill(t[2], {{2, PaleYellow},
                {3, LightGreen},
                {4, PaleGreen},
                {16, Neutral},
                {20, PaleRed},
                {22, Beyond}});
    Fill(t[3], {{5, PaleGreen}, {11, PaleRed}, {22, Beyond}});
    Fill(t[4], {{5, PaleGreen}, {11, PaleRed}, {22, Beyond}});
    Fill(t[5], {{1, PaleGreen}, {16, Neutral}, {17, PaleRed}, {20, LightRed}, {22, Beyond}});
    Fill(t[6], {{1, PaleGreen}, {16, Neutral}, {21, PaleRed}, {22, Beyond}});
    Fill(t[7], {{1, PaleGreen}, {16, Neutral}, {22, PaleRed}});
    return t;
}

} // namespace

const RowColourTable& RowColours() {
    // Built on the first call and shared by all later calls.
    static const RowColourTable table = BuildRowColours();
    return table;
}

// at() throws std::out_of_range for a league outside 0..7 or a rank outside 1..22.
const std::string& RowColour(int leagueId, int rank) {
    return RowColours()
        .at(static_cast<std::size_t>(leagueId))
        .at(static_cast<std::size_t>(rank - 1));
}

std::uint32_t ColourValue(std::string_view colourText) {
    // Needs "&H" and at least one digit after it. For example, "&HDDF0DD" parses as hex to
    // 0xDDF0DD, whose red byte is 0xDD.
    if (colourText.size() < 3 || colourText.substr(0, 2) != "&H") {
        return 0;
    }
    return ParseNumber<std::uint32_t>(colourText.substr(2), 16).value_or(0);
}

bool IsHighlightedTeam(int leagueId, std::string_view teamName) {
    return leagueId == 6 && teamName.find("Redazedoved UZ") != std::string_view::npos;
}

} // namespace rav
