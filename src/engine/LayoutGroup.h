#pragma once
// Base of the layout groups: sets the rects of its direct children (the active ones not ignoring layout)
// and reports its own min / preferred / flexible size from them, so that groups nest. Children are
// anchored at the group's top-left corner (anchorMin = anchorMax = (0, 1)) and placed from there, taking
// their pivot (and, where the group says so, their scale) into account.
//
// Fields are public as in an editor; code that changes them afterwards calls SetDirty().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutTypes.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
  public:
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children laid out by the last pass, in sibling order (valid until the children change).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Queues this group's layout for the next layout step.
    void SetDirty();

    // ILayoutElement: gathers the children (the vertical inputs of subclasses reuse that list).
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;

  protected:
    // The layout inputs of one child for both axes, gathered from its layout elements.
    struct ChildInputs {
        float min[2] = {0, 0};
        float preferred[2] = {0, 0};
        float flexible[2] = {0, 0};
        uint32_t elementsBegin = 0;
        uint32_t elementsEnd = 0;
    };

    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // Fills childInputs(i).min/preferred/flexible[axis] from the children's layout elements.
    void GatherChildInputs(int axis);
    const ChildInputs& childInputs(size_t i) const { return childInputs_[i]; }

    // 0, 0.5 or 1: where the children sit on that axis (0 = left / top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content needing requiredSpaceWithoutPadding starts on that axis (from the left / top), for a
    // group of size ownSize on that axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float ownSize) const;

    // Places a child along one axis: pos from the top-left (plus padding already in pos), size on that
    // axis; scaleFactor is the child's scale when the group takes scale into account, otherwise 1.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                  float scaleFactor = 1);
    // The same keeping the child's own size.
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
    // Anchors the child at the top-left and gives it that size (position untouched).
    static void SetChildSize(RectTransform* child, Vector2 size);
    // The child's current size on that axis.
    static float ChildSize(const RectTransform* child, int axis);

    static float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
    static void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

  private:
    static void AnchorAtTopLeft(RectTransform* child);

    std::vector<RectTransform*> rectChildren_;
    std::vector<ChildInputs> childInputs_;
    std::vector<ILayoutElement*> childElements_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
