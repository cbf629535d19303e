#pragma once
// One scene: the root of the object tree (its rect is the canvas), every component in creation order,
// the lifecycle queues (Start, deferred destroys), the routines and the layout dirty list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"

namespace engine {

class Engine;

class Scene {
  public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine* engine() const { return engine_; }
    GameObject* root() const { return root_.get(); }
    RoutineScheduler& routines() { return routines_; }

    // The canvas: the root rect, centred on the origin.
    Vector2 canvasSize() const { return canvasSize_; }
    void SetCanvasSize(Vector2 size);
    float UnitsPerWorld() const { return canvasSize_.y / 10.0f; }

    // First live component of type T, active ones first (then inactive), in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // First object with that name (depth-first from the root); active ones only unless includeInactive.
    GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
    // "A/B/C" from the root.
    GameObject* FindPath(std::string_view path) const { return root_ ? root_->Find(path) : nullptr; }

    // Frame steps, driven by Engine::Tick.
    void RunStarts();
    // While paused, only the components that RunsWhilePaused().
    void RunUpdates(bool paused = false);
    void RunLateUpdates(bool paused = false);
    void RunFixedUpdates();
    void ProcessDestroys();
    // Frees the objects destroyed at once (DestroyImmediate) since the last call: the last thing of a
    // frame, when no engine loop and no callback can still be using them.
    void FreeGraveyard();

    // Layout dirty list (consumed by LayoutRebuilder in the layout step).
    void MarkLayoutDirty(RectTransform* rect);
    std::vector<RectTransform*> TakeLayoutDirty();
    // Swaps the dirty list into out (cleared first), keeping both lists' capacity between frames.
    void TakeLayoutDirty(std::vector<RectTransform*>& out);
    bool HasLayoutDirty() const { return !layoutDirty_.empty(); }

    // Bumped whenever any rect value changes; rect caches compare against it.
    uint64_t transformEpoch() const { return transformEpoch_; }
    void BumpTransformEpoch() { ++transformEpoch_; }

    size_t componentCount() const { return components_.size() - deadComponents_; }
    size_t objectCount() const { return objects_.size(); }
    // Live object by id (null once destroyed).
    GameObject* ObjectById(uint64_t id) const;
    // Whether c is a component of this scene that has not been destroyed (removed, or gone with its
    // object). Never reads *c, so a cached pointer can be checked before it is used.
    bool IsLive(const Component* c) const { return c && liveComponents_.count(c) > 0; }

    // True from the moment the scene starts to go down (its objects' OnDestroy calls run then).
    bool tearingDown() const { return tearingDown_; }

    // While above zero, rect changes do not mark layouts dirty (layout passes set rects themselves).
    int layoutDirtySuppress = 0;

  private:
    friend class GameObject;
    friend class Component;
    friend class Engine;

    // The closing calls of everything, then the objects freed. Run by the engine while it is still
    // whole (the calls may use it), and by the destructor for a scene of its own.
    void TearDown();
    void Register(Component* c);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    void DestroyObjectNow(GameObject* o);
    void Forget(Component* c);
    // One pass of OnDisable / OnDestroy over what still needs them; true when it called anything.
    bool RunDestroyCallbacks(GameObject* o);
    bool RunDestroyCallbacks(Component* c);
    // Passes until nothing is left to call: a closing call may wake up more (a component added to the
    // dying object, an inactive child activated), which must get its closing calls too.
    void CloseSubtree(GameObject* o);
    void CloseComponent(Component* c);
    // Takes a closed object and its subtree out of the scene (and out of its parent) into the graveyard.
    void Bury(GameObject* o);
    void MarkDead(GameObject* o);
    void CompactComponents();

    Engine* engine_;
    std::unique_ptr<GameObject> root_;
    Vector2 canvasSize_{1080, 1920};
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t deadComponents_ = 0;
    bool tearingDown_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<uint64_t> destroyObjects_;                            // object ids
    std::vector<std::pair<uint64_t, Component*>> destroyComponents_;  // owner id, component
    std::unordered_map<uint64_t, GameObject*> objects_;
    std::unordered_set<const Component*> liveComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // out of the scene, freed at the end of the frame
    uint64_t nextObjectId_ = 1;
    std::vector<RectTransform*> layoutDirty_;
    RoutineScheduler routines_;
    uint64_t nextCreationIndex_ = 1;
    uint64_t transformEpoch_ = 1;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* inactive = nullptr;
    for (Component* c : components_) {
        if (!c || c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c)) {
            if (c->gameObject()->activeInHierarchy()) return t;
            if (includeInactive && !inactive) inactive = t;
        }
    }
    return inactive;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c || c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
