#pragma once
// A scroll view: drag to move `content` inside `viewport` (masked), with inertia and elastic edges.
// normalizedPosition runs 0..1 per axis (vertical: 1 at the top, 0 at the bottom, as usual).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // the object's own rect when null
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;  // normalized position

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // The viewport rect in content-parent space and the content's bounds, for list virtualisation.
    Rect ViewportRectInContentSpace() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ScrollRect"; }

  private:
    // Clears content or viewport when the rect they point to was destroyed (they are plain fields, set
    // from outside); every use goes through here first.
    void DropDeadTargets() const;
    RectTransform* ViewRect() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    mutable const RectTransform* checkedContent_ = nullptr;
    mutable const RectTransform* checkedViewport_ = nullptr;
    mutable uint64_t contentIndex_ = 0;
    mutable uint64_t viewportIndex_ = 0;
};

}  // namespace engine
