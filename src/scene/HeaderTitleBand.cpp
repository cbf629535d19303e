#include "scene/HeaderTitleBand.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"

void HeaderTitleBand::Fit() {
    engine::RectTransform* header = rectTransform();
    if (!header) return;
    const engine::Rect local = header->rect();
    const float width = local.width;
    // A canvas x as a distance from the header's left edge, in the header's own units.
    auto fromLeft = [&](float canvasX, float canvasY) {
        return header->InverseTransformPoint({canvasX, canvasY}).x - local.x;
    };
    float left = edge, right = width - edge;
    for (engine::GameObject* o : leftObstacles) {
        if (!o || !o->activeInHierarchy()) continue;
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        left = std::max(left, fromLeft(r.xMax(), r.y) + gap);
    }
    for (engine::GameObject* o : rightObstacles) {
        if (!o || !o->activeInHierarchy()) continue;
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        right = std::min(right, fromLeft(r.xMin(), r.y) - gap);
    }
    if (right <= left) return;
    // The texts' own widths at their full size (a little over, so that they are not shrunk by
    // rounding); the widest decides where the titles centre, so that they stay one above the other.
    auto wantedOf = [&](const engine::Label* title) {
        return std::min(title->preferredWidth() + 2, right - left);
    };
    float widest = 0;
    for (const engine::Label* title : titles)
        if (title && !title->text().empty()) widest = std::max(widest, wantedOf(title));
    const float mid = std::clamp(width / 2, left + widest / 2, right - widest / 2);
    for (engine::Label* title : titles) {
        if (!title) continue;
        const float wanted = wantedOf(title);
        engine::RectTransform* rt = title->rectTransform();
        const engine::Vector2 min{mid - wanted / 2, rt->offsetMin().y};
        const engine::Vector2 max{mid + wanted / 2 - width, rt->offsetMax().y};
        if (rt->offsetMin() != min) rt->SetOffsetMin(min);
        if (rt->offsetMax() != max) rt->SetOffsetMax(max);
    }
}
