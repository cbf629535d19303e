/*
 * Chooses a daily level by probing upward from a random start, and falls back to the oldest
 * hand-out when none is free.
 */
#include "calendar/DailyLevelDraw.h"

#include <algorithm>

DailyLevelDraw::Result DailyLevelDraw::Pick(int count, const std::vector<int>& inUse, int draw) {
    if (count <= 0) return {};
    std::vector<bool> used(static_cast<size_t>(count), false);
    for (int i : inUse)
        if (i >= 0 && i < count) used[static_cast<size_t>(i)] = true;

    // The remainder keeps the sign of draw: -3 with count 5 gives -3, then 2.
    int r = draw % count;
    if (r < 0) r += count;
    for (int step = 0; step < count; ++step) {
        if (!used[static_cast<size_t>(r)]) return {r, false};
        r = r + 1 == count ? 0 : r + 1;
    }

    // Everything is in use: the level whose latest hand-out lies furthest back.
    std::vector<int> latest(static_cast<size_t>(count), -1);
    // Later positions overwrite earlier ones: count 3 with 0, 1, 2, 0 gives latest 3, 1, 2, so
    // level 1 is reused.
    for (size_t at = 0; at < inUse.size(); ++at) {
        const int i = inUse[at];
        if (i >= 0 && i < count) latest[static_cast<size_t>(i)] = static_cast<int>(at);
    }
    const auto oldest = std::min_element(latest.begin(), latest.end());
    return {static_cast<int>(oldest - latest.begin()), true};
}
