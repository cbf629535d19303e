/*
 * Measures and places children in one line, with the same code serving both directions:
 * isVertical_ and the axis decide whether a pass runs along the line or across it. For each axis
 * the input step gathers the children's sizes and computes the group's totals, and
 * SetChildrenAlongAxis later uses those totals to share out the real size. The input step of an
 * axis must therefore run before its set step.
 */
#include "engine/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    GatherChildInputs(0);
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    // Children's heights may depend on the widths the horizontal pass just gave them.
    GatherChildInputs(1);
    CalcAlongAxis(1);
}

// An uncontrolled child reports its current size as both min and preferred, so its slot does not
// shrink, and only force-expand gives it a share of the surplus.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(size_t index, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = ChildSize(rectChildren()[index], axis);
        preferred = min;
        flexible = 0;
    } else {
        const ChildInputs& in = childInputs(index);
        min = in.min[axis];
        preferred = in.preferred[axis];
        flexible = in.flexible[axis];
    }
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool childForceExpandSize = axis == 0 ? childForceExpandWidth : childForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;

    // True across the line: a horizontal group on axis 1, or a vertical group on axis 0.
    bool alongOtherAxis = isVertical_ ^ (axis == 1);
    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        float min, preferred, flexible;
        GetChildSizes(i, axis, controlSize, childForceExpandSize, min, preferred, flexible);
        if (useScale) {
            float scaleFactor = Get(children[i]->localScale(), axis);
            min *= scaleFactor;
            preferred *= scaleFactor;
            flexible *= scaleFactor;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a gap after the last child too: 3 children of 100 with spacing 10 and
        // padding 20 come to 350, less 10 is 340.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may prefer less than its min; raising the total keeps the interpolation range in
    // SetChildrenAlongAxis from turning negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    const auto& children = rectChildren();
    if (children.empty()) return;
    float size = Get(self->size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool childForceExpandSize = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical_ ^ (axis == 1);

    size_t count = children.size();
    // Maps the visiting order to the child index, so with reverseArrangement the last child takes
    // the first position.
    auto at = [&](size_t k) { return reverseArrangement ? count - 1 - k : k; };

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t k = 0; k < count; ++k) {
            size_t i = at(k);
            RectTransform* child = children[i];
            float min, preferred, flexible;
            GetChildSizes(i, axis, controlSize, childForceExpandSize, min, preferred, flexible);
            float scaleFactor = useScale ? Get(child->localScale(), axis) : 1.0f;
            // With size 200, padding 20, min 50 and preferred 100, a child gets 100, or the full
            // inner 180 once it is flexible.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor, size);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scaleFactor);
            } else {
                // The child keeps its own size, which is min here, and alignment splits the rest
                // of its slot: 100 in a slot of 180 at alignment 0.5 moves by 40.
                float offsetInCell = (requiredSpace - min) * alignmentOnAxis;
                SetChildPositionAlongAxis(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalMin = GetTotalMinSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    float surplusSpace = size - totalPreferred;
    if (surplusSpace > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(
                axis,
                totalPreferred - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()),
                size);
        else if (totalFlexible > 0)
            itemFlexibleMultiplier = surplusSpace / totalFlexible;
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise a min of 100, a preferred 300 and a size of 200
    // give 0.5, so each child sits halfway between its own two sizes.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    for (size_t k = 0; k < count; ++k) {
        size_t i = at(k);
        RectTransform* child = children[i];
        float min, preferred, flexible;
        GetChildSizes(i, axis, controlSize, childForceExpandSize, min, preferred, flexible);
        float scaleFactor = useScale ? Get(child->localScale(), axis) : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        // The flexible total was summed with scale applied, so growth fits after scaling: a lone
        // child with flexible 1 and scale 2 facing a surplus of 60 grows by 30, which takes up 60.
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
        } else {
            float offsetInCell = (childSize - min) * alignmentOnAxis;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scaleFactor);
        }
        pos += childSize * scaleFactor + spacing;
    }
}

}  // namespace engine
