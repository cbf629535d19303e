/*
 * Refits the object when its parent's size differs from the last one handled, so the check in
 * every late update costs little.
 */
#include "scene/WidthFit.h"

#include "engine/RectTransform.h"

float WidthFit::ScaleFor(float parentWidth) const {
    if (!(referenceWidth > 0) || !(parentWidth > 0) || parentWidth >= referenceWidth) return 1;
    return parentWidth / referenceWidth;
}

void WidthFit::Fit() {
    engine::RectTransform* rt = rectTransform();
    engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const engine::Vector2 area = parent->size();
    if (area == fittedFor_ || !(area.x > 0) || !(area.y > 0)) return;
    fittedFor_ = area;
    const float scale = ScaleFor(area.x);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    // A parent of 810 x 1920 gives scale 0.75 and size 1080 x 2560, which covers the parent
    // exactly once scaled.
    rt->SetSizeDelta({area.x / scale, area.y / scale});
    rt->SetLocalScale(scale);
}
