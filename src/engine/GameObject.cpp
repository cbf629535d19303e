#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name_) : name(std::move(name_)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order; callbacks already ran in the destroy step.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) {
        Component* c = components_.back().get();
        if (scene_) scene_->Forget(c);
        components_.pop_back();
    }
    if (scene_) scene_->objects_.erase(id_);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : &Engine::Current()->scene();
    if (!parent) parent = scene->root();
    std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
    GameObject* raw = object.get();
    raw->id_ = scene->nextObjectId_++;
    scene->objects_[raw->id_] = raw;
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
    raw->rectTransform_ = raw->AddComponent<RectTransform>();
    parent->NotifyChildrenChanged();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || !object->scene_) return;
    if (object == object->scene_->root()) return;
    object->destroyed_ = true;
    object->scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_ || !component->gameObject_) return;
    if (dynamic_cast<RectTransform*>(component)) {
        Log::Error("A RectTransform cannot be removed from its object; destroy the object instead");
        return;
    }
    component->gameObject_->scene_->QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || !object->scene_ || object == object->scene_->root()) return;
    object->destroyed_ = true;
    object->scene_->DestroyObjectNow(object);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::RemoveComponentNow(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == c) {
            scene_->Forget(c);
            components_.erase(it);
            return;
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (parent_) parent_->NotifyChildrenChanged();
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a callback may add components or children.
    if (now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!activeInHierarchy_) return;  // Awake deactivated us
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (!activeInHierarchy_) return;
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            scene_->routines().StopAll(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::NotifyChildrenChanged() {
    if (rectTransform_) rectTransform_->MarkLayoutDirty();
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_ && components_[i]->awoken_) components_[i]->OnTransformChildrenChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent) newParent = scene_->root();
    if (newParent == parent_ || !parent_) {
        if (newParent == parent_) SetAsLastSibling();
        return;
    }
    if (newParent == this || newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + name + " under its own child " + newParent->name);
        return;
    }
    Vector2 canvasPos{};
    float canvasRot = 0;
    Vector2 lossy{};
    if (worldPositionStays) {
        canvasPos = rectTransform_->CanvasPosition();
        canvasRot = rectTransform_->CanvasRotation();
        lossy = rectTransform_->lossyScale();
    }
    GameObject* oldParent = parent_;
    auto it = std::find_if(oldParent->children_.begin(), oldParent->children_.end(),
                           [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    oldParent->children_.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_->BumpTransformEpoch();
    if (worldPositionStays) {
        Vector2 parentLossy = newParent->rectTransform_->lossyScale();
        rectTransform_->SetLocalScale({parentLossy.x != 0 ? lossy.x / parentLossy.x : lossy.x,
                                       parentLossy.y != 0 ? lossy.y / parentLossy.y : lossy.y});
        rectTransform_->SetLocalRotation(canvasRot - newParent->rectTransform_->CanvasRotation());
        rectTransform_->SetCanvasPosition(canvasPos);
    }
    UpdateActiveInHierarchy(newParent->activeInHierarchy_);
    oldParent->NotifyChildrenChanged();
    newParent->NotifyChildrenChanged();
    rectTransform_->MarkLayoutDirty();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
    parent_->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name == part) { next = c.get(); break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
        if (GameObject* found = c->FindDescendant(n)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

}  // namespace engine
