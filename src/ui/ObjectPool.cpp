/*
 * Lends out objects built from a template and takes them back for reuse. GetObject picks the first
 * free entry, or has CreateObject build one, then moves and shows it; ReturnObjectToPool does the
 * reverse and is also the way a new object enters the pool. Each entry points back to its pool,
 * and that link must stay right: moving a pool rewrites it, and destroying the pool or its objects
 * clears it. The parent and the canvas groups are raw pointers, so LiveParent and GroupOf check
 * them before use.
 */
#include "ui/ObjectPool.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Scene.h"

ObjectPool::ObjectPool(Template objectPrefab_, int initialSize, engine::GameObject* parent_,
                       PoolBehaviour poolBehaviour_)
    : objectPrefab(std::move(objectPrefab_)), parent(parent_), poolBehaviour(poolBehaviour_) {
    if (!objectPrefab) {
        engine::Log::Error("[ObjectPool] No object template: the pool stays empty.");
        return;
    }
    // Stops at the first failure, so a template that builds nothing logs one error instead of
    // initialSize of them. With a size of zero or less, objects are built only when GetObject
    // needs them.
    for (int i = 0; i < initialSize; ++i)
        if (!CreateObject()) break;
}

ObjectPool::~ObjectPool() {
    // The objects outlive the pool (they belong to the scene tree); they must not call back into it.
    for (PoolObject* po : poolObjects) po->pool = nullptr;
}

ObjectPool::ObjectPool(ObjectPool&& other) noexcept
    : objectPrefab(std::move(other.objectPrefab)),
      poolObjects(std::move(other.poolObjects)),
      parent(other.parent),
      poolBehaviour(other.poolBehaviour),
      checkedParent_(other.checkedParent_),
      parentId_(other.parentId_),
      parentScene_(other.parentScene_) {
    other.poolObjects.clear();
    // The entries still point at the other pool's address; without this their destructors would
    // call Forget on the wrong pool.
    Adopt();
}

ObjectPool& ObjectPool::operator=(ObjectPool&& other) noexcept {
    if (this == &other) return *this;
    // The entries held so far are let go, not destroyed: they stay in the scene, belonging to no
    // pool.
    for (PoolObject* po : poolObjects) po->pool = nullptr;
    objectPrefab = std::move(other.objectPrefab);
    poolObjects = std::move(other.poolObjects);
    // A vector that was moved from by assignment may still hold elements. Emptying it keeps the
    // other pool's destructor from clearing the links that Adopt sets below.
    other.poolObjects.clear();
    parent = other.parent;
    poolBehaviour = other.poolBehaviour;
    checkedParent_ = other.checkedParent_;
    parentId_ = other.parentId_;
    parentScene_ = other.parentScene_;
    Adopt();
    return *this;
}

// Tells a live parent from a destroyed one without touching the pointer's target: the id and scene
// noted at the first look are used to ask the scene for the object, and the answer must be the
// same pointer.
engine::GameObject* ObjectPool::LiveParent() {
    if (!parent) {
        checkedParent_ = nullptr;
        return nullptr;
    }
    if (parent != checkedParent_) {  // set (or changed) since the last look: remember who it is
        checkedParent_ = parent;
        // This reads through the pointer, so a newly set parent must still be alive the first time
        // it is looked at.
        parentId_ = parent->id();
        parentScene_ = parent->scene();
    }
    if (!parentScene_ || parentScene_->ObjectById(parentId_) != parent) {
        engine::Log::Warning(
            "[ObjectPool] The pool's parent was destroyed: pooled objects go to the scene root.");
        parent = nullptr;
        checkedParent_ = nullptr;
    }
    return parent;
}

// Returns null when the object itself is being destroyed; Hide and Show then fall back to
// SetActive. The IsLive test has to come before the group's gameObject() call, which would
// otherwise read a freed group.
engine::CanvasGroup* ObjectPool::GroupOf(PoolObject* po) {
    engine::GameObject* object = po->gameObject();
    engine::Scene* scene = object->scene();
    if (po->canvasGroup && scene && scene->IsLive(po->canvasGroup) && po->canvasGroup->gameObject() == object)
        return po->canvasGroup;
    po->canvasGroup = object->IsDestroyed() ? nullptr : object->GetOrAddComponent<engine::CanvasGroup>();
    return po->canvasGroup;
}

void ObjectPool::Adopt() {
    for (PoolObject* po : poolObjects) po->pool = this;
}

PoolObject* ObjectPool::CreateObject() {
    if (!objectPrefab) {
        engine::Log::Error("[ObjectPool] No object template: cannot create a pooled object.");
        return nullptr;
    }
    engine::GameObject* object = objectPrefab(LiveParent());
    if (!object) {
        engine::Log::Error("[ObjectPool] The object template built no object.");
        return nullptr;
    }
    PoolObject* po = object->GetOrAddComponent<PoolObject>();
    // Must be set before ReturnObjectToPool below, which refuses an object whose entry has no
    // pool.
    po->pool = this;
    if (poolBehaviour == PoolBehaviour::CanvasGroup)
        po->canvasGroup = object->GetOrAddComponent<engine::CanvasGroup>();
    poolObjects.push_back(po);
    // Hides the new object, puts it under the pool's parent and marks it free, so GetObject treats
    // it like a reused one.
    ReturnObjectToPool(object);
    return po;
}

void ObjectPool::Hide(PoolObject* po) {
    engine::CanvasGroup* group = poolBehaviour == PoolBehaviour::CanvasGroup ? GroupOf(po) : nullptr;
    if (group) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else {
        po->gameObject()->SetActive(false);
    }
}

// Sets fixed values rather than those from before Hide: a group designed with alpha 0.5 comes back
// at 1.
void ObjectPool::Show(PoolObject* po) {
    engine::CanvasGroup* group = poolBehaviour == PoolBehaviour::CanvasGroup ? GroupOf(po) : nullptr;
    if (group) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    } else {
        po->gameObject()->SetActive(true);
    }
}

engine::GameObject* ObjectPool::GetObject() {
    return GetObject(nullptr);
}

engine::GameObject* ObjectPool::GetObject(engine::GameObject* newParent) {
    PoolObject* picked = nullptr;
    // The list is in creation order, so the oldest free object goes out first. Entries already
    // marked destroyed can still be listed until they are freed, hence the second test.
    for (PoolObject* po : poolObjects) {
        if (po->isInPool && !po->gameObject()->IsDestroyed()) {
            picked = po;
            break;
        }
    }
    if (!picked) picked = CreateObject();
    if (!picked) return nullptr;
    engine::GameObject* object = picked->gameObject();
    // Out of the pool first: the object's OnEnable may take another object from this pool.
    picked->isInPool = false;
    // Re-parent before showing, so the object wakes up where it is going to live.
    if (newParent) object->SetParent(newParent, false);
    Show(picked);
    return object;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject* object) {
    if (!object) {
        engine::Log::Error("[ObjectPool] ReturnToPool: no object given.");
        return;
    }
    PoolObject* po = object->GetComponent<PoolObject>();
    if (!po || !po->pool) {
        engine::Log::Warning("[ObjectPool] ReturnToPool: The gameObject " + object->name +
                             " does not belong to any pool.");
        return;
    }
    if (po->pool != this) {
        po->pool->ReturnObjectToPool(object);
        return;
    }
    engine::GameObject* home = LiveParent();
    if (!home) home = object->scene()->root();
    // An object already under its home is not moved, so it keeps its place among its siblings.
    if (object->parent() != home) object->SetParent(home, false);
    // Hidden before it is marked free: if deactivating it makes a callback ask this pool for an
    // object, the one being returned cannot be picked.
    Hide(po);
    po->isInPool = true;
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Copy: returning never changes the list, but a callback of a deactivated object might.
    std::vector<PoolObject*> objects = poolObjects;
    for (PoolObject* po : objects)
        if (!po->isInPool && std::find(poolObjects.begin(), poolObjects.end(), po) != poolObjects.end() &&
            !po->gameObject()->IsDestroyed())
            ReturnObjectToPool(po->gameObject());
}

void ObjectPool::DestroyAllObjects() {
    std::vector<PoolObject*> objects = std::move(poolObjects);
    poolObjects.clear();
    for (PoolObject* po : objects) {
        // Cut before the destruction, so that the entries' destructors, which run later, do not
        // call Forget. The pool stays usable, and the next GetObject builds a new object.
        po->pool = nullptr;
        engine::GameObject::Destroy(po->gameObject());
    }
}

engine::GameObject* ObjectPool::CreatePoolContainer(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* container = engine::GameObject::Create(name, parent);
    container->SetActive(false);
    return container;
}

int ObjectPool::CountInPool() const {
    return static_cast<int>(std::count_if(poolObjects.begin(), poolObjects.end(), [](const PoolObject* po) {
        // One destroyed with its object is no longer handed out.
        return po->isInPool && !po->gameObject()->IsDestroyed();
    }));
}

// Runs from the entry's destructor, so the pointer is only compared here and must not be read
// through.
void ObjectPool::Forget(PoolObject* po) {
    std::erase(poolObjects, po);
}
