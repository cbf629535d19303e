/*
 * Gathers the children of a layout group and puts them where a subclass decides. The horizontal
 * input step refills the child rects, one input record per child, and a flat list of layout
 * elements in which each record owns a range. GatherChildInputs turns those ranges into sizes for
 * one axis, so it needs that step first. Totals given to SetLayoutInputForAxis are what the size
 * getters report. The placing helpers first anchor the child at the top-left corner, because their
 * position formulas count from there.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"

namespace engine {

// The registry keeps a raw pointer, so the entry must go before the object does; after OnDisable
// this finds nothing to remove.
LayoutGroup::~LayoutGroup() {
    LayoutRebuilder::UntrackController(this);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::TrackController(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::UntrackController(this);
    // The parent's group (if any) now sees this object without our sizes.
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() {
    // The list may now hold a child that is about to be freed: drop it (the next pass rebuilds it).
    rectChildren_.clear();
    childInputs_.clear();
    childElements_.clear();
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    childInputs_.clear();
    childElements_.clear();
    GameObject* go = gameObject();
    if (!go) return;
    int count = go->childCount();
    for (int i = 0; i < count; ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
        ChildInputs inputs;
        inputs.elementsBegin = static_cast<uint32_t>(childElements_.size());
        bool anyIgnorer = false, anyKeeper = false;
        int n = child->componentCount();
        RectTransform* rect = child->rectTransform();
        for (int k = 0; k < n; ++k) {
            Component* c = child->GetComponentAt(k);
            if (c == rect || c->IsDestroyed() || !c->enabled()) continue;
            LayoutRoles roles = LayoutUtility::RolesOf(c);
            if (!roles.element) continue;
            // An ignoring LayoutElement drops the child only if no other enabled LayoutElement on
            // it wants to stay; other kinds of element have no say.
            if (roles.layoutElement) (roles.layoutElement->ignoreLayout() ? anyIgnorer : anyKeeper) = true;
            childElements_.push_back(roles.element);
        }
        if (anyIgnorer && !anyKeeper) {
            // Takes back the elements just pushed, so the next child's range starts where this one
            // did.
            childElements_.resize(inputs.elementsBegin);
            continue;
        }
        inputs.elementsEnd = static_cast<uint32_t>(childElements_.size());
        rectChildren_.push_back(rect);
        childInputs_.push_back(inputs);
    }
}

void LayoutGroup::GatherChildInputs(int axis) {
    for (ChildInputs& in : childInputs_)
        LayoutUtility::CombineAxis(childElements_.data() + in.elementsBegin,
                                   in.elementsEnd - in.elementsBegin, axis, in.min[axis], in.preferred[axis],
                                   in.flexible[axis]);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // A value outside the enum counts as UpperLeft. The others split into column and row:
    // LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across and 7 / 3 = 2 gives 1 down.
    if (a < 0 || a > 8) a = 0;
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float ownSize) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // Negative when the content is too big: 120 wanted in 100, centred and without padding, starts
    // at -10 and sticks out by 10 on both sides.
    float surplusSpace = ownSize - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::AnchorAtTopLeft(RectTransform* child) {
    const Vector2 topLeft{0, 1};
    if (child->anchorMin() == topLeft && child->anchorMax() == topLeft) return;
    // Keep the size the child has now (a stretched child would otherwise take its size delta as size).
    Vector2 size = child->size();
    child->SetAnchors(topLeft, topLeft);
    child->SetSizeDelta(size);
}

void LayoutGroup::SetChildSize(RectTransform* child, Vector2 size) {
    if (!child) return;
    AnchorAtTopLeft(child);
    child->SetSizeDelta(size);
}

float LayoutGroup::ChildSize(const RectTransform* child, int axis) {
    // With both anchors at one point on the axis the size delta is the size; a stretched child
    // needs the computed one.
    if (Get(child->anchorMin(), axis) == Get(child->anchorMax(), axis)) return Get(child->sizeDelta(), axis);
    return Get(child->size(), axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    if (!child) return;
    AnchorAtTopLeft(child);
    // Read after anchoring, when the delta is the full size, so the other axis keeps its size.
    Vector2 sizeDelta = child->sizeDelta();
    Set(sizeDelta, axis, size);
    child->SetSizeDelta(sizeDelta);
    Vector2 position = child->anchoredPosition();
    float pivot = Get(child->pivot(), axis);
    // The anchored position is that of the pivot, with y up. For pos 10, size 100, pivot 0.25 and
    // scale 1, x is 10 + 25 = 35 and y is -10 - 75 = -85.
    Set(position, axis,
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
    child->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (!child) return;
    AnchorAtTopLeft(child);
    float size = Get(child->sizeDelta(), axis);
    Vector2 position = child->anchoredPosition();
    float pivot = Get(child->pivot(), axis);
    Set(position, axis,
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
    child->SetAnchoredPosition(position);
}

}  // namespace engine
