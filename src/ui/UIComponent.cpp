/*
 * Hands both lookups on, with CG passing canvasGroup_ along as the cache for its result.
 */
#include "ui/UIComponent.h"

#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"

engine::RectTransform* UIComponent::RectT() const {
    return rectTransform();
}

engine::CanvasGroup* UIComponent::CG() {
    return CachedCanvasGroup(gameObject(), canvasGroup_);
}
