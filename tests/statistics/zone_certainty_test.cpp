#include "core/catalogue.h"
#include "core/standings.h"
#include "statistics/exact_places.h"
#include "statistics/zone_certainty.h"
#include "support/real_season.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

using namespace std::chrono;

struct MarkerCase {
    int League;
    int Best;
    int Worst;
    int CurrentRank;
    const char* Expected; ///< "" for no marker
};

TEST(ZoneMarkerOfTest, NamesWhatIsCertainForTheZones) {
    for (const MarkerCase& c : {
             MarkerCase{0, 1, 1, 1, "Meister"},
             MarkerCase{0, 1, 2, 1, ""},
             MarkerCase{0, 17, 18, 18, "Rechnerisch abgestiegen"},
             MarkerCase{0, 16, 16, 16, "Rechnerisch in der Relegation"},
             MarkerCase{0, 16, 18, 17, "Rechnerisch mindestens Relegation"},
             MarkerCase{0, 15, 18, 17, ""},
             MarkerCase{0, 10, 15, 12, "Rechnerisch gerettet"},
             MarkerCase{0, 2, 15, 5, ""}, // safe, but in the upper half that is no news
             MarkerCase{1, 1, 2, 2, "Rechnerisch aufgestiegen"},
             MarkerCase{1, 3, 3, 3, "Rechnerisch in der Aufstiegsrelegation"},
             MarkerCase{2, 17, 20, 19, "Rechnerisch abgestiegen"},
             MarkerCase{3, 1, 5, 4, "Rechnerisch in der Meisterrunde"},
             MarkerCase{4, 6, 11, 9, "Rechnerisch in der Abstiegsrunde"},
             MarkerCase{5, 18, 20, 20, "Rechnerisch abgestiegen"},
             MarkerCase{6, 1, 1, 1, "Meister"},
         }) {
        EXPECT_EQ(ZoneMarkerOf(c.League, c.Best, c.Worst, c.CurrentRank).Text, c.Expected)
            << "league " << c.League << " places " << c.Best << ".." << c.Worst;
    }
}

// The 1. Bundesliga 2020/21 after matchday 33 (before 22 May 2021) against how it ended:
// Bayern München champion, FC Schalke 04 relegated long before, 1. FC Köln into the
// relegation play-off and Werder Bremen down on the last day.
TEST(ZoneMarkersTest, RealSeasonAfterMatchday33AgreesWithTheOutcome) {
    const auto full = test::LoadRealSeason();
    auto season = std::make_unique<SeasonData>(*full);
    test::ForgetResultsFrom(*season, 2021y / May / 22);
    const std::vector<ZoneMarker> markers = ZoneMarkers(*season, 0);
    ASSERT_EQ(markers.size(), 18u);
    EXPECT_EQ(markers[6].Text, "Meister");                  // Bayern München
    EXPECT_EQ(markers[11].Text, "Rechnerisch abgestiegen"); // FC Schalke 04

    // Every team ended where the exact method said it could, and no certainty was wrong.
    const StandingsTable final = ComputeStandings(*full, 0, 34);
    const LeagueOutlook outlook = LeagueOutlookOf(*season, 0, 33);
    for (int slot = 0; slot < 18; ++slot) {
        const int rank = final[static_cast<std::size_t>(slot)].Rank;
        const auto range = ExactPlaceRange(outlook, slot, 34);
        ASSERT_TRUE(range);
        EXPECT_LE(range->Best, rank) << CatalogueTeamName(0, slot);
        EXPECT_GE(range->Worst, rank) << CatalogueTeamName(0, slot);
        const ZoneMarker& marker = markers[static_cast<std::size_t>(slot)];
        if (marker.Kind == ZoneMarkerKind::Safe) {
            EXPECT_LT(rank, 16) << CatalogueTeamName(0, slot);
        }
        if (marker.Kind == ZoneMarkerKind::Relegated) {
            EXPECT_GE(rank, 17) << CatalogueTeamName(0, slot);
        }
    }
    EXPECT_EQ(final[6].Rank, 1);
    EXPECT_EQ(final[11].Rank, 18);
}

TEST(ZoneMarkersTest, FinishedSeasonMarksTheFinalTable) {
    const auto season = test::LoadRealSeason();
    const std::vector<ZoneMarker> markers = ZoneMarkers(*season, 0);
    ASSERT_EQ(markers.size(), 18u);
    EXPECT_EQ(markers[6].Text, "Meister");
    EXPECT_EQ(markers[0].Text, "Rechnerisch in der Relegation"); // 1. FC Köln, 16th
    EXPECT_EQ(markers[17].Text, "Rechnerisch abgestiegen");      // Werder Bremen, 17th
}

// With a fixture missing, the remaining matches are not all known and nothing is certain: a
// league without any fixtures must not crown its first listed team.
TEST(ZoneMarkersTest, MissingFixturesMakeNothingCertain) {
    const auto empty = std::make_unique<SeasonData>();
    auto cut = test::LoadRealSeason();
    cut->League(0).Matchdays[33][8] = Match::Cleared();
    for (const SeasonData* season : {empty.get(), cut.get()}) {
        EXPECT_FALSE(FixturesComplete(*season, 0));
        const std::vector<ZoneMarker> markers = ZoneMarkers(*season, 0);
        ASSERT_EQ(markers.size(), 18u);
        for (const ZoneMarker& marker : markers) {
            EXPECT_EQ(marker.Kind, ZoneMarkerKind::None) << marker.Text;
        }
    }
}

} // namespace
} // namespace rav
