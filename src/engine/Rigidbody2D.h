#pragma once
// A body of the 2D physics world on its object. Its origin is the RectTransform's pivot, its angle the
// object's canvas rotation. Colliders on the same object become its fixtures; a body without colliders
// still falls and spins (mass as set, inertia of a solid box the size of its rect).
//
// Units: positions in world units (canvas units / UnitsPerWorld(), as RectTransform::position()),
// velocities in world units per second, angles in degrees counter-clockwise, angular velocity in
// degrees per second, forces in mass × world units / s².
//
// Dynamic bodies are moved by the simulation and write their pose back to the RectTransform after
// every step; kinematic bodies move only by their velocity (or MovePosition) and otherwise follow their
// RectTransform, as static bodies do. Moving a RectTransform in code teleports its body at the next
// step, keeping its velocity.
//
// The Box2D body exists while the component is active and enabled: deactivating the object removes it
// from the world (its velocity is kept for when it comes back).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
  public:
    ~Rigidbody2D() override;

    // The type asked for last. While the world is stepping (trigger callbacks included) Box2D cannot
    // change a type: the change is applied right after the step.
    RigidbodyType2D bodyType() const { return type_; }
    void SetType(RigidbodyType2D type);
    void SetBodyType(RigidbodyType2D type) { SetType(type); }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Mass of a dynamic body (default 1). With useAutoMass the colliders' densities decide instead.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    // Rotational inertia about the centre of mass (mass × world units²); 0 when rotation is frozen.
    float inertia() const;
    // Linear and angular damping (Box2D's, per second).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // An unsimulated body stays in the world's bookkeeping but takes no part in it (no contacts).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    Vector2 position() const;  // world units
    float rotation() const;    // degrees

    // Force: applied over the next step (acceleration = force / mass). Impulse: changes the velocity at
    // once by impulse / mass. Ignored by non-dynamic bodies and while the body is out of the world.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Degree-based, like the angular velocity: Impulse changes angularVelocity at once by
    // impulse / inertia degrees per second; Force gives an angular acceleration of torque / inertia
    // degrees per second² over the next step.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to a world position (rotation in degrees) through the next step, sweeping
    // instead of teleporting (static bodies jump at once).
    void MovePosition(Vector2 worldPosition);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();
    // Whether the body is in the Box2D world now.
    bool hasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Rigidbody2D"; }

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached fixtures' colliders

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool typePending_ = false;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    Vector2 velocity_{};         // kept while out of the world
    float angularVelocity_ = 0;  // degrees per second

    // Pose last written to or read from the RectTransform (canvas units, degrees).
    Vector2 syncedPosition_{};
    float syncedRotation_ = 0;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_{};
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
    bool restoreVelocity_ = false;
    Vector2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
};

}  // namespace engine
