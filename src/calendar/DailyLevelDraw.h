#pragma once
// How a calendar day gets its daily level on first play. The draw r (uniform in [0, count)) moves
// up past every index already given to a day, wrapping from the last index to 0, so a free level is
// always found while one exists.
//
// When every daily level is already given to a day the draw never fails: the day gets again the
// level handed out longest ago (the one whose latest entry in levelIndexDaily comes first), so the
// repeats go round the whole list instead of hitting the same level, and the level a player saw
// most recently comes back last. The result says so (`reused`), and the game starts that level
// afresh for the new day.
#include <vector>

class DailyLevelDraw {
  public:
    struct Result {
        int index = -1;       // the daily level for the day; -1 only when there are no daily levels
        bool reused = false;  // every level was in use: `index` is handed out a second time

        friend bool operator==(const Result&, const Result&) = default;
    };

    // `count` daily levels, `inUse` the indices already given (levelIndexDaily, in the order they
    // were given; entries outside 0 .. count-1 belong to a longer list of another language and are
    // ignored), `draw` the random start (taken modulo count).
    static Result Pick(int count, const std::vector<int>& inUse, int draw);
};
