/*
 * Holds the fixed table of leagues: each league's names, team count, matches per matchday,
 * matchday count, and team names with image ids per slot. Lookups take a league id, which indexes
 * Entries directly. Names are stored as UTF-8 literals and converted to ANSI once, into Names, the
 * first time any name is asked for. An id outside the range reads as league 0 for the name
 * lookups, while the count lookups give 0 for it. Slots past a league's team count hold empty
 * names and zero ids.
 */
#include "catalogue.h"

#include "ansi_text.h"

#include <array>

namespace rav {
namespace {

// One league's fixed data; TeamNames and ImageIds are indexed by the same slot.
struct LeagueEntry {
    const char* ShortName;
    const char* LongName;
    std::int16_t Teams;
    std::int16_t MatchesPerDay;
    std::int16_t Matchdays;
    // Only the first Teams slots are real; the rest are empty strings.
    std::array<const char*, MaxTeamSlots> TeamNames;
    std::array<std::int32_t, MaxTeamSlots> ImageIds;
};

// Sources are UTF-8; the names are turned into ANSI once, on first use.
const std::array<LeagueEntry, MaxLeagues> Entries = {{
    {"1. Bundesliga",
     "1. Fußball Bundesliga",
     18,
     9,
     34,
     {"1. FC Köln",
      "1. FC Union Berlin",
      "1. FSV Mainz 05",
      "1899 Hoffenheim",
      "Arminia Bielefeld",
      "Bayer Leverkusen",
      "Bayern München",
      "Bor. Mönchengladbach",
      "Borussia Dortmund",
      "Eintracht Frankfurt",
      "FC Augsburg",
      "FC Schalke 04",
      "Hertha BSC",
      "RB Leipzig",
      "SC Freiburg",
      "VfB Stuttgart",
      "VfL Wolfsburg",
      "Werder Bremen",
      "",
      "",
      "",
      ""},
     {213, 330, 337,   442, 228, 236, 222, 221, 210, 205, 342,
      206, 209, 13247, 245, 215, 246, 202, 0,   0,   0,   0}},
    {"2. Bundesliga",
     "2. Fußball Bundesliga",
     18,
     9,
     34,
     {"1. FC Heidenheim 1846",
      "1. FC Nürnberg",
      "Eintracht Braunschweig",
      "Erzgebirge Aue",
      "FC St. Pauli",
      "Fortuna Düsseldorf",
      "Hamburger SV",
      "Hannover 96",
      "Holstein Kiel",
      "Jahn Regensburg",
      "Karlsruher SC",
      "SC Paderborn 07",
      "SpVgg Greuther Fürth",
      "SV Darmstadt 98",
      "SV Sandhausen",
      "VfL Bochum",
      "VfL Osnabrück",
      "Würzburger Kickers",
      "",
      "",
      "",
      ""},
     {4497, 212, 217, 424, 234, 223, 211, 218, 385, 355, 208,
      422,  331, 235, 491, 229, 341, 363, 0,   0,   0,   0}},
    {"3. Liga",
     "3. Fußball Liga",
     20,
     10,
     38,
     {"1. FC Kaiserslautern",
      "1. FC Magdeburg",
      "1. FC Saarbrücken",
      "Bayern München II",
      "Dynamo Dresden",
      "FC Ingolstadt 04",
      "FSV Zwickau",
      "Hallescher FC",
      "Hansa Rostock",
      "KFC Uerdingen 05",
      "MSV Duisburg",
      "SC Verl",
      "SpVgg Unterhaching",
      "SV Meppen",
      "SV Wehen Wiesbaden",
      "TSV 1860 München",
      "Türkgücü München",
      "VfB Lübeck",
      "Viktoria Köln",
      "Waldhof Mannheim",
      "",
      ""},
     {214, 427, 203, 434, 242, 4856,  401, 373, 243, 233, 216,
      428, 248, 378, 437, 204, 27611, 402, 381, 338, 0,   0}},
    {"Regionalliga Nord (Nord)",
     "Fußball Regionalliga Nord (Nord)",
     11,
     5,
     22,
     {"1. FC Phönix Lübeck",
      "Altona 93",
      "Eintracht Norderstedt",
      "FC St. Pauli II",
      "FC Teutonia 05",
      "Hamburger SV II",
      "Heider SV",
      "Holstein Kiel II",
      "Lüneburger SK Hansa",
      "SV Drochtersen/Assel",
      "Weiche Flensburg 08",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      ""},
     {3930, 462, 448, 454, 15614, 449, 2858, 4935, 11781, 12084, 13547,
      0,    0,   0,   0,   0,     0,   0,    0,    0,     0,     0}},
    {"Regionalliga Nord (Süd)",
     "Fußball Regionalliga Nord (Süd)",
     11,
     5,
     22,
     {"Atlas Delmenhorst",
      "FC Oberneuland",
      "Hannover 96 II",
      "HSC Hannover",
      "Schwarz-Weiß Rehden",
      "SSV Jeddeloh",
      "TSV Havelse",
      "VfB Oldenburg",
      "VfL Wolfsburg II",
      "VfV Hildesheim",
      "Werder Bremen II",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      ""},
     {459, 2924, 3145, 17648, 3458, 18938, 403, 379, 693, 4431, 426,
      0,   0,    0,    0,     0,    0,     0,   0,   0,   0,    0}},
    {"Regionalliga Nordost",
     "Fußball Regionalliga Nordost",
     20,
     10,
     38,
     {"1. FC Lok Leipzig",
      "Berliner AK 07",
      "BFC Dynamo",
      "Bischofswerdaer FV",
      "BSG Chemie Leipzig",
      "Chemnitzer FC",
      "Energie Cottbus",
      "FC Carl Zeiss Jena",
      "FC Viktoria 1889 Berlin",
      "FSV 63 Luckenwalde",
      "Germania Halberstadt",
      "Hertha BSC II",
      "Optik Rathenow",
      "SV Babelsberg 03",
      "SV Lichtenberg 47",
      "TeBe Berlin",
      "Union Fürstenwalde",
      "VfB Auerbach",
      "VSG Altglienicke",
      "ZFC Meuselwitz",
      "",
      ""},
     {244, 4960, 470, 478,  17717, 340,   249,  372,   727,  13431, 4859,
      464, 479,  334, 4360, 356,   16329, 4968, 15948, 4965, 0,     0}},
    {"Regionalliga West",
     "Fußball Regionalliga West",
     21,
     10,
     42,
     {"1. FC Köln II",
      "Alemannia Aachen",
      "Bonner SC",
      "Bor. Mönchengladbach II",
      "Borussia Dortmund II",
      "FC Schalke 04 II",
      "FC Wegberg-Beeck",
      "Fortuna Düsseldorf II",
      "Fortuna Köln",
      "Preußen Münster",
      "Rot Weiss Ahlen",
      "Rot-Weiss Essen",
      "Rot-Weiß Oberhausen",
      "SC Wiedenbrück",
      "Sportfreunde Lotte",
      "SV 19 Straelen",
      "SV Bergisch Gladbach 09",
      "SV Lippstadt 08",
      "SV Rödinghausen",
      "VfB Homberg",
      "Redazedoved UZ",
      ""},
     {2413, 225, 395,  725,  433, 697,  4842, 2932,  231,  207, 335,
      224,  336, 4082, 4440, 722, 4297, 4986, 20645, 4493, 230, 0}},
    {"Regionalliga Südwest",
     "Fußball Regionalliga Südwest",
     22,
     11,
     42,
     {"1. FSV Mainz 05 II",
      "1899 Hoffenheim II",
      "Bahlinger SC",
      "Bayern Alzenau",
      "Eintracht Stadtallendorf",
      "FC 08 Homburg",
      "FC Gießen ",
      "FC-Astoria Walldorf",
      "FK Pirmasens",
      "FSV Frankfurt",
      "Hessen Kassel",
      "Kickers Offenbach",
      "Rot-Weiß Koblenz",
      "SC Freiburg II",
      "SG Sonnenhof Großaspach",
      "SSV Ulm 1846",
      "SV 07 Elversberg",
      "TSG Balingen",
      "TSV Schott Mainz",
      "TSV Steinbach Haiger",
      "VfB Stuttgart II",
      "VfR Aalen"},
     {692, 4951,  2442, 6066, 9549, 238, 16831, 4971,  345,   354, 370,
      226, 24569, 691,  6015, 368,  435, 12039, 21464, 21462, 443, 440}},
}};

// ANSI copies of the table's texts: index 0 of LeagueNames is the short form and index 1 the long
// form.
struct AnsiNames {
    std::array<std::array<std::string, 2>, MaxLeagues> LeagueNames;
    std::array<std::array<std::string, MaxTeamSlots>, MaxLeagues> TeamNames;
};

const AnsiNames& Names() {
    // A function-local static built by the lambda, so the conversion runs once on first use. That
    // first use can come from any of the name lookups.
    static const AnsiNames names = [] {
        AnsiNames n;
        for (std::size_t l = 0; l < Entries.size(); ++l) {
            n.LeagueNames[l][0] = AnsiFromUtf8(Entries[l].ShortName);
            n.LeagueNames[l][1] = AnsiFromUtf8(Entries[l].LongName);
            for (std::size_t s = 0; s < MaxTeamSlots; ++s) {
                // Empty unused slots convert to empty strings, which CatalogueSlotOfName never
                // matches.
                n.TeamNames[l][s] = AnsiFromUtf8(Entries[l].TeamNames[s]);
            }
        }
        return n;
    }();
    return names;
}

// Falls back to league 0, so array access cannot go out of range. The counting functions check
// IsLeagueId themselves, so they answer 0 for a bad id instead of league 0's numbers.
std::size_t EntryIndex(int leagueId) {
    return IsLeagueId(leagueId) ? static_cast<std::size_t>(leagueId) : 0;
}

} // namespace

bool IsLeagueId(int leagueId) {
    return leagueId >= 0 && leagueId < MaxLeagues;
}

// An invalid id gives 0 teams, so loops bounded by this count do no work.
std::int16_t TeamCount(int leagueId) {
    return IsLeagueId(leagueId) ? Entries[EntryIndex(leagueId)].Teams : std::int16_t{0};
}

std::int16_t MatchesPerMatchday(int leagueId) {
    return IsLeagueId(leagueId) ? Entries[EntryIndex(leagueId)].MatchesPerDay : std::int16_t{0};
}

std::int16_t MatchdayCount(int leagueId) {
    return IsLeagueId(leagueId) ? Entries[EntryIndex(leagueId)].Matchdays : std::int16_t{0};
}

// An invalid id gives -1 here; the same holds for the two functions below.
std::int16_t LastTeamIndex(int leagueId) {
    return static_cast<std::int16_t>(TeamCount(leagueId) - 1);
}

std::int16_t LastMatchSlotIndex(int leagueId) {
    return static_cast<std::int16_t>(MatchesPerMatchday(leagueId) - 1);
}

std::int16_t LastMatchdayIndex(int leagueId) {
    return static_cast<std::int16_t>(MatchdayCount(leagueId) - 1);
}

// An invalid id returns league 0's name rather than an empty one.
const std::string& LeagueName(int leagueId, bool longForm) {
    return Names().LeagueNames[EntryIndex(leagueId)][longForm ? 1 : 0];
}

int CatalogueSlotOfName(int leagueId, std::string_view name) {
    // Checked first because unused slots hold empty names.
    if (name.empty()) {
        return -1;
    }
    // Only the league's real slots are searched; an exact byte comparison of ANSI text picks the
    // first match.
    for (int slot = 0; slot < TeamCount(leagueId); ++slot) {
        if (CatalogueTeamName(leagueId, slot) == name) {
            return slot;
        }
    }
    return -1;
}

// The league falls back to 0, but the slot is not checked against the team count. std::array::at
// throws std::out_of_range past the array, and a negative slot turns huge once cast to size_t and
// throws as well.
const std::string& CatalogueTeamName(int leagueId, int slot) {
    return Names().TeamNames[EntryIndex(leagueId)].at(static_cast<std::size_t>(slot));
}

// Same slot rule as CatalogueTeamName; unused slots give 0.
std::int32_t CatalogueTeamImageId(int leagueId, int slot) {
    return Entries[EntryIndex(leagueId)].ImageIds.at(static_cast<std::size_t>(slot));
}

} // namespace rav
