/*
 * Collects the visible items first, since the start offset depends on their count, then moves only
 * their x.
 */
#include "scene/CentredRow.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void CentredRow::Arrange() {
    std::vector<engine::RectTransform*> shown;
    for (engine::GameObject* item : items) {
        if (!item || item->IsDestroyed() || !item->activeSelf()) continue;
        auto* group = item->GetComponent<engine::CanvasGroup>();
        if (group && group->alpha <= 0) continue;
        shown.push_back(item->rectTransform());
    }
    // Three items at spacing 250 land at -250, 0 and 250; two land at -125 and 125. An empty row
    // is handled apart because size() - 1 would wrap round on an unsigned size.
    const float first = -0.5f * spacing * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Vector2 at = shown[i]->anchoredPosition();
        const float x = first + spacing * static_cast<float>(i);
        if (at.x != x) shown[i]->SetAnchoredPosition({x, at.y});
    }
}
