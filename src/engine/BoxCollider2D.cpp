/*
 * Works out a box from either the object's rect or values set by hand. Size and offset switch
 * separately, so a box with a set size can still follow the rect's centre. Each setter ends with
 * ShapeChanged().
 */
#include "engine/BoxCollider2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

Vector2 BoxCollider2D::size() const {
    if (!autoSize_) return size_;
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vector2{};
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Written as a negated test so that NaN is refused as well.
    if (!(size.x >= 0 && size.y >= 0)) {
        Log::Error("BoxCollider2D on " + gameObject()->name + ": a size must not be negative");
        return;
    }
    size_ = size;
    autoSize_ = false;
    ShapeChanged();
}

Vector2 BoxCollider2D::offset() const {
    if (!autoOffset_) return offset_;
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().center() : Vector2{};
}

void BoxCollider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    autoOffset_ = false;
    ShapeChanged();
}

void BoxCollider2D::UseRectSize() {
    autoSize_ = autoOffset_ = true;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
    Shape s;
    s.center = offset();
    // A size of 100 by 40 becomes half extents of 50 by 20.
    s.halfSize = size() * 0.5f;
    return s;
}

}  // namespace engine
