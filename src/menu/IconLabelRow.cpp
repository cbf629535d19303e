#include "menu/IconLabelRow.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/RectTransform.h"

namespace {

// Centres `rt` horizontally on `centre` of its parent, `width` wide (its vertical layout kept).
void PlaceX(engine::RectTransform* rt, float centre, float width) {
    const engine::Vector2 min = rt->anchorMin();
    const engine::Vector2 max = rt->anchorMax();
    if (min.x != 0.5f || max.x != 0.5f) rt->SetAnchors({0.5f, min.y}, {0.5f, max.y});
    if (rt->pivot().x != 0.5f) rt->SetPivot({0.5f, rt->pivot().y});
    if (width >= 0) rt->SetSizeDelta({width, rt->sizeDelta().y});
    rt->SetAnchoredPosition({centre, rt->anchoredPosition().y});
}

}  // namespace

float IconLabelRow::LabelRoom() const {
    const float iconWidth = icon ? icon->sizeDelta().x : 0;
    return std::max(0.0f, span - iconWidth - (icon ? gap : 0));
}

void IconLabelRow::Arrange() {
    if (!label) return;
    // The label's natural width: its text on one line at its full size.
    const float natural = label->preferredWidth();
    const Arranged now{label->text(), natural, LabelRoom(), gap, centreX};
    if (now == arranged_) return;
    arranged_ = now;

    engine::RectTransform* text = label->rectTransform();
    // A hair of slack, so that rounding never makes the full size miss the width it was measured at.
    const float width = std::min(std::ceil(natural) + 2, LabelRoom());
    PlaceX(text, 0, width);
    // What the text really takes at the size it got (its widest line).
    const float used = std::min(width, label->Layout().width);
    const float iconWidth = icon ? icon->sizeDelta().x : 0;
    const float group = iconWidth + (icon ? gap : 0) + used;
    const float left = centreX - group / 2;
    const float textCentre = left + group - used / 2;
    if (icon) PlaceX(icon, left + iconWidth / 2, -1);
    PlaceX(text, textCentre, width);
    for (engine::RectTransform* follower : followers)
        if (follower) PlaceX(follower, textCentre, -1);
}
