/*
 * Recomputes the rect's bottom offset from the safe area and the banner height at each Apply, so
 * it follows both as they change.
 */
#include "ads/BannerSpace.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/RectTransform.h"

float BannerSpace::Reserved() const {
    const engine::Engine* e = engine::Engine::Current();
    // A hidden banner gives up the inset too.
    if (bannerShown && !bannerShown()) return 0;
    const float inset = e ? std::max(0.0f, e->screen().safeArea.y) * e->canvasScale() : 0;
    return inset + std::max(0.0f, height);
}

void BannerSpace::Apply() {
    engine::RectTransform* rt = rectTransform();
    const float bottom = Reserved();
    // Setting an offset marks the layout dirty: only when it moved.
    if (rt->offsetMin().y != bottom) rt->SetOffsetMin({rt->offsetMin().x, bottom});
}
