#pragma once
// Keeps a row of labels apart: each label wants to stand centred on its own point (a reward tier's
// gold above its star on the month bar), but tiers a few days apart would put their labels on top
// of each other. Spread moves labels that crowd each other sideways, as little as it can (a crowded
// group keeps its mean position), until neighbours are at least `minGap` apart edge to edge, and
// keeps the row within [lo, hi] where that leaves room. The order of the labels never changes.
#include <vector>

class CalendarLabelSpread {
  public:
    // The new centres for labels wanting `centres` (in ascending order) with these `widths`.
    // Mismatched sizes give the centres back unchanged.
    static std::vector<float> Spread(const std::vector<float>& centres, const std::vector<float>& widths,
                                     float minGap, float lo, float hi);
};
