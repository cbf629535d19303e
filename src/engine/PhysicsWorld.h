#pragma once
// 2D physics of the scene on Box2D. World units are metres: one world unit is Scene::UnitsPerWorld()
// canvas units (192 on the 1920-high canvas), gravity (0, -9.81) world units/s², y up.
//
// Each fixed step (Engine::Tick calls Step(1/60 s) after the FixedUpdates):
//   1. poses of RectTransforms that game code moved since the last step (static bodies, kinematic
//      bodies, dynamic bodies teleported by code) and changed collider sizes go into Box2D;
//   2. b2World::Step with 8 velocity and 3 position iterations;
//   3. dynamic and moving kinematic bodies write their pose back to their RectTransforms;
//   4. trigger contacts that began or ended are sent to OnTriggerEnter2D / OnTriggerExit2D of every
//      active component of both objects (exits first, then enters, in a stable order);
//   5. body type changes asked for while stepping are applied.
//
// Trigger contacts are read from the state of the world after the step rather than from a contact
// listener's callbacks: Box2D never pairs two non-dynamic bodies, so a kinematic pointer passing over
// static pegs is found by an overlap query of our own, and comparing the touching pairs with those of
// the previous step treats both kinds alike and survives type changes and fixtures being rebuilt.
//
// Game code may destroy, deactivate or retype objects inside trigger callbacks: colliders are found
// again by id before every call, objects waiting for their deferred destroy take no further part,
// and a collider that is disabled while touching sends its exits at once (to the still active side).
// When the scene itself is torn down no exits are sent.
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Math.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Scene;
class GameObject;
class Component;
class Rigidbody2D;
class Collider2D;
enum class RigidbodyType2D;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of dt seconds, then the trigger callbacks.
    void Step(float dt);

    // World units per second squared.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    // From the start of the Box2D step until the trigger callbacks have all run.
    bool isStepping() const { return stepping_; }
    // Box2D bodies in the world (rigidbodies plus the static bodies of lone colliders).
    int bodyCount() const;
    // Trigger pairs currently touching.
    int triggerPairCount() const { return static_cast<int>(touching_.size()); }
    bool AreTouching(const Collider2D* a, const Collider2D* b) const;
    float UnitsPerWorld() const;

    // The physics world of the scene's engine (null for a scene without an engine).
    static PhysicsWorld* Of(const Scene* scene);

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    using Pair = std::pair<uint64_t, uint64_t>;

    // Rigidbodies.
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void ApplyType(Rigidbody2D* rb, RigidbodyType2D type);
    void QueueTypeChange(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    // Colliders.
    void RegisterCollider(Collider2D* c);
    void UnregisterCollider(Collider2D* c);
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    void RefreshShape(Collider2D* c);
    Collider2D* FindCollider(uint64_t id) const;

    // Step parts.
    void PushPoses(float dt);
    void WriteBackPoses();
    std::set<Pair> CurrentTriggerPairs() const;
    void Dispatch(const std::vector<Pair>& pairs, bool enter);
    void Deliver(uint64_t receiverId, uint64_t otherId, bool enter, const Pair& pair);
    // Ends every touching pair of a collider (called while it is being disabled) and sends the exits.
    void EndContactsOf(uint64_t colliderId);
    bool IsLiveReceiver(const Component* c) const;

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;   // rigidbodies that have a Box2D body, in creation order
    std::vector<Collider2D*> attached_;  // colliders that have a fixture, in creation order
    std::unordered_map<uint64_t, Collider2D*> colliders_;  // every registered collider by id
    std::vector<Rigidbody2D*> pendingTypes_;
    std::set<Pair> touching_;
    uint64_t nextColliderId_ = 1;
    float lastUnitsPerWorld_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
