// The display-free parts of the main window: the panel's motion, the result boxes' numbers
// and the texts built from the season.

#include "core/catalogue.h"
#include "main_window/matchday_texts.h"
#include "main_window/panel_animation.h"
#include "main_window/result_entry.h"
#include "main_window_fixture.h"

#include <gtest/gtest.h>

namespace rav::test {
namespace {

// The number of ticks and the panel's top after each one.
struct Motion {
    int Ticks = 0;
    std::vector<float> Tops;
};

// Starts at rest (step 0) and applies the tick until it reports arrival, at most 100 times; on
// arrival the step must be back at 0.
template <typename Tick>
Motion RunMotion(float from, Tick tick) {
    Motion motion;
    PanelAnimationState state{from, 0};
    for (int i = 0; i < 100; ++i) {
        const PanelTick step = tick(state);
        state = step.State;
        ++motion.Ticks;
        motion.Tops.push_back(state.Top);
        if (step.Arrived) {
            EXPECT_EQ(state.Step, 0);
            return motion;
        }
    }
    ADD_FAILURE() << "the panel never arrived";
    return motion;
}

TEST(PanelAnimation, OpensIn37TicksAndClosesIn34FromRest) {
    const Motion opening = RunMotion(PanelClosedTop, PanelOpeningTick);
    EXPECT_EQ(opening.Ticks, 37);
    EXPECT_EQ(opening.Tops.back(), PanelOpenTop);
    // Twelve linear ticks of 145 twips, then slowing ones.
    EXPECT_FLOAT_EQ(opening.Tops[11], PanelClosedTop - 12 * 145);
    // The twelfth step is at most 145 twips.
    EXPECT_LT(PanelClosedTop - opening.Tops[11] - (PanelClosedTop - opening.Tops[10]), 145.1F);
    // The thirteenth step is shorter than the twelfth, so the panel slows down.
    EXPECT_LT(opening.Tops[12] - opening.Tops[13], opening.Tops[11] - opening.Tops[12]);

    const Motion closing = RunMotion(PanelOpenTop, PanelClosingTick);
    EXPECT_EQ(closing.Ticks, 34);
    EXPECT_EQ(closing.Tops.back(), PanelClosedTop);

    // Every tick moves the panel strictly towards its end position.
    for (std::size_t i = 1; i < opening.Tops.size(); ++i) {
        EXPECT_LT(opening.Tops[i], opening.Tops[i - 1]) << "tick " << i;
    }
    for (std::size_t i = 1; i < closing.Tops.size(); ++i) {
        EXPECT_GT(closing.Tops[i], closing.Tops[i - 1]) << "tick " << i;
    }
}

TEST(PanelAnimation, LastStepOvershootIsReplacedByTheExactEndPosition) {
    // Just short of the end: the next step goes past it and lands exactly on it.
    EXPECT_EQ(PanelOpeningTick({PanelOpenTop + 1, 30}).State.Top, PanelOpenTop);
    EXPECT_TRUE(PanelOpeningTick({PanelOpenTop + 1, 30}).Arrived);
    EXPECT_EQ(PanelClosingTick({PanelClosedTop - 1, 30}).State.Top, PanelClosedTop);
    // A closing start from the open position does not arrive on its first tick.
    EXPECT_FALSE(PanelClosingTick({PanelOpenTop, 0}).Arrived);
}

// One to four ASCII digits are accepted, leading zeros included, so 9999 is the highest; signs,
// spaces, dots, letters, five digits and the empty text give nothing.
TEST(ResultBoxes, GoalsFromText) {
    const struct {
        const char* Text;
        std::optional<std::int16_t> Goals;
    } cases[] = {
        {"0", 0},
        {"3", 3},
        {"03", 3},
        {"9999", 9999},
        {"", std::nullopt},
        {"12345", std::nullopt},
        {"a", std::nullopt},
        {"1a", std::nullopt},
        {"-1", std::nullopt},
        {" 2", std::nullopt},
        {"2.0", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GoalsFromText(c.Text), c.Goals) << '"' << c.Text << '"';
    }
}

// Slot k reads boxes 2k (home) and 2k+1 (away).
TEST(ResultBoxes, ApplyWritesEveryUsedSlotAndOnlyGoalsAndPlayed) {
    SeasonData season;
    FillSeason(season);
    // A copy taken before the apply, so teams and kick-off can be checked as unchanged.
    const Match untouched = season.MatchAt(3, 1, 0);
    std::array<std::string, ResultBoxCount> boxes;
    boxes[0] = "2"; // slot 0: 2:1
    boxes[1] = "01";
    boxes[2] = "4"; // slot 1: half filled -> reset
    boxes[4] = "x"; // slot 2: pasted text -> reset
    boxes[5] = "1";
    boxes[10] = "7"; // slot 5 is not used in an 11-team league
    boxes[11] = "7";
    ApplyResultTexts(season, 3, 1, boxes);

    const Match& first = season.MatchAt(3, 1, 0);
    EXPECT_TRUE(first.Played);
    EXPECT_EQ(first.HomeGoals, 2);
    EXPECT_EQ(first.AwayGoals, 1);
    EXPECT_EQ(first.HomeTeam, untouched.HomeTeam);
    EXPECT_EQ(first.KickOff, untouched.KickOff);
    // Slots 1 and 2 are invalid and slots 3 and 4 are empty, so all four are reset although the
    // season had them played.
    for (int k = 1; k < 5; ++k) {
        const Match& match = season.MatchAt(3, 1, k);
        EXPECT_FALSE(match.Played) << k;
        EXPECT_EQ(match.HomeGoals, NoGoals) << k;
        EXPECT_EQ(match.AwayGoals, NoGoals) << k;
    }
    // Slot 5 was never filled in league 3 and stays cleared despite its boxes.
    EXPECT_EQ(season.MatchAt(3, 1, 5), Match::Cleared());
}

TEST(MatchdayTexts, FixtureLineDeductionAndMatchdayCaption) {
    // Fields in order: home, away, home goals, away goals, played, kick-off.
    Match match{"Home FC", "Away SV", 1, 0, true, "19.09.20 14:00"};
    // Two spaces after the weekday; a tab and two spaces before the home team.
    EXPECT_EQ(FixtureLine(match, "Sa"), "Sa  19.09.20 14:00\t  Home FC  -  Away SV");
    // The singular form is used for 1.
    EXPECT_EQ(DeductionTooltip(1), "1 Punkt Abzug");
    EXPECT_EQ(DeductionTooltip(3), "3 Punkte Abzug");
    EXPECT_EQ(CurrentDayCaption(12), "<-  12. Spieltag  ");
}

} // namespace
} // namespace rav::test
