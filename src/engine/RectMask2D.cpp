/*
 * Walks from an object up through its parents and narrows one canvas-space rect by each enabled
 * mask's CanvasBounds, so a rotated mask clips to its bounding box.
 */
#include "engine/RectMask2D.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject* object) {
    std::optional<Rect> clip;
    for (const GameObject* o = object; o; o = o->parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        Rect bounds = o->rectTransform()->CanvasBounds();
        clip = clip ? Rect::Intersect(*clip, bounds) : bounds;
    }
    return clip;
}

}  // namespace engine
