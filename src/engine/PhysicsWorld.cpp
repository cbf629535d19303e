/*
 * Keeps Box2D bodies and fixtures matched to the scene's rigidbodies and colliders, and carries
 * poses between RectTransforms and the simulation in both directions. A step pushes changed poses
 * in, simulates, writes results back, then compares the trigger pairs found now with the
 * remembered set to decide which callbacks to send. The last synced pose stored on each component
 * separates moves made by game code from moves made by the simulation. Colliders are known by id,
 * so a fixture can be rebuilt or a collider destroyed while pairs that name it are still being
 * handled. Anything that changes a rigidbody's fixtures must reapply its mass afterwards.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Pose differences below these count as "not moved" (float noise of the write-back and read-back).
constexpr float kPositionEpsilon = 1e-4f;  // canvas units
constexpr float kAngleEpsilon = 1e-4f;     // degrees
// Box2D needs shapes of some size; a tile scaled to nothing keeps a tiny box.
constexpr float kMinHalfExtent = 0.005f;  // world units

// Static is also the result for a value outside the enum, because both cases fall through to the
// final return.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

// Degrees in [-180, 180).
float NormalizeDegrees(float d) {
    // fmod keeps the sign of its input, so negative results are lifted by one turn: -190 becomes
    // -10, then 350, and returns 170; 190 becomes 370, then 10, and returns -170.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Signed shortest turn: from 170 to -170 the raw difference is -340, which normalizes to 20.
float DeltaDegrees(float from, float to) {
    return NormalizeDegrees(to - from);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The angle is compared as a wrapped difference, so 0 and 360 degrees count as the same. A NaN
// fails the comparisons and therefore counts as moved, which is why callers test for finite values
// first.
bool SamePose(Vector2 p0, float r0, Vector2 p1, float r1) {
    return std::fabs(p0.x - p1.x) <= kPositionEpsilon && std::fabs(p0.y - p1.y) <= kPositionEpsilon &&
           std::fabs(DeltaDegrees(r0, r1)) <= kAngleEpsilon;
}

// Walks up through the ancestors, because an object goes away with its parent even when it is not
// marked itself. A null object gives false.
bool PendingDestroy(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->IsDestroyed()) return true;
    return false;
}

bool NearlyEqual(float a, float b) {
    return std::fabs(a - b) <= 1e-5f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // Resting bodies may fall asleep, so the code that moves or retypes a body from outside has to
    // wake it.
    world_->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; whatever is still attached forgets its handles.
    for (Rigidbody2D* rb : bodies_) {
        // Only the components' pointers are reset here; the Box2D bodies and fixtures are freed
        // when world_ is destroyed after this destructor body.
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->world_ = nullptr;
    }
    for (auto& [id, c] : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Scene* scene) {
    if (!scene || !scene->engine()) return nullptr;
    return &scene->engine()->physics();
}

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

float PhysicsWorld::UnitsPerWorld() const {
    float u = scene_ ? scene_->UnitsPerWorld() : 192.0f;
    // Callers divide by this value, so a zero, negative or NaN scale falls back to 192.
    return u > 0 ? u : 192.0f;
}

bool PhysicsWorld::AreTouching(const Collider2D* a, const Collider2D* b) const {
    // Id 0 means the collider was never registered, since ids start at 1. Pairs are stored with
    // the smaller id first, so the order of the arguments does not matter.
    if (!a || !b || !a->id_ || !b->id_) return false;
    Pair p = std::minmax(a->id_, b->id_);
    return touching_.count(p) > 0;
}

// ---------------------------------------------------------------------------------------------------
// Rigidbodies

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    RectTransform* rt = rb->rectTransform();
    float upw = UnitsPerWorld();
    Vector2 p = rt->CanvasPosition();
    float deg = rt->CanvasRotation();
    if (!Finite(p) || !std::isfinite(deg)) {
        Log::Error("Rigidbody2D on " + rb->gameObject()->name +
                   " has no valid position; placed at the origin");
        p = {};
        deg = 0;
    }
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    def.position.Set(p.x / upw, p.y / upw);
    def.angle = deg * kDeg2Rad;
    if (rb->type_ != RigidbodyType2D::Static) {
        def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
        def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    }
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;
    rb->body_ = world_->CreateBody(&def);
    rb->world_ = this;
    rb->appliedType_ = rb->type_;
    rb->typePending_ = false;
    // Recording the starting pose lets PushPoses tell later moves by game code from the placement
    // done here.
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = deg;
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = rb->restoreVelocity_ = false;
    bodies_.push_back(rb);

    // Colliders of the object that were lone static bodies move onto the new body.
    for (Collider2D* c : rb->gameObject()->GetComponents<Collider2D>()) {
        // Colliders without a fixture are not in the simulation, and those with a rigidbody_
        // already sit on a body, so neither needs moving.
        if (!c->fixture_ || c->rigidbody_) continue;
        DetachCollider(c);  // no pairs end: the collider stays, only its body changes
        AttachCollider(c);
    }
    // AttachCollider applies the mass per collider; this call covers a body that received none.
    ApplyMass(rb);
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    std::erase(bodies_, rb);
    // The queue holds raw pointers, so an entry must not outlive the rigidbody's body.
    std::erase(pendingTypes_, rb);
    rb->typePending_ = false;
    std::vector<Collider2D*> orphans;
    // The list is moved out first, so rb keeps no colliders while the orphans are handled below.
    orphans.swap(rb->colliders_);
    for (Collider2D* c : orphans) {
        c->fixture_ = nullptr;
        c->rigidbody_ = nullptr;
        std::erase(attached_, c);
    }
    // Destroying a body also frees its fixtures, which is why the orphans' fixture pointers were
    // cleared without calling DestroyFixture.
    world_->DestroyBody(rb->body_);
    // Must be null before the colliders are attached again: AttachCollider looks at body_ to
    // choose between the rigidbody and a static body of the collider's own.
    rb->body_ = nullptr;
    // Colliders that stay in the world (the rigidbody alone was disabled or removed) become static.
    if (scene_->tearingDown()) return;
    for (Collider2D* c : orphans)
        if (c->world_ && !c->IsDestroyed() && c->isActiveAndEnabled() && !PendingDestroy(c->gameObject()))
            AttachCollider(c);
}

// Each rigidbody is queued once. Step later applies whatever type_ holds by then, so several
// changes during callbacks collapse into the last one.
void PhysicsWorld::QueueTypeChange(Rigidbody2D* rb) {
    if (std::find(pendingTypes_.begin(), pendingTypes_.end(), rb) == pendingTypes_.end())
        pendingTypes_.push_back(rb);
}

void PhysicsWorld::ApplyType(Rigidbody2D* rb, RigidbodyType2D type) {
    rb->typePending_ = false;
    // Without a body there is nothing to convert; CreateBody will read type_ itself.
    if (!rb->body_) {
        rb->appliedType_ = type;
        return;
    }
    if (rb->appliedType_ == type && rb->body_->GetType() == ToB2(type)) return;
    rb->body_->SetType(ToB2(type));
    rb->appliedType_ = type;
    if (type != RigidbodyType2D::Static) rb->body_->SetAwake(true);
    // SetType makes Box2D recompute the mass from the fixtures, which discards a mass set by hand.
    ApplyMass(rb);
}

// Lets Box2D derive mass, centre and inertia from the fixture densities, then overrides the mass
// while keeping the distribution. Call it after each change to the fixtures, their density or the
// body type. Bodies that are not dynamic are left alone.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    bool fromShapes = md.mass > 0 && md.I > 0;
    // Automatic mass uses the sum from the shapes, or 1 when there is none. A mass set by hand is
    // kept at 0.0001 or more, so it stays positive.
    float mass = rb->useAutoMass_ ? (md.mass > 0 ? md.mass : 1.0f) : std::max(rb->mass_, 1e-4f);
    if (fromShapes) {
        // With 2 kg and inertia 0.5 from the shapes and a chosen mass of 6, the inertia becomes
        // 1.5.
        md.I *= mass / md.mass;  // about the origin: every term scales with the mass
    } else {
        // No shapes to spin: a solid box of the rect's size about its origin.
        float upw = UnitsPerWorld();
        Vector2 s = rb->rectTransform()->size() / upw;
        md.center = b2Vec2(0, 0);
        // Inertia of a solid box, m(w² + h²)/12: mass 6 on a 1 by 2 rect gives 2.5.
        md.I = mass * (s.x * s.x + s.y * s.y) / 12.0f;
        // A rect of zero size would give no inertia, so a disc of radius 0.25 stands in: mass 1
        // gives 0.03125.
        if (md.I <= 0) md.I = mass * 0.5f * 0.25f * 0.25f;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::RegisterCollider(Collider2D* c) {
    // An id is given once and kept through detaching and attaching again, so touching pairs stay
    // valid. The counter only goes up, so an id does not pass to another collider.
    if (c->id_) return;
    c->id_ = nextColliderId_++;
    c->world_ = this;
    colliders_[c->id_] = c;
}

void PhysicsWorld::UnregisterCollider(Collider2D* c) {
    // From the collider's destructor: its object may be half gone, so only Box2D is touched.
    if (c->fixture_) {
        std::erase(attached_, c);
        if (c->rigidbody_ && c->rigidbody_->body_) {
            c->rigidbody_->body_->DestroyFixture(c->fixture_);
            std::erase(c->rigidbody_->colliders_, c);
        } else if (c->ownBody_) {
            // A lone collider owns its static body, and the fixture is freed along with it.
            world_->DestroyBody(c->ownBody_);
        }
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    // Pairs are dropped without sending exits, since the collider is being destroyed and could no
    // longer be handed to a callback.
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first == c->id_ || it->second == c->id_)
            it = touching_.erase(it);
        else
            ++it;
    }
    colliders_.erase(c->id_);
    c->world_ = nullptr;
}

Collider2D* PhysicsWorld::FindCollider(uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

// Expresses a collider's shape in its body's frame. The body already carries canvas position and
// rotation, so the rotation is undone here and scale stays in the shape. With a 90 degree turn, no
// scale and 192 units per world unit, a half size of (96, 48) maps to (0, 96) on the canvas for
// its x side, turns back to (96, 0) and ends as 0.5 by 0.25 at angle 0.
static Collider2D::BodyShape ComputeBodyShape(const Collider2D::Shape& s, const RectTransform* rt,
                                              float upw) {
    const Affine2D& m = rt->LocalToCanvas();
    float theta = rt->CanvasRotation() * kDeg2Rad;
    float cs = std::cos(-theta), sn = std::sin(-theta);
    auto toBody = [&](Vector2 v) {  // a canvas vector into the body's frame, world units
        v = m.ApplyVector(v);
        return Vector2{(cs * v.x - sn * v.y) / upw, (sn * v.x + cs * v.y) / upw};
    };
    Collider2D::BodyShape out;
    out.circle = s.circle;
    out.center = toBody(s.center);
    if (s.circle) {
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 48 scaled by
        // (2, 1) at 192 units gives 0.5.
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        out.radius = std::max(std::fabs(s.radius) * std::max(sx, sy) / upw, kMinHalfExtent);
    } else {
        Vector2 u = toBody({s.halfSize.x, 0});
        Vector2 v = toBody({0, s.halfSize.y});
        // Using lengths keeps the extents positive under mirrored scales. The angle follows the x
        // side, and is 0 when that side is too short to have a reliable direction.
        out.halfSize = {std::max(u.Magnitude(), kMinHalfExtent), std::max(v.Magnitude(), kMinHalfExtent)};
        out.angle = u.SqrMagnitude() > 1e-12f ? std::atan2(u.y, u.x) : 0.0f;
    }
    // One non-finite value replaces the whole shape with a tiny one at the body's origin. The
    // circle flag is kept so that the shape still matches the kind of fixture.
    if (!Finite(out.center) || !std::isfinite(out.radius) || !Finite(out.halfSize) ||
        !std::isfinite(out.angle))
        out = Collider2D::BodyShape{out.circle, {}, {kMinHalfExtent, kMinHalfExtent}, 0, kMinHalfExtent};
    return out;
}

// Compares with a tolerance because RefreshShape recomputes the shape every step, and rounding
// noise should not cause a reshape.
static bool SameShape(const Collider2D::BodyShape& a, const Collider2D::BodyShape& b) {
    return a.circle == b.circle && NearlyEqual(a.center.x, b.center.x) &&
           NearlyEqual(a.center.y, b.center.y) && NearlyEqual(a.halfSize.x, b.halfSize.x) &&
           NearlyEqual(a.halfSize.y, b.halfSize.y) && NearlyEqual(a.angle, b.angle) &&
           NearlyEqual(a.radius, b.radius);
}

static void FillShape(const Collider2D::BodyShape& s, b2PolygonShape& poly, b2CircleShape& circle) {
    if (s.circle) {
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = s.radius;
    } else {
        poly.SetAsBox(s.halfSize.x, s.halfSize.y, b2Vec2(s.center.x, s.center.y), s.angle);
    }
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
    if (c->fixture_) return;
    RegisterCollider(c);
    RectTransform* rt = c->rectTransform();
    float upw = UnitsPerWorld();
    Rigidbody2D* rb = c->GetComponent<Rigidbody2D>();
    b2Body* body = nullptr;
    // A rigidbody without a body is treated as absent, so the collider gets a static body of its
    // own.
    if (rb && rb->body_) {
        body = rb->body_;
        c->rigidbody_ = rb;
    } else {
        Vector2 p = rt->CanvasPosition();
        float deg = rt->CanvasRotation();
        if (!Finite(p) || !std::isfinite(deg)) p = {}, deg = 0;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x / upw, p.y / upw);
        def.angle = deg * kDeg2Rad;
        c->ownBody_ = world_->CreateBody(&def);
        c->syncedPosition_ = p;
        c->syncedRotation_ = deg;
        body = c->ownBody_;
    }
    c->bodyShape_ = ComputeBodyShape(c->LocalShape(), rt, upw);
    // Both shapes can live on the stack because CreateFixture copies the one it is given.
    b2PolygonShape poly;
    b2CircleShape circle;
    FillShape(c->bodyShape_, poly, circle);
    b2FixtureDef fd;
    fd.shape = c->bodyShape_.circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&poly);
    fd.density = std::max(c->density_, 0.0f);
    fd.friction = c->friction_;
    fd.restitution = c->bounciness_;
    fd.isSensor = c->isTrigger_;
    // The fixture stores the id rather than a pointer, so it has to be resolved through
    // FindCollider, which returns null once the collider is unregistered.
    fd.userData.pointer = static_cast<uintptr_t>(c->id_);
    c->fixture_ = body->CreateFixture(&fd);
    attached_.push_back(c);
    if (c->rigidbody_) {
        rb->colliders_.push_back(c);
        // Adding a fixture with density makes Box2D recompute the mass, so the chosen mass is
        // applied again.
        ApplyMass(rb);
    }
}

// Removes the collider from the simulation but leaves its id, its registration and its touching
// pairs. A caller can attach it again without ending any contacts; ending them is the job of
// EndContactsOf.
void PhysicsWorld::DetachCollider(Collider2D* c) {
    if (!c->fixture_) return;
    std::erase(attached_, c);
    if (Rigidbody2D* rb = c->rigidbody_) {
        rb->body_->DestroyFixture(c->fixture_);
        std::erase(rb->colliders_, c);
        c->fixture_ = nullptr;
        c->rigidbody_ = nullptr;
        ApplyMass(rb);
    } else {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
        c->fixture_ = nullptr;
    }
}

void PhysicsWorld::RefreshShape(Collider2D* c) {
    if (!c->fixture_) return;
    Collider2D::BodyShape s = ComputeBodyShape(c->LocalShape(), c->rectTransform(), UnitsPerWorld());
    b2Fixture* f = c->fixture_;
    if (f->IsSensor() != c->isTrigger_) f->SetSensor(c->isTrigger_);
    f->SetFriction(c->friction_);
    f->SetRestitution(c->bounciness_);
    bool massChanged = !NearlyEqual(f->GetDensity(), std::max(c->density_, 0.0f));
    // SetDensity does not update the body's mass by itself, hence the flag for ApplyMass below.
    if (massChanged) f->SetDensity(std::max(c->density_, 0.0f));
    if (!SameShape(s, c->bodyShape_)) {
        // Reshaped in place: rebuilding the fixture would drop its contacts for a step.
        c->bodyShape_ = s;
        if (f->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<b2CircleShape*>(f->GetShape());
            circle->m_p.Set(s.center.x, s.center.y);
            circle->m_radius = s.radius;
        } else {
            static_cast<b2PolygonShape*>(f->GetShape())
                ->SetAsBox(s.halfSize.x, s.halfSize.y, b2Vec2(s.center.x, s.center.y), s.angle);
        }
        b2Body* body = f->GetBody();
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
        // A different area means a different mass at the same density.
        massChanged = true;
    }
    if (massChanged && c->rigidbody_) ApplyMass(c->rigidbody_);
}

// ---------------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::PushPoses(float dt) {
    float upw = UnitsPerWorld();
    // A new canvas scale moves every body even if no transform changed: x = 384 is 2 world units
    // at 192 but 4 at 96. The stored scale starts at 0, so the first step pushes all poses.
    bool all = upw != lastUnitsPerWorld_;
    lastUnitsPerWorld_ = upw;
    for (Rigidbody2D* rb : bodies_) {
        RectTransform* rt = rb->rectTransform();
        b2Body* body = rb->body_;
        Vector2 p = rt->CanvasPosition();
        float deg = rt->CanvasRotation();
        // The synced pose is the one last exchanged with Box2D, so a difference means that
        // something outside the simulation moved the transform. Non-finite poses are ignored and
        // the body stays where it was.
        if (Finite(p) && std::isfinite(deg) &&
            (all || !SamePose(p, deg, rb->syncedPosition_, rb->syncedRotation_))) {
            body->SetTransform(b2Vec2(p.x / upw, p.y / upw), deg * kDeg2Rad);
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            rb->syncedPosition_ = p;
            rb->syncedRotation_ = deg;
        }
        if ((rb->hasMoveTarget_ || rb->hasRotationTarget_) && body->GetType() != b2_staticBody) {
            // A move target is reached by velocity instead of by teleporting, so the body travels
            // through the step. The real velocity is saved here and put back by WriteBackPoses.
            rb->savedVelocity_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
            rb->savedAngularVelocity_ = body->GetAngularVelocity();
            rb->restoreVelocity_ = true;
            b2Vec2 v(0, 0);
            if (rb->hasMoveTarget_)
                v = (1.0f / dt) * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - body->GetPosition());
            float w = 0;
            if (rb->hasRotationTarget_)
                w = DeltaDegrees(body->GetAngle() * kRad2Deg, rb->rotationTarget_) * kDeg2Rad / dt;
            body->SetLinearVelocity(v);
            body->SetAngularVelocity(w);
            body->SetAwake(true);
        }
        // Targets last for one step and are dropped on static bodies too.
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
    }
    for (Collider2D* c : attached_) {
        // Colliders on a rigidbody moved with it in the loop above.
        if (!c->ownBody_) continue;
        RectTransform* rt = c->rectTransform();
        Vector2 p = rt->CanvasPosition();
        float deg = rt->CanvasRotation();
        if (Finite(p) && std::isfinite(deg) &&
            (all || !SamePose(p, deg, c->syncedPosition_, c->syncedRotation_))) {
            c->ownBody_->SetTransform(b2Vec2(p.x / upw, p.y / upw), deg * kDeg2Rad);
            c->syncedPosition_ = p;
            c->syncedRotation_ = deg;
        }
    }
    // Runs after the poses are pushed, because a reshape refreshes the broad-phase boxes at the
    // body's current transform.
    for (Collider2D* c : attached_) RefreshShape(c);
}

void PhysicsWorld::WriteBackPoses() {
    float upw = UnitsPerWorld();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // Comes before the early exits below, so the saved velocity returns even when no pose is
        // written. It replaces whatever velocity the step left on the body.
        if (rb->restoreVelocity_) {
            body->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
            body->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->restoreVelocity_ = false;
        }
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Vector2 p{body->GetPosition().x * upw, body->GetPosition().y * upw};
        float deg = body->GetAngle() * kRad2Deg;
        if (!Finite(p) || !std::isfinite(deg) || SamePose(p, deg, rb->syncedPosition_, rb->syncedRotation_))
            continue;
        RectTransform* rt = rb->rectTransform();
        RectTransform* parent = rt->parentRect();
        // A parent scaled to nothing has no inverse, so a canvas position cannot be turned into a
        // local one.
        if (parent && std::fabs(parent->LocalToCanvas().Determinant()) < 1e-12f)
            continue;  // collapsed parent
        rt->SetCanvasPosition(p);
        // Rotation is written only when it changed. The local angle is the canvas angle less the
        // parent's: 250 under a parent at 30 gives 220, stored as -140.
        if (std::fabs(DeltaDegrees(rb->syncedRotation_, deg)) > kAngleEpsilon) {
            float parentRotation = parent ? parent->CanvasRotation() : 0.0f;
            rt->SetLocalRotation(NormalizeDegrees(deg - parentRotation));
        }
        // Read back from the transform rather than taken from p and deg, so rounding in the
        // conversion is not mistaken for a move by game code in the next PushPoses.
        rb->syncedPosition_ = rt->CanvasPosition();
        rb->syncedRotation_ = rt->CanvasRotation();
    }
}

namespace {

// Overlaps of one kinematic fixture with the fixtures of other non-dynamic bodies.
class KinematicOverlapQuery final : public b2QueryCallback {
  public:
    KinematicOverlapQuery(b2Fixture* fixture, std::vector<b2Fixture*>& out) : fixture_(fixture), out_(out) {}
    // Returning true tells Box2D to go on with the query. Dynamic bodies are skipped because the
    // contact list already covers them, and at least one side must be a sensor.
    bool ReportFixture(b2Fixture* other) override {
        b2Body* a = fixture_->GetBody();
        b2Body* b = other->GetBody();
        if (a == b || b->GetType() == b2_dynamicBody) return true;
        if (!fixture_->IsSensor() && !other->IsSensor()) return true;
        // The query only matches bounding boxes, so the actual shapes are tested here. Child index
        // 0 is enough, as circles and polygons have a single child.
        if (b2TestOverlap(fixture_->GetShape(), 0, other->GetShape(), 0, a->GetTransform(),
                          b->GetTransform()))
            out_.push_back(other);
        return true;
    }

  private:
    b2Fixture* fixture_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace

std::set<PhysicsWorld::Pair> PhysicsWorld::CurrentTriggerPairs() const {
    std::set<Pair> pairs;
    // Resolves a fixture to its collider, or to null if the collider is unregistered, now uses
    // another fixture, or belongs to an object awaiting destruction.
    auto live = [this](b2Fixture* f) -> Collider2D* {
        Collider2D* c = FindCollider(static_cast<uint64_t>(f->GetUserData().pointer));
        if (!c || c->fixture_ != f || PendingDestroy(c->gameObject())) return nullptr;
        return c;
    };
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        // A contact exists as soon as the bounding boxes overlap; only touching ones have
        // overlapping shapes.
        if (!k->IsTouching()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider2D* ca = live(fa);
        Collider2D* cb = live(fb);
        if (ca && cb) pairs.insert(std::minmax(ca->id_, cb->id_));
    }
    // Box2D never pairs two non-dynamic bodies: kinematic triggers against static or kinematic ones.
    std::vector<b2Fixture*> found;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = live(f);
            if (!cf) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            found.clear();
            KinematicOverlapQuery query(f, found);
            // Two kinematic triggers find each other from both sides. Ordering the ids makes both
            // finds the same pair, such as (3, 7), and the set keeps one.
            world_->QueryAABB(&query, box);
            for (b2Fixture* g : found)
                if (Collider2D* cg = live(g)) pairs.insert(std::minmax(cf->id_, cg->id_));
        }
    }
    return pairs;
}

bool PhysicsWorld::IsLiveReceiver(const Component* c) const {
    return c && !c->IsDestroyed() && c->isActiveAndEnabled() && !PendingDestroy(c->gameObject());
}

void PhysicsWorld::Deliver(uint64_t receiverId, uint64_t otherId, bool enter, const Pair& pair) {
    Collider2D* receiver = FindCollider(receiverId);
    if (!receiver || !receiver->gameObject()) return;
    // The object's id is kept because the receiver may be destroyed by the first callback.
    uint64_t objectId = receiver->gameObject()->id();
    // Everything is looked up again before each call: a callback may destroy or disable anything.
    for (int i = 0;; ++i) {
        GameObject* o = scene_->ObjectById(objectId);
        if (!o || i >= o->componentCount()) return;
        Collider2D* other = FindCollider(otherId);
        if (!other) return;
        // If a callback ended the pair, its exits have already gone out, so the remaining enters
        // are dropped. Exits skip this test because their pair is erased before they are sent.
        if (enter && !touching_.count(pair)) return;
        Component* c = o->GetComponentAt(i);
        if (!IsLiveReceiver(c)) continue;
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}

void PhysicsWorld::Dispatch(const std::vector<Pair>& pairs, bool enter) {
    for (const Pair& p : pairs) {
        Deliver(p.first, p.second, enter, p);
        Deliver(p.second, p.first, enter, p);
    }
}

// Pairs leave touching_ before any callback runs, so callbacks already see them as ended and a
// nested call cannot send the same exit twice.
void PhysicsWorld::EndContactsOf(uint64_t id) {
    std::vector<Pair> ended;
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first == id || it->second == id) {
            ended.push_back(*it);
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    if (!scene_->tearingDown()) Dispatch(ended, false);
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative times. The flag
    // stops a callback from starting a step inside a step.
    if (!(dt > 0) || stepping_) return;
    PushPoses(dt);
    stepping_ = true;
    world_->Step(dt, velocityIterations, positionIterations);
    WriteBackPoses();

    std::set<Pair> now = CurrentTriggerPairs();
    std::vector<Pair> exits, enters;
    // Both sets are sorted, as set_difference requires. With (1,2) and (1,3) before and (1,3) and
    // (2,4) now, (1,2) exits and (2,4) enters.
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(enters));
    for (const Pair& p : exits) {
        if (!touching_.erase(p)) continue;  // already ended by a callback
        Dispatch({p}, false);
    }
    for (const Pair& p : enters) {
        Collider2D* a = FindCollider(p.first);
        Collider2D* b = FindCollider(p.second);
        if (!a || !b || !a->fixture_ || !b->fixture_ || PendingDestroy(a->gameObject()) ||
            PendingDestroy(b->gameObject()))
            continue;  // gone during an earlier callback
        // The pair must be inserted before Dispatch, since Deliver sends enters only for pairs
        // found in touching_.
        if (!touching_.insert(p).second) continue;
        Dispatch({p}, true);
    }
    stepping_ = false;

    std::vector<Rigidbody2D*> pending;
    // Types are applied only now, when no callback is running and the Box2D step is over. The flag
    // check passes over requests that CreateBody or ApplyType has already settled.
    pending.swap(pendingTypes_);
    for (Rigidbody2D* rb : pending)
        if (rb->typePending_) ApplyType(rb, rb->type_);
}

}  // namespace engine
