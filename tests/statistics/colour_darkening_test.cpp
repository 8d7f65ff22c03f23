#include "statistics/colour_darkening.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

struct DarkeningCase {
    const char* Text;
    std::uint32_t Expected;
};

class DarkenColourStringTest : public ::testing::TestWithParam<DarkeningCase> {};

TEST_P(DarkenColourStringTest, LowersTheHighDigitOfEachComponentByThree) {
    EXPECT_EQ(DarkenColourString(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DarkenColourStringTest,
    ::testing::Values(DarkeningCase{"&HEEEEFF", 0xBEBECF},   // very light red
                      DarkeningCase{"&HC8D0D4", 0x98A0A4},   // beyond the team count
                      DarkeningCase{"&H0A1B2C", 0x0A0B0C},   // 0, 1 and 2 stop at 0
                      DarkeningCase{"&HA0B0C0", 0x708090},   // A, B, C become 7, 8, 9
                      DarkeningCase{"&H3FDF9F", 0x0FAF6F},   // 3 -> 0, D -> A, 9 -> 6
                      DarkeningCase{"&HAFEFFF", 0x7FBFCF})); // the champion's gold

} // namespace
} // namespace rav
