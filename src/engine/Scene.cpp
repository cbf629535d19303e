#include "engine/Scene.h"

#include <algorithm>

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
    // Tear down like a scene unload: OnDisable and OnDestroy for everything, then free.
    tearingDown_ = true;
    RunDestroyCallbacks(root_.get());
    root_.reset();
}

void Scene::SetCanvasSize(Vector2 size) {
    if (size == canvasSize_) return;
    canvasSize_ = size;
    BumpTransformEpoch();
    MarkLayoutDirty(root_->rectTransform());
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
    return FindByName(root_.get(), name, includeInactive);
}

void Scene::Register(Component* c) {
    c->creationIndex_ = nextCreationIndex_++;
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    pendingStart_.push_back(c);
}

void Scene::Forget(Component* c) {
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        components_[c->sceneIndex_] = nullptr;
        ++deadComponents_;
    }
    if (!c->started_) {
        std::erase(pendingStart_, c);
        std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
    }
    routines_.StopAll(c);
    if (auto* rt = dynamic_cast<RectTransform*>(c); rt && rt->layoutQueued_) std::erase(layoutDirty_, rt);
    c->destroyed_ = true;
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    // Components added during these Starts wait for the next frame.
    // startBatch_ is a member so that a component freed during a Start is nulled out of it.
    startBatch_.swap(pendingStart_);
    std::vector<Component*> waiting;
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    startBatch_.clear();
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

void Scene::RunUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) c->Update();
    }
}

void Scene::RunLateUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) c->LateUpdate();
    }
}

void Scene::RunFixedUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) c->FixedUpdate();
    }
}

void Scene::QueueDestroy(GameObject* o) { destroyObjects_.push_back(o->id_); }

void Scene::QueueDestroy(Component* c) {
    c->destroyed_ = true;  // GetComponent no longer finds it
    destroyComponents_.push_back({c->gameObject_->id_, c});
}

void Scene::RunDestroyCallbacks(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    routines_.StopAll(c);
}

void Scene::RunDestroyCallbacks(GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) RunDestroyCallbacks(o->components_[i].get());
    for (size_t i = 0; i < o->children_.size(); ++i) RunDestroyCallbacks(o->children_[i].get());
}

void Scene::DestroyObjectNow(GameObject* o) {
    RunDestroyCallbacks(o);
    GameObject* parent = o->parent_;
    if (!parent) return;
    // The callbacks may have moved it; look it up under its parent now.
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [o](const std::unique_ptr<GameObject>& c) { return c.get() == o; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
    BumpTransformEpoch();
    parent->NotifyChildrenChanged();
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
            RunDestroyCallbacks(c);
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
    if (!rect || layoutDirtySuppress > 0 || rect->layoutQueued_) return;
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
