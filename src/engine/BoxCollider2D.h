#pragma once
// A box collider. Until a size or offset is set it covers the object's rect and follows its changes
// (size = rect size, offset = the rect's centre relative to the pivot).
#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    // Canvas units in the object's rect space.
    Vector2 size() const;
    void SetSize(Vector2 size);
    Vector2 offset() const;
    void SetOffset(Vector2 offset);
    // Back to covering the rect.
    void UseRectSize();

    Shape LocalShape() const override;
    std::string TypeName() const override { return "BoxCollider2D"; }

  private:
    bool autoSize_ = true;
    bool autoOffset_ = true;
    Vector2 size_{};
    Vector2 offset_{};
};

}  // namespace engine
