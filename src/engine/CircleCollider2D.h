#pragma once
// A circle collider. Until a radius or offset is set it is the circle inscribed in the object's rect
// (radius = half the smaller side, offset = the rect's centre relative to the pivot).
#include "engine/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    // Canvas units in the object's rect space; a non-uniform scale uses its larger axis.
    float radius() const;
    void SetRadius(float radius);
    Vector2 offset() const;
    void SetOffset(Vector2 offset);

    Shape LocalShape() const override;
    std::string TypeName() const override { return "CircleCollider2D"; }

  private:
    bool autoRadius_ = true;
    bool autoOffset_ = true;
    float radius_ = 0;
    Vector2 offset_{};
};

}  // namespace engine
