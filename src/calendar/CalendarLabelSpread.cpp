#include "calendar/CalendarLabelSpread.h"

#include <algorithm>
#include <cstddef>

std::vector<float> CalendarLabelSpread::Spread(const std::vector<float>& centres,
                                               const std::vector<float>& widths, float minGap, float lo,
                                               float hi) {
    const size_t n = centres.size();
    if (n != widths.size() || n == 0) return centres;
    // The least distance between the centres of label i and label i + 1.
    auto spacing = [&](size_t i) { return (widths[i] + widths[i + 1]) / 2 + minGap; };

    // Groups of labels packed tight, each at the mean of what its labels want: a new label joins the
    // group before it while that group, packed, would reach into it; joined groups settle again.
    struct Group {
        size_t first;
        size_t last;
        float sum;  // of (wanted centre - offset in the group)
        float x;    // centre of the group's first label
    };
    std::vector<float> offset(n, 0);
    for (size_t i = 1; i < n; ++i) offset[i] = offset[i - 1] + spacing(i - 1);
    std::vector<Group> groups;
    for (size_t i = 0; i < n; ++i) {
        Group g{i, i, centres[i] - offset[i], centres[i] - offset[i]};
        while (!groups.empty()) {
            const Group& before = groups.back();
            const float beforeLast = before.x + offset[before.last];
            if (beforeLast + spacing(before.last) <= g.x + offset[g.first]) break;
            g.first = before.first;
            g.sum += before.sum;
            g.x = g.sum / static_cast<float>(g.last - g.first + 1);
            groups.pop_back();
        }
        groups.push_back(g);
    }
    std::vector<float> out(n);
    for (const Group& g : groups)
        for (size_t i = g.first; i <= g.last; ++i) out[i] = g.x + offset[i];

    // Inside the bounds: pushed right off the left one, then left off the right one.
    out[0] = std::max(out[0], lo + widths[0] / 2);
    for (size_t i = 1; i < n; ++i) out[i] = std::max(out[i], out[i - 1] + spacing(i - 1));
    out[n - 1] = std::min(out[n - 1], hi - widths[n - 1] / 2);
    for (size_t i = n - 1; i > 0; --i) out[i - 1] = std::min(out[i - 1], out[i] - spacing(i - 1));
    return out;
}
