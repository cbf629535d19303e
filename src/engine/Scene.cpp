#include "engine/Scene.h"

#include <algorithm>

#include "engine/LayoutUtility.h"
#include "engine/Log.h"

namespace engine {

Scene::Scene(Engine* engine) : engine_(engine) {
    root_.reset(new GameObject(this, "Scene"));
    root_->id_ = nextObjectId_++;
    objects_[root_->id_] = root_.get();
    root_->activeInHierarchy_ = true;
    root_->rectTransform_ = root_->AddComponent<RectTransform>();
}

Scene::~Scene() {
    TearDown();
}

void Scene::TearDown() {
    if (!root_) return;
    // Like a scene unload: OnDisable and OnDestroy for everything (and for whatever those calls bring
    // to life), then free.
    tearingDown_ = true;
    CloseSubtree(root_.get());
    root_.reset();
    FreeGraveyard();
}

void Scene::SetCanvasSize(Vector2 size) {
    if (size == canvasSize_) return;
    canvasSize_ = size;
    BumpTransformEpoch();
    if (root_) MarkLayoutDirty(root_->rectTransform());
}

GameObject* Scene::ObjectById(uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

static GameObject* FindByName(GameObject* o, std::string_view name, bool includeInactive) {
    for (int i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->GetChild(i);
        if (!includeInactive && !c->activeInHierarchy()) continue;
        if (c->name == name) return c;
        if (GameObject* f = FindByName(c, name, includeInactive)) return f;
    }
    return nullptr;
}

GameObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    return root_ ? FindByName(root_.get(), name, includeInactive) : nullptr;
}

void Scene::Register(Component* c) {
    c->creationIndex_ = nextCreationIndex_++;
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    pendingStart_.push_back(c);
    liveComponents_.insert(c);
}

// Safe to call more than once for a component (when it is buried, and again when it is freed).
void Scene::Forget(Component* c) {
    liveComponents_.erase(c);
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        components_[c->sceneIndex_] = nullptr;
        ++deadComponents_;
    }
    if (!c->started_) {
        std::erase(pendingStart_, c);
        std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
    }
    routines_.StopAll(c);
    if (auto* rt = dynamic_cast<RectTransform*>(c); rt && rt->layoutQueued_) {
        std::erase(layoutDirty_, rt);
        rt->layoutQueued_ = false;
    }
    c->destroyed_ = true;
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    // Components added during these Starts wait for the next frame.
    // startBatch_ is a member so that a component destroyed during a Start is nulled out of it.
    startBatch_.swap(pendingStart_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c || c->destroyed_ || c->closed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // The ones that were not active and enabled wait for a later frame, ahead of those added during
    // these Starts (creation order). Gathered only now: a Start may have destroyed one of them.
    std::vector<Component*> waiting;
    for (Component* c : startBatch_)
        if (c && !c->destroyed_ && !c->closed_ && !c->started_) waiting.push_back(c);
    startBatch_.clear();
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

void Scene::RunUpdates(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy() &&
            (!paused || c->RunsWhilePaused()))
            c->Update();
    }
}

void Scene::RunLateUpdates(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy() &&
            (!paused || c->RunsWhilePaused()))
            c->LateUpdate();
    }
}

void Scene::RunFixedUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy())
            c->FixedUpdate();
    }
}

void Scene::QueueDestroy(GameObject* o) {
    destroyObjects_.push_back(o->id_);
}

void Scene::QueueDestroy(Component* c) {
    c->destroyed_ = true;  // GetComponent no longer finds it
    destroyComponents_.push_back({c->gameObject_->id_, c});
}

bool Scene::RunDestroyCallbacks(Component* c) {
    bool called = false;
    c->closed_ = true;  // from here on it cannot be enabled or woken again
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        called = true;
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
        called = true;
    }
    routines_.StopAll(c);
    return called;
}

bool Scene::RunDestroyCallbacks(GameObject* o) {
    // Index loops: a call may add components or children (the next pass closes them) or take a child
    // away (it is buried then, not freed, so the vector's other entries stay valid).
    bool called = false;
    o->dying_ = true;  // its place in the tree is fixed now (SetParent refuses it)
    for (size_t i = 0; i < o->components_.size(); ++i) called |= RunDestroyCallbacks(o->components_[i].get());
    for (size_t i = 0; i < o->children_.size(); ++i) called |= RunDestroyCallbacks(o->children_[i].get());
    return called;
}

void Scene::CloseSubtree(GameObject* o) {
    for (int pass = 0; RunDestroyCallbacks(o); ++pass) {
        if (pass == 16) {
            Log::Error("Destroying " + o->Path() +
                       ": its OnDisable / OnDestroy calls keep bringing components to life");
            return;
        }
    }
}

void Scene::CloseComponent(Component* c) {
    for (int pass = 0; RunDestroyCallbacks(c); ++pass)
        if (pass == 16) return;
}

void Scene::MarkDead(GameObject* o) {
    o->dead_ = true;
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    objects_.erase(o->id_);
    for (auto& c : o->components_) Forget(c.get());
    for (auto& child : o->children_) MarkDead(child.get());
}

void Scene::Bury(GameObject* o) {
    GameObject* parent = o->parent_;
    MarkDead(o);
    o->parent_ = nullptr;
    if (!parent) return;
    // The callbacks may have moved it; look it up under its parent now.
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [o](const std::unique_ptr<GameObject>& c) { return c.get() == o; });
    if (it == siblings.end()) return;
    graveyard_.push_back(std::move(*it));
    siblings.erase(it);
    BumpTransformEpoch();
    if (!parent->dead_) parent->NotifyChildrenChanged();
}

void Scene::DestroyObjectNow(GameObject* o) {
    // Already gone, or its closing calls are running (one of them destroys it again): nothing to do.
    if (o->dead_ || o->dying_) return;
    o->dying_ = true;
    o->destroyed_ = true;
    CloseSubtree(o);
    // A closing call may have destroyed an ancestor at once, which took this object with it.
    if (!o->dead_) Bury(o);
}

void Scene::FreeGraveyard() {
    // Freeing runs component destructors, which may bury more.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<GameObject>> doomed;
        doomed.swap(graveyard_);
        doomed.clear();
    }
}

void Scene::ProcessDestroys() {
    // Callbacks may queue more destroys: loop until the queues are empty.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<std::pair<uint64_t, Component*>> comps;
        comps.swap(destroyComponents_);
        for (auto& [ownerId, c] : comps) {
            GameObject* owner = ObjectById(ownerId);
            if (!owner) continue;  // went with its object
            bool present = false;
            for (auto& uc : owner->components_) present |= (uc.get() == c);
            if (!present) continue;
            CloseComponent(c);
            // A closing call may have destroyed the owner at once; the component went with it.
            if (ObjectById(ownerId) != owner) continue;
            // Its group lays out again without it.
            if (LayoutUtility::RolesOf(c).element && owner->rectTransform_)
                owner->rectTransform_->MarkLayoutDirty();
            owner->RemoveComponentNow(c);
        }
        std::vector<uint64_t> ids;
        ids.swap(destroyObjects_);
        for (uint64_t id : ids) {
            GameObject* o = ObjectById(id);
            if (o) DestroyObjectNow(o);
        }
    }
    CompactComponents();
}

void Scene::CompactComponents() {
    if (deadComponents_ < 256 || deadComponents_ * 4 < components_.size()) return;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    deadComponents_ = 0;
}

void Scene::MarkLayoutDirty(RectTransform* rect) {
    if (!rect || layoutDirtySuppress > 0 || rect->layoutQueued_ || rect->destroyed_) return;
    rect->layoutQueued_ = true;
    layoutDirty_.push_back(rect);
}

void Scene::TakeLayoutDirty(std::vector<RectTransform*>& out) {
    out.clear();
    out.swap(layoutDirty_);
    for (RectTransform* r : out) r->layoutQueued_ = false;
}

std::vector<RectTransform*> Scene::TakeLayoutDirty() {
    std::vector<RectTransform*> out;
    out.swap(layoutDirty_);
    for (RectTransform* r : out) r->layoutQueued_ = false;
    return out;
}

}  // namespace engine
