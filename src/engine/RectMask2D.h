#pragma once
// Clips everything below this object to its rect (axis-aligned in canvas space), for drawing and for
// pointer hits. Scroll views put one on their viewport.
#include "engine/Component.h"
#include "engine/Math.h"
#include <optional>

namespace engine {

class GameObject;

class RectMask2D final : public Component {
  public:
    // The clip rect in canvas space that applies to an object: the intersection of the rects of every
    // enabled mask above it (its own object included); nullopt when no mask applies.
    static std::optional<Rect> ClipRectFor(const GameObject* object);
    std::string TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine
