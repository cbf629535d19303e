/*
 * Combines group settings by walking from an object up through its parents, where a disabled group
 * is skipped together with its ignoreParentGroups.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject* o) {
    float a = 1;
    for (; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha;
            // Tested after the multiply, so this group's own alpha still counts: 0.5 here under
            // 0.8 gives 0.5, not 0.4.
            if (g->ignoreParentGroups) break;
        }
    }
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool CanvasGroup::Interactable(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

// Colour alpha 0.5 under a single group of 0.5 gives 0.25.
float Graphic::EffectiveAlpha() const {
    return color().a * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace engine
