/*
 * Resizes the object's rect, one axis at a time, to the minimum or preferred size LayoutUtility
 * reports. It is tracked by LayoutRebuilder from OnEnable to OnDisable, and both mark the layout
 * dirty.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() {
    // Repeated here so that the rebuilder keeps no pointer to a fitter destroyed without an
    // OnDisable.
    LayoutRebuilder::UntrackController(this);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::TrackController(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::UntrackController(this);
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                         : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace engine
