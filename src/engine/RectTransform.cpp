/*
 * Turns anchors, pivot, offsets, scale and rotation into a local rect and a local-to-canvas
 * matrix, both computed on demand and cached. Setters only store values and call Changed, which
 * advances the scene's transform epoch; a cache stamped with an older epoch is stale. The next
 * reader reaches LocalToCanvas, which first brings the parent up to date and then combines the
 * parent's matrix with its own placement. Canvas units are used throughout, and world units appear
 * only in position and SetPosition.
 */
#include "engine/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* go = gameObject();
    return (go && go->parent()) ? go->parent()->rectTransform() : nullptr;
}

// Without a scene this falls back to a tenth of the 1920-unit reference height.
float RectTransform::UnitsPerWorld() const {
    Scene* s = scene();
    return s ? s->UnitsPerWorld() : 192.0f;
}

// One epoch step makes the caches of the whole scene stale, so descendants need no visit of their
// own. Moves, scaling and rotation pass false because they leave the size alone and need no layout
// rebuild.
void RectTransform::Changed(bool sizeMayChange) {
    Scene* s = scene();
    if (!s) return;
    s->BumpTransformEpoch();
    if (sizeMayChange) MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
    if (Scene* s = scene()) s->MarkLayoutDirty(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v != anchorMin_) {
        anchorMin_ = v;
        Changed(true);
    }
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v != anchorMax_) {
        anchorMax_ = v;
        Changed(true);
    }
}
// Both anchors are stored before the single Changed call, so nobody is notified of a half-updated
// pair.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}
void RectTransform::SetPivot(Vector2 v) {
    if (v != pivot_) {
        pivot_ = v;
        Changed(true);
    }
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v != anchoredPosition_) {
        anchoredPosition_ = v;
        Changed(false);
    }
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v != sizeDelta_) {
        sizeDelta_ = v;
        Changed(true);
    }
}
void RectTransform::SetLocalScale(Vector2 v) {
    if (v != localScale_) {
        localScale_ = v;
        Changed(false);
    }
}
void RectTransform::SetLocalRotation(float d) {
    if (d != localRotation_) {
        localRotation_ = d;
        Changed(false);
    }
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    Changed(true);
}

void RectTransform::SetAnchoredRect(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Changed(true);
}

// Moves the lower-left corner and keeps the upper-right one in place. With pivot 0.5, position 0
// and size 100, going from -50 to -30 gives offset 20, size 80 and position 10, so offsetMax stays
// 50. The offset must be taken first, since offsetMin() reads both fields changed below.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, Vector2{1, 1} - pivot_);
    Changed(true);
}

// The mirror case: the position shifts by the pivot's share of the growth, which leaves offsetMin
// unchanged.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, pivot_);
    Changed(true);
}

static Vector2 ParentSize(const RectTransform* rt) {
    RectTransform* p = rt->parentRect();
    if (p) return p->size();
    Scene* s = rt->scene();
    return s ? s->canvasSize() : Vector2{1080, 1920};
}

// Solves size = parent size * anchor span + sizeDelta for sizeDelta. In a parent 1080 wide with
// anchors 0 to 1, asking for 1000 stores -80. With such stretched anchors the size still follows
// later changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = ParentSize(this);
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

// Collapses both anchors of one axis onto the chosen edge, so sizeDelta becomes the plain size
// there; the other axis keeps its values.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = (edge == Edge::Top || edge == Edge::Right);
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    (axis == 0 ? amin.x : amin.y) = anchor;
    (axis == 0 ? amax.x : amax.y) = anchor;
    (axis == 0 ? sd.x : sd.y) = size;
    float p = axis == 0 ? pivot_.x : pivot_.y;
    // The position is that of the pivot, measured from the edge. For the right edge with inset 20,
    // size 100 and pivot 0.5 it is -70, which puts the rect's right side at -20.
    float pos = end ? -inset - size * (1.0f - p) : inset + size * p;
    (axis == 0 ? ap.x : ap.y) = pos;
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Changed(true);
}

// Without a scene there is no epoch to compare with, so each call recomputes.
Rect RectTransform::rect() const {
    Scene* s = scene();
    if (s && cacheEpoch_ == s->transformEpoch()) return cachedRect_;
    LocalToCanvas();  // fills both caches
    return cachedRect_;
}

Vector2 RectTransform::localPosition() const {
    RectTransform* p = parentRect();
    if (!p) return anchoredPosition_;
    Rect pr = p->rect();
    // The anchored position counts from a point between the anchors, chosen by the pivot: anchors
    // 0 and 1 with pivot 0.5 give the parent's middle.
    Vector2 ref{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return Vector2{pr.x + pr.width * ref.x, pr.y + pr.height * ref.y} + anchoredPosition_;
}

// Local and anchored position differ by a constant offset for given anchors, pivot and parent
// rect, so adding the difference is enough.
void RectTransform::SetLocalPosition(Vector2 p) {
    SetAnchoredPosition(anchoredPosition_ + (p - localPosition()));
}

// The returned reference points at the cache member, so a later recompute changes what a caller
// holding it sees.
const Affine2D& RectTransform::LocalToCanvas() const {
    Scene* s = scene();
    uint64_t epoch = s ? s->transformEpoch() : 0;
    if (s && cacheEpoch_ == epoch) return canvasMatrix_;
    RectTransform* p = parentRect();
    if (!p) {
        // The scene root is the canvas.
        Vector2 size = s ? s->canvasSize() : Vector2{1080, 1920};
        cachedRect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        canvasMatrix_ = Affine2D::Identity();
    } else {
        // With a scene, this call also refreshes the parent's matrix, so the parent lookups below
        // hit its cache.
        Vector2 parentSize = p->size();
        Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        cachedRect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        // The parent's matrix stands on the left because a point goes through this object's own
        // placement first.
        canvasMatrix_ = p->LocalToCanvas() * Affine2D::TRS(localPosition(), localRotation_, localScale_);
    }
    cacheEpoch_ = epoch;
    return canvasMatrix_;
}

void RectTransform::SetCanvasPosition(Vector2 target) {
    RectTransform* p = parentRect();
    Vector2 local = p ? p->CanvasToLocal().Apply(target) : target;
    SetLocalPosition(local);
}

Vector2 RectTransform::position() const {
    return CanvasPosition() / UnitsPerWorld();
}

void RectTransform::SetPosition(Vector2 world) {
    SetCanvasPosition(world * UnitsPerWorld());
}

// Scales are the lengths of the transformed x and y axes. A mirrored matrix is reported as
// negative y whichever axis was flipped: a local scale of (-1, 1) under an unscaled parent reads
// as (1, -1).
Vector2 RectTransform::lossyScale() const {
    const Affine2D& m = LocalToCanvas();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.Determinant() < 0) sy = -sy;
    return {sx, sy};
}

float RectTransform::CanvasRotation() const {
    const Affine2D& m = LocalToCanvas();
    return std::atan2(m.b, m.a) * kRad2Deg;
}

std::array<Vector2, 4> RectTransform::GetCanvasCorners() const {
    Rect r = rect();
    const Affine2D& m = LocalToCanvas();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::CanvasBounds() const {
    auto c = GetCanvasCorners();
    // Seeding from a real corner, not from zero, keeps the canvas origin out of bounds that don't
    // contain it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
    const Affine2D& m = LocalToCanvas();
    // A scale of 0 on either axis makes the determinant 0 and leaves no inverse, so a collapsed
    // rect contains no point.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    // Testing in local space respects rotation, where CanvasBounds would also accept the empty
    // corners around a turned rect.
    return rect().Contains(m.Inverse().Apply(p));
}

}  // namespace engine
