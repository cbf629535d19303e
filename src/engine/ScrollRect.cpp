#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"

// Everything here is worked out in the local space of the content's parent, where a change of the
// content's anchoredPosition is a plain translation: the viewport's rect is mapped into that space, and
// the content's own rect too. Usually the parent is the viewport itself and both maps are trivial.

namespace engine {

namespace {

struct Bounds {
    Rect view;     // the viewport
    Rect content;  // the content, padded to at least the viewport's size
};

Rect BoundsOf(const std::array<Vector2, 4>& canvasCorners, const Affine2D& canvasToSpace) {
    Vector2 lo = canvasToSpace.Apply(canvasCorners[0]), hi = lo;
    for (const Vector2& c : canvasCorners) {
        Vector2 q = canvasToSpace.Apply(c);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Affine2D CanvasToContentParent(const RectTransform* content) {
    RectTransform* parent = content->parentRect();
    return parent ? parent->CanvasToLocal() : Affine2D::Identity();
}

Bounds ComputeBounds(const RectTransform* view, const RectTransform* content) {
    Affine2D toSpace = CanvasToContentParent(content);
    Bounds b{BoundsOf(view->GetCanvasCorners(), toSpace), BoundsOf(content->GetCanvasCorners(), toSpace)};
    // Content smaller than the view behaves as if it filled the view, growing away from its pivot (a
    // short list anchored at the top stays at the top).
    Vector2 pivot = content->pivot();
    float excessX = b.view.width - b.content.width;
    if (excessX > 0) {
        b.content.x -= excessX * pivot.x;
        b.content.width = b.view.width;
    }
    float excessY = b.view.height - b.content.height;
    if (excessY > 0) {
        b.content.y -= excessY * pivot.y;
        b.content.height = b.view.height;
    }
    return b;
}

// How far past an edge a rubber band lets the content go for a pull of `over`.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Rect& r, int axis, bool max) {
    if (axis == 0) return max ? r.xMax() : r.xMin();
    return max ? r.yMax() : r.yMin();
}
float SizeAt(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

void SetNormalizedAxis(ScrollRect& s, RectTransform* view, int axis, float value) {
    if (!s.content) return;  // the caller's ViewRect() dropped a destroyed content
    if (!std::isfinite(value)) {
        Log::Warning("ScrollRect " + s.gameObject()->name + ": normalized position is not a number");
        return;
    }
    Bounds b = ComputeBounds(view, s.content);
    float hidden = SizeAt(b.content, axis) - SizeAt(b.view, axis);
    float wantedMin = At(b.view, axis, false) - value * hidden;
    Vector2 pos = s.content->anchoredPosition();
    float target = At(pos, axis) + wantedMin - At(b.content, axis, false);
    if (std::fabs(At(pos, axis) - target) <= 0.01f) return;
    At(pos, axis) = target;
    s.content->SetAnchoredPosition(pos);
    Vector2 v = s.velocity();
    At(v, axis) = 0;
    s.SetVelocity(v);
}

}  // namespace

void ScrollRect::DropDeadTargets() const {
    Scene* s = scene();
    auto check = [s](RectTransform*& field, const RectTransform*& checked, uint64_t& index) {
        if (!field) {
            checked = nullptr;
            return;
        }
        // Gone, or another rect now lives where the one we checked last did.
        if (!s || !s->IsLive(field) || (field == checked && field->CreationIndex() != index)) {
            field = nullptr;
            checked = nullptr;
            return;
        }
        checked = field;
        index = field->CreationIndex();
    };
    auto* self = const_cast<ScrollRect*>(this);  // the fields are the scroll view's own settings
    check(self->content, checkedContent_, contentIndex_);
    check(self->viewport, checkedViewport_, viewportIndex_);
}

RectTransform* ScrollRect::ViewRect() const {
    DropDeadTargets();
    return viewport ? viewport : rectTransform();
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (!content || movementType == MovementType::Unrestricted) return offset;
    Bounds b = ComputeBounds(ViewRect(), content);
    if (horizontal) {
        float minOffset = b.view.xMin() - (b.content.xMin() + delta.x);
        float maxOffset = b.view.xMax() - (b.content.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        // The top edge wins when the content is too short to fill the view.
        float minOffset = b.view.yMin() - (b.content.yMin() + delta.y);
        float maxOffset = b.view.yMax() - (b.content.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    Vector2 current = content->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) content->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    DropDeadTargets();
    if (!content) return {};
    Bounds b = ComputeBounds(ViewRect(), content);
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = SizeAt(b.content, axis) - SizeAt(b.view, axis);
        float viewMin = At(b.view, axis, false), contentMin = At(b.content, axis, false);
        if (hidden <= 0 || Mathf::Approximately(hidden, 0))
            At(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        else
            At(out, axis) = (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(*this, ViewRect(), 0, p.x);
    SetNormalizedAxis(*this, ViewRect(), 1, p.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(*this, ViewRect(), 1, v);
}

void ScrollRect::SetHorizontalNormalizedPosition(float h) {
    SetNormalizedAxis(*this, ViewRect(), 0, h);
}

Rect ScrollRect::ViewportRectInContentSpace() const {
    DropDeadTargets();
    if (!content) return ViewRect()->CanvasBounds();
    return BoundsOf(ViewRect()->GetCanvasCorners(), CanvasToContentParent(content));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A finger on the list stops a fling at once; the drag itself waits for the threshold, so taps on
    // its rows still click.
    velocity_ = {};
    e.useDragThreshold = true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    DropDeadTargets();
    if (!content) {
        Log::Warning("ScrollRect " + gameObject()->name + " has no content to scroll");
        return;
    }
    pointerStartLocal_ = CanvasToContentParent(content).Apply(e.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    DropDeadTargets();
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    Vector2 local = CanvasToContentParent(content).Apply(e.position);
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds b = ComputeBounds(ViewRect(), content);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    DropDeadTargets();
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 current = content->anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                // Pulled back to the edge like a spring; the fling's speed carries into it.
                float speed = v;
                At(position, axis) = Mathf::SmoothDamp(
                    At(current, axis), At(current, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(position - current);
            position += clamp;
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    Vector2 now = content->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 dragVelocity = (now - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, dragVelocity, dt * 10);
    }
    if (hasPrev_ && now != prevPosition_) {
        prevPosition_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
