/*
 * Supplies the collider base with a circle whose radius and offset are each either derived from
 * the rect on every read or fixed by a setter. The two switch independently, and both setters end
 * in ShapeChanged so that an existing fixture follows.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

float CircleCollider2D::radius() const {
    if (!autoRadius_) return radius_;
    RectTransform* rt = rectTransform();
    if (!rt) return 0;
    Vector2 s = rt->size();
    // A 100 by 60 rect gives radius 30; a negative side gives 0.
    return std::max(0.0f, std::min(s.x, s.y) * 0.5f);
}

void CircleCollider2D::SetRadius(float radius) {
    // The negated comparison also refuses NaN, which "radius < 0" would let through.
    if (!(radius >= 0)) {
        Log::Error("CircleCollider2D on " + gameObject()->name + ": a radius must not be negative");
        return;
    }
    radius_ = radius;
    autoRadius_ = false;
    ShapeChanged();
}

Vector2 CircleCollider2D::offset() const {
    if (!autoOffset_) return offset_;
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().center() : Vector2{};
}

void CircleCollider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    autoOffset_ = false;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::LocalShape() const {
    Shape s;
    s.circle = true;
    s.center = offset();
    s.radius = radius();
    return s;
}

}  // namespace engine
