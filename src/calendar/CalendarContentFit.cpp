/*
 * Fit runs at start and in each late update but does work only when the parent's size has changed,
 * taking its scale from ScaleFor before placing the rect.
 */
#include "calendar/CalendarContentFit.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"

float CalendarContentFit::ScaleFor(engine::Vector2 parentSize) const {
    if (designSize.x <= 0 || designSize.y <= 0) return 1;
    const float byWidth = parentSize.x / designSize.x;
    const float byHeight = (parentSize.y - topInset) / designSize.y;
    const float s = std::min({1.0f, byWidth, byHeight});
    // A parent with no usable room yet, such as size 0, gives 1 rather than a zero or negative
    // scale.
    return s > 0 ? s : 1.0f;
}

void CalendarContentFit::Fit() {
    engine::RectTransform* rt = rectTransform();
    engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vector2 size = parent->size();
    if (std::fabs(size.x - appliedFor_.x) < 1e-3f && std::fabs(size.y - appliedFor_.y) < 1e-3f) return;
    appliedFor_ = size;
    const float s = ScaleFor(size);
    rt->SetLocalScale(s);
    // Hung from the top edge below the inset, centred in the height it leaves.
    const float spare = std::max(0.0f, size.y - topInset - designSize.y * s);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(designSize);
    // For a 972 x 2160 parent the scale is 0.9, the spare height 2160 - 160 - 1584 = 416, and y is
    // -368.
    rt->SetAnchoredPosition({0, -(topInset + spare / 2)});
}
