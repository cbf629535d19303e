/*
 * Keeps the physics settings of one object and passes them to its Box2D body while there is one.
 * Setters store their value and forward it if body_ is set, so they also work while the component
 * is disabled; forces, moves and waking do nothing without a body. Velocity and pose are read from
 * the live body, else from the stored velocities or the RectTransform. OnEnable asks the
 * PhysicsWorld for a body, and type and mass changes go through that world too.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    // Only when the component is freed without its OnDisable (never in a normal teardown).
    if (body_ && world_) {
        // Box2D destroys a body's fixtures with it, so the colliders must drop their pointers to
        // the fixture and to this object first.
        for (Collider2D* c : colliders_) {
            c->fixture_ = nullptr;
            c->rigidbody_ = nullptr;
        }
        colliders_.clear();
        world_->DestroyBody(this);
    }
}

void Rigidbody2D::OnEnable() {
    world_ = PhysicsWorld::Of(scene());
    if (!world_) {
        Log::Error("Rigidbody2D on " + gameObject()->name +
                   " has no physics world (a scene without an engine)");
        return;
    }
    if (gameObject()->GetComponents<Rigidbody2D>().size() > 1)
        Log::Error("More than one Rigidbody2D on " + gameObject()->name + "; colliders use the first");
    world_->CreateBody(this);
}

void Rigidbody2D::OnDisable() {
    if (!body_ || !world_) return;
    // Both getters read the live body, so this has to come before DestroyBody.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    world_->DestroyBody(this);
}

void Rigidbody2D::SetType(RigidbodyType2D type) {
    type_ = type;
    if (!body_ || !world_) {
        appliedType_ = type;
        return;
    }
    // Box2D is locked during a step, so the change is queued; until it is applied, bodyType()
    // already gives the new type while the body still has the old one.
    if (world_->isStepping()) {
        typePending_ = true;
        world_->QueueTypeChange(this);
        return;
    }
    world_->ApplyType(this, type);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

float Rigidbody2D::mass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Negated so that NaN is refused along with zero and negative values; the previous mass stays.
    if (!(mass > 0)) {
        Log::Error("Rigidbody2D on " + gameObject()->name + ": a mass must be above 0");
        return;
    }
    mass_ = mass;
    if (body_ && world_) world_->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (body_ && world_) world_->ApplyMass(this);
}

float Rigidbody2D::inertia() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    // GetInertia is measured about the body's origin, so the parallel-axis term is taken off to
    // get the value about the centre of mass: 20 with mass 2 and a centre 3 units away gives 20 -
    // 2 * 9 = 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, so the chosen mass
        // has to be applied again.
        if (world_) world_->ApplyMass(this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) {
        RectTransform* rt = rectTransform();
        return rt ? rt->position() : Vector2{};
    }
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) {
        RectTransform* rt = rectTransform();
        return rt ? rt->CanvasRotation() : 0.0f;
    }
    return body_->GetAngle() * kRad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D works in radians and the velocity is read back in degrees, so the factors cancel: an
    // impulse of 90 on an inertia of 2 adds 45 degrees per second.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque * kDeg2Rad, true);
    else
        body_->ApplyTorque(torque * kDeg2Rad, true);
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
    if (!body_ || !world_) return;
    if (body_->GetType() == b2_staticBody) {
        float upw = world_->UnitsPerWorld();
        body_->SetTransform(b2Vec2(worldPosition.x, worldPosition.y), body_->GetAngle());
        // The RectTransform takes canvas units: at 100 per world unit, (2, 3) becomes (200, 300).
        // The synced pose is read back afterwards so that it matches what the transform reports.
        rectTransform()->SetCanvasPosition(worldPosition * upw);
        syncedPosition_ = rectTransform()->CanvasPosition();
        return;
    }
    // The target is only noted here; a second call before it is used replaces the first.
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_ || !world_) return;
    if (body_->GetType() == b2_staticBody) {
        body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
        RectTransform* rt = rectTransform();
        RectTransform* parent = rt->parentRect();
        // The argument is a canvas angle, so the parent's share comes off: 90 under a parent at 30
        // becomes a local 60.
        rt->SetLocalRotation(degrees - (parent ? parent->CanvasRotation() : 0.0f));
        syncedRotation_ = rt->CanvasRotation();
        return;
    }
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

}  // namespace engine
