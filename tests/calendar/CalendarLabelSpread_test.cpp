// Spreading a row of labels that would crowd each other.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/CalendarLabelSpread.h"

namespace {

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
}

TEST(CalendarLabelSpread, OnlyCrowdedLabelsMoveAndAGroupKeepsItsMean) {
    // Widths 80 with a gap of 20: centres need 100 between them.
    const std::vector<float> widths(5, 80);
    // Far apart: unchanged.
    ExpectNear(CalendarLabelSpread::Spread({-300, -100, 100, 300}, {80, 80, 80, 80}, 20, -1000, 1000),
               {-300, -100, 100, 300});
    // The first two 60 apart: each moves 20 away from their mean; the others stay.
    ExpectNear(CalendarLabelSpread::Spread({-300, -240, 0, 200, 400}, widths, 20, -1000, 1000),
               {-320, -220, 0, 200, 400});
    // Pushed apart, the pair would crowd the next label: the three share one mean position.
    ExpectNear(CalendarLabelSpread::Spread({-300, -240, -160}, {80, 80, 80}, 20, -1000, 1000),
               {-333.333f, -233.333f, -133.333f});
}

TEST(CalendarLabelSpread, TheRowStaysWithinItsBoundsAndOddInputIsLeftAlone) {
    // The pair at the left end may not leave [-340, ...]: the second label moves instead.
    ExpectNear(CalendarLabelSpread::Spread({-290, -230}, {80, 80}, 20, -340, 1000), {-300, -200});
    // And at the right end.
    ExpectNear(CalendarLabelSpread::Spread({230, 290}, {80, 80}, 20, -1000, 340), {200, 300});
    ExpectNear(CalendarLabelSpread::Spread({1, 2}, {80}, 20, -1000, 1000), {1, 2});
    EXPECT_TRUE(CalendarLabelSpread::Spread({}, {}, 20, -1000, 1000).empty());
}

}  // namespace
