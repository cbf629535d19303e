#pragma once
// The base of every behaviour attached to a GameObject.
//
// Lifecycle, each call made in creation order across the scene:
//   Awake      the first time the object is active in the hierarchy (at once when created active)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update
//   Update / LateUpdate   every frame while active and enabled (FixedUpdate: every physics step)
//   OnDisable  each time it stops being active and enabled (its routines are stopped too)
//   OnDestroy  when its object or itself is destroyed (at the end of the frame), if it was awoken
// Once its OnDisable / OnDestroy for a destroy have begun, a component is never woken, enabled or started
// again (a closing call that re-activates things does not bring it back). Whatever those calls bring to
// life (a component added to the dying object, a child activated) gets its own closing calls.
#include <cstdint>
#include <string>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class Scene;
class Collider2D;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* rectTransform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    uint64_t CreationIndex() const { return creationIndex_; }

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component. Starting one on an inactive component is refused (returns 0).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Whether Update and LateUpdate run while the engine is paused (Engine::SetPaused): what plays
    // over a paused game, such as a full-screen ad.
    virtual bool RunsWhilePaused() const { return false; }
    // Physics trigger contacts (other is the collider touched).
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    // A direct child was added, removed or (de)activated.
    virtual void OnTransformChildrenChanged() {}

    // Readable type name for log lines ("Image", "GameManager"); demangled RTTI by default.
    virtual std::string TypeName() const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    uint64_t creationIndex_ = 0;
    size_t sceneIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool closed_ = false;  // its closing calls have begun: it never wakes or enables again
};

}  // namespace engine
