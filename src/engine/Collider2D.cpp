/*
 * Ties a collider to its scene's physics world. Enabling attaches it; disabling detaches it and
 * then ends its contacts. The property setters store their value and have the world refresh the
 * fixture, so a change made while there is no fixture is only stored.
 */
#include "engine/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->UnregisterCollider(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Of(scene());
    if (!world) {
        Log::Error(TypeName() + " on " + gameObject()->name +
                   " has no physics world (a scene without an engine)");
        return;
    }
    world->AttachCollider(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld* world = world_;
    if (!world) return;
    // World and id are held in locals so that ending the contacts does not depend on members after
    // the detach.
    uint64_t id = id_;
    world->DetachCollider(this);
    // Last: the exits run game code, which may even destroy this collider at once.
    world->EndContactsOf(id);
}

void Collider2D::ShapeChanged() {
    if (world_ && fixture_) world_->RefreshShape(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Refuses NaN as well as negatives, and the old density stays.
    if (!(density >= 0)) {
        Log::Error(TypeName() + " on " + gameObject()->name + ": a density must be 0 or more");
        return;
    }
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    // Unlike density, a negative value is clamped to 0 without an error.
    friction_ = friction < 0 ? 0 : friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness < 0 ? 0 : bounciness;
    ShapeChanged();
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return world_ && world_->AreTouching(this, other);
}

bool Collider2D::OverlapPoint(Vector2 canvasPoint) const {
    if (!fixture_ || !world_) return false;
    float upw = world_->UnitsPerWorld();
    // The body may lag behind a RectTransform moved since the last step: test in the rect's pose.
    RectTransform* rt = rectTransform();
    Vector2 p = rt->CanvasPosition();
    // The fixture's shape is in world units, so canvas positions are divided by the units per
    // world unit and degrees become radians. With 100 units per world unit, a point at x = 250 is
    // tested at 2.5.
    b2Transform xf(b2Vec2(p.x / upw, p.y / upw), b2Rot(rt->CanvasRotation() * kDeg2Rad));
    return fixture_->GetShape()->TestPoint(xf, b2Vec2(canvasPoint.x / upw, canvasPoint.y / upw));
}

}  // namespace engine
