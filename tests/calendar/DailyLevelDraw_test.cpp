/*
 * Checks how DailyLevelDraw::Pick turns a draw into a level index, given the number of levels and
 * the list of those in use. While a level is free, the pick is the first free one from the draw
 * upwards, wrapping at the count. With none free, the order of the in-use list decides and the
 * result is flagged as reused.
 */
#include "calendar/DailyLevelDraw.h"

#include <gtest/gtest.h>

namespace {

struct DrawCase {
    const char* what;
    int count;
    // Oldest first: the order matters once no level is free.
    std::vector<int> inUse;
    int draw;
    DailyLevelDraw::Result expected;
};

}  // namespace

TEST(DailyLevelDrawTest, MovesUpPastLevelsInUseAndWrapsToZero) {
    // The negative case needs care because -1 % 4 is -1 in C++, while the expected index is 3.
    const DrawCase cases[] = {
        {"a free draw stays", 4, {1, 2}, 0, {0, false}},
        {"1 and 2 in use: a draw of 1 picks 3", 4, {1, 2}, 1, {3, false}},
        {"3 in use as well: a draw of 3 wraps to 0", 4, {1, 2, 3}, 3, {0, false}},
        {"a draw of 1 walks 1, 2, 3 and wraps to 0", 4, {1, 2, 3}, 1, {0, false}},
        {"only the last is free, from 0", 4, {0, 1, 2}, 0, {3, false}},
        {"only the last is free, from itself", 4, {0, 1, 2}, 3, {3, false}},
        {"indices of a longer list of another language do not count", 3, {7, 0, 9}, 0, {1, false}},
        {"a draw outside the range is taken modulo the count", 4, {}, 6, {2, false}},
        {"a negative draw too", 4, {}, -1, {3, false}},
        {"one level, free", 1, {}, 0, {0, false}},
        {"no daily levels", 0, {}, 0, {-1, false}},
    };
    for (const DrawCase& c : cases)
        EXPECT_EQ(DailyLevelDraw::Pick(c.count, c.inUse, c.draw), c.expected) << c.what;
}

TEST(DailyLevelDrawTest, WhenEveryLevelIsInUseTheOneHandedOutLongestAgoComesAgain) {
    // The draw does not matter any more.
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_EQ(DailyLevelDraw::Pick(3, {2, 0, 1}, draw), (DailyLevelDraw::Result{2, true})) << draw;

    // Handing out again and again goes round the whole list, never the same level twice running.
    std::vector<int> inUse = {2, 0, 1};
    std::vector<int> handedOut;
    for (int day = 0; day < 6; ++day) {
        const DailyLevelDraw::Result r = DailyLevelDraw::Pick(3, inUse, day);
        ASSERT_TRUE(r.reused);
        handedOut.push_back(r.index);
        // The list grows with duplicates, so a level's age counts from its last entry: after {2,
        // 0, 1, 2} the next pick is 0, not the 2 in front.
        inUse.push_back(r.index);
    }
    EXPECT_EQ(handedOut, (std::vector<int>{2, 0, 1, 2, 0, 1}));

    // Once a level is released again it is the only pick.
    EXPECT_EQ(DailyLevelDraw::Pick(3, {2, 0}, 2), (DailyLevelDraw::Result{1, false}));
    // A single level has no alternative, so it repeats at once.
    EXPECT_EQ(DailyLevelDraw::Pick(1, {0}, 0), (DailyLevelDraw::Result{0, true}));
}
