#pragma once
// A pool of objects built from one template. Objects are hidden and kept instead of destroyed, and
// handed out again by GetObject. Every object the pool ever created stays in poolObjects until
// DestroyAllObjects (or until something else destroys it).
//
// Hiding: PoolBehaviour::GameObject deactivates pooled objects; PoolBehaviour::CanvasGroup keeps them
// active and makes their canvas group transparent, not interactable and not blocking input (cheaper for
// objects whose activation is costly, and keeps their routines running).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/PoolObject.h"
#include "ui/Template.h"

enum class PoolBehaviour { GameObject = 0, CanvasGroup = 1 };

namespace engine {
class CanvasGroup;
class Scene;
}  // namespace engine

class ObjectPool {
  public:
    // Builds initialSize objects at once, all in the pool under parent.
    ObjectPool(Template objectPrefab, int initialSize, engine::GameObject* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::GameObject);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&& other) noexcept;
    ObjectPool& operator=(ObjectPool&& other) noexcept;

    Template objectPrefab;
    std::vector<PoolObject*> poolObjects;
    engine::GameObject* parent = nullptr;
    PoolBehaviour poolBehaviour = PoolBehaviour::GameObject;

    // The first object in the pool (a new one when none is free), shown and out of the pool. With a
    // parent, the object is moved under it keeping its local layout. Null only when the template fails.
    engine::GameObject* GetObject();
    engine::GameObject* GetObject(engine::GameObject* newParent);
    template <class T>
    T* GetObject() {
        return ComponentOf<T>(GetObject());
    }
    template <class T>
    T* GetObject(engine::GameObject* newParent) {
        return ComponentOf<T>(GetObject(newParent));
    }

    // Hides the object and moves it back under parent. An object that belongs to no pool is left as it is
    // (with a warning); one of another pool goes back to that pool.
    void ReturnObjectToPool(engine::GameObject* object);
    void ReturnAllObjectsToPool();
    // Destroys every object of the pool (at the end of the frame) and empties it.
    void DestroyAllObjects();

    // A new inactive child of parent named name, to hold pooled objects out of sight.
    static engine::GameObject* CreatePoolContainer(engine::GameObject* parent, const std::string& name);

    int CountInPool() const;

  private:
    friend class PoolObject;
    PoolObject* CreateObject();
    void Hide(PoolObject* po);
    void Show(PoolObject* po);
    void Forget(PoolObject* po);
    void Adopt();
    // parent, or null (the scene root) once the object it points to is destroyed.
    engine::GameObject* LiveParent();
    // The canvas group the object hides through, found again (or added) when the one held went.
    engine::CanvasGroup* GroupOf(PoolObject* po);
    template <class T>
    static T* ComponentOf(engine::GameObject* o) {
        return o ? o->GetComponent<T>() : nullptr;
    }

    engine::GameObject* checkedParent_ = nullptr;  // parent as last looked at, with its id and scene
    uint64_t parentId_ = 0;
    engine::Scene* parentScene_ = nullptr;
};
