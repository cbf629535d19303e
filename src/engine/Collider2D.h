#pragma once
// The shape of an object in the 2D physics world. A collider becomes a fixture of the Rigidbody2D on
// its own object; an object without one gets a static body of its own that follows its RectTransform
// (moving a peg's parent moves the peg's collider at the next step).
//
// Sizes are canvas units in the object's own rect space, so they scale and turn with the object.
//
// Triggers (isTrigger) do not push anything; they report contacts to OnTriggerEnter2D(other) and
// OnTriggerExit2D(other) of every active component of both objects, `other` being the collider
// touched (its gameObject()->tag is what receivers usually look at). A pair reports when at least one
// of the two is a trigger and at least one has a non-static Rigidbody2D: two colliders without
// rigidbodies never meet, a kinematic pointer passing static pegs does.
//
// The fixture exists while the component is active and enabled; disabling it while touching sends the
// exits at once.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // The shape in the object's local rect space (pivot at the origin), canvas units.
    struct Shape {
        bool circle = false;
        Vector2 center{};
        Vector2 halfSize{};  // box
        float radius = 0;    // circle
    };
    virtual Shape LocalShape() const = 0;
    // The same shape in its Box2D body's frame, world units (what the fixture holds).
    struct BodyShape {
        bool circle = false;
        Vector2 center{};
        Vector2 halfSize{};
        float angle = 0;  // radians
        float radius = 0;
    };

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Density for useAutoMass rigidbodies (mass per world unit²), friction and bounciness of solid
    // contacts.
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The rigidbody whose body holds this collider (null for a lone static collider or while the
    // collider is out of the world).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // In the physics world now.
    bool hasFixture() const { return fixture_ != nullptr; }
    // A trigger pair with other is touching.
    bool IsTouching(const Collider2D* other) const;
    // The canvas point lies inside the shape (false while out of the world).
    bool OverlapPoint(Vector2 canvasPoint) const;
    uint64_t colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Subclasses call this when their shape parameters change (the fixture follows at once).
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    PhysicsWorld* world_ = nullptr;
    uint64_t id_ = 0;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    BodyShape bodyShape_;
    Vector2 syncedPosition_{};  // own body: canvas pose last pushed
    float syncedRotation_ = 0;

    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

}  // namespace engine
