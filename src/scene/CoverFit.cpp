/*
 * Scales a rect to cover its parent, working again when the parent's size changes.
 */
#include "scene/CoverFit.h"

#include <algorithm>

#include "engine/RectTransform.h"

void CoverFit::Fit() {
    engine::RectTransform* rt = rectTransform();
    engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent || naturalSize.x <= 0 || naturalSize.y <= 0) return;
    const engine::Vector2 area = parent->size();
    if (area == fittedFor_) return;
    fittedFor_ = area;
    // The larger ratio covers both axes: a 1080 x 2400 parent gives 1.25, so 1350 x 2400.
    const float scale = std::max(area.x / naturalSize.x, area.y / naturalSize.y);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({naturalSize.x * scale, naturalSize.y * scale});
}
