/*
 * Runs the object tree: each object owns its children and components through unique_ptr, while the
 * scene keeps raw pointers by id that are erased on destruction. Create links a new object under a
 * parent, and AttachComponent wakes its components if that parent is active. SetActive and
 * SetParent both end in UpdateActiveInHierarchy, which carries the effective state down the
 * subtree and calls Awake, OnEnable and OnDisable where it changed. Those calls may re-enter the
 * same methods, so state is written before a call and checked again after it. Destroy only queues
 * work with the scene; DestroyImmediate has it done at once.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/LayoutUtility.h"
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
        // The scene has to let go of the component while the pointer is still valid, so this
        // precedes pop_back.
        if (scene_) scene_->Forget(c);
        components_.pop_back();
    }
    if (scene_) scene_->objects_.erase(id_);
}

// A null parent means the root of the current engine's scene. The new object is owned by its
// parent; the returned pointer is only borrowed.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent && !Engine::Current()) {
        Log::Error("GameObject::Create(\"" + name + "\"): no engine to create it in");
        return nullptr;
    }
    Scene* scene = parent ? parent->scene_ : &Engine::Current()->scene();
    if (!parent) parent = scene->root();
    if (!parent) {
        Log::Error("GameObject::Create(\"" + name + "\"): the scene is gone");
        return nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
    GameObject* raw = object.get();
    raw->id_ = scene->nextObjectId_++;
    scene->objects_[raw->id_] = raw;
    raw->parent_ = parent;
    // Copied before the RectTransform is added, because AttachComponent reads this flag to decide
    // whether to call Awake and OnEnable.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
    raw->rectTransform_ = raw->AddComponent<RectTransform>();
    if (parent->dead_) {
        // Under an object that is already out of the scene: it goes with it, never woken.
        Log::Error("GameObject::Create(\"" + raw->name + "\") under " + parent->name +
                   ", which is destroyed");
        scene->MarkDead(raw);
        return raw;
    }
    parent->NotifyChildrenChanged();
    return raw;
}

// The object is only marked and queued, so pointers to it stay usable for the rest of the current
// call. The mark makes a second Destroy a no-op. The root is refused.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || !object->scene_) return;
    if (object == object->scene_->root()) return;
    object->destroyed_ = true;
    object->scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_ || !component->gameObject_) return;
    // Layout and reparenting code here uses rectTransform_ for the object's whole life, so this
    // one component may not be queued on its own.
    if (dynamic_cast<RectTransform*>(component)) {
        Log::Error("A RectTransform cannot be removed from its object; destroy the object instead");
        return;
    }
    component->gameObject_->scene_->QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || !object->scene_ || object == object->scene_->root()) return;
    object->scene_->DestroyObjectNow(object);
}

// Takes ownership, then registers, then wakes. gameObject_ is set first so that Awake can already
// reach its object. On an inactive object neither Awake nor OnEnable runs here;
// UpdateActiveInHierarchy calls them at the first activation.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (dead_) {
        // Kept (the caller holds it) but never woken: it goes with the object.
        Log::Error("AddComponent<" + c->TypeName() + "> on " + name + ", which is destroyed");
        scene_->Forget(c);
        return c;
    }
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component, deactivated the object, or toggled
        // it so that a nested pass already called OnEnable; each case is ruled out before calling
        // it here.
        if (c->enabled_ && !c->destroyed_ && !c->closed_ && activeInHierarchy_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
    // A new layout element changes the layout of the group it sits in.
    if (!c->destroyed_ && rectTransform_ && LayoutUtility::RolesOf(c).element)
        rectTransform_->MarkLayoutDirty();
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

// Sets the object's own flag, which is kept even when an ancestor is inactive. Under an inactive
// parent, SetActive(true) changes activeSelf_ but the effective state stays false and no callback
// runs until the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dead_) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (parent_ && !dead_) parent_->NotifyChildrenChanged();
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    if (dead_) return;
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Stored before any callback, so that a nested change is measured against the new state and
    // the check below can notice it.
    activeInHierarchy_ = now;
    // After every call: when the call changed this object's state again (deactivated, re-activated,
    // moved or destroyed it), that nested change has brought every component and child in line
    // already, and this pass stops. Index loop: a call may add components (they wake up by themselves).
    auto superseded = [this, now] { return dead_ || activeInHierarchy_ != now; };
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            if (c->destroyed_ || c->closed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
                if (superseded()) return;
            }
            if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && !c->closed_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (superseded()) return;
            }
        } else {
            // OnDisable is paired with an earlier OnEnable: a component that was disabled or never
            // woken gets none. The flag is cleared first, so a nested pass cannot send it twice.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Comes after OnDisable, so routines started inside that callback are stopped as well.
            scene_->routines().StopAll(c);
            if (superseded()) return;
        }
    }
    // A call may also move or destroy children: walk a snapshot (destroyed objects are freed only at the
    // end of the frame) and skip those that are no longer ours; their new place has set their state.
    std::vector<GameObject*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) snapshot.push_back(child.get());
    for (GameObject* child : snapshot) {
        if (superseded()) return;
        if (child->parent_ == this) child->UpdateActiveInHierarchy(now);
    }
}

void GameObject::NotifyChildrenChanged() {
    if (rectTransform_) rectTransform_->MarkLayoutDirty();
    // Indexed rather than iterated, since a callback may add a component and reallocate the
    // vector.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_ && components_[i]->awoken_)
            components_[i]->OnTransformChildrenChanged();
}

// Order matters: the canvas pose is read under the old parent, ownership moves, the local values
// are recomputed under the new parent, and only then do activation callbacks and child
// notifications run, so they see the finished move. A null parent means the scene root.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (dead_) return;
    if (dying_) {
        // Its closing calls have run (or are running): it goes with the subtree being destroyed. (A
        // child not reached yet may still be moved out: it lives on.)
        if (!scene_->tearingDown()) Log::Error("Cannot move " + name + " while it is being destroyed");
        return;
    }
    if (!newParent) newParent = scene_->root();
    if (newParent->dead_) {
        Log::Error("Cannot parent " + name + " under " + newParent->name + ", which is destroyed");
        return;
    }
    // Setting the same parent again still moves the object to the end of its siblings. The root,
    // which has no parent, stays where it is.
    if (newParent == parent_ || !parent_) {
        if (newParent == parent_) SetAsLastSibling();
        return;
    }
    // Such a move would make the objects own each other in a ring cut off from the root.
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
    // Ownership is taken out before the slot is erased; erasing a filled slot would delete this
    // object in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    oldParent->children_.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_->BumpTransformEpoch();
    if (worldPositionStays) {
        Vector2 parentLossy = newParent->rectTransform_->lossyScale();
        // Divides out the new parent's scale: an overall scale of 2 under a parent at 0.5 gives a
        // local scale of 4. For a parent scale of 0 the overall scale is used as it is, avoiding a
        // division by zero.
        rectTransform_->SetLocalScale({parentLossy.x != 0 ? lossy.x / parentLossy.x : lossy.x,
                                       parentLossy.y != 0 ? lossy.y / parentLossy.y : lossy.y});
        rectTransform_->SetLocalRotation(canvasRot - newParent->rectTransform_->CanvasRotation());
        rectTransform_->SetCanvasPosition(canvasPos);
    }
    UpdateActiveInHierarchy(newParent->activeInHierarchy_);
    // The activation callbacks just above may have destroyed either parent, hence the checks.
    if (!oldParent->dead_) oldParent->NotifyChildrenChanged();
    if (!newParent->dead_) newParent->NotifyChildrenChanged();
    rectTransform_->MarkLayoutDirty();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is clamped and means the final position, after the object has been taken out. With A,
// B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D; an index of 9 would put it
// last, at 3.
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

// Strict: an object is not a child of itself, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Follows names one level at a time: "a/b" takes the first child named "a", then its first child
// named "b". It does not go back to try a second "a" if the first has no "b". An empty path
// returns this object, a missing step null. Inactive objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child wins over a direct second child. The object itself is not tested.
GameObject* GameObject::FindDescendant(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
        if (GameObject* found = c->FindDescendant(n)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    // Stops before the object without a parent, so the root's name is left out and the root's own
    // path is empty. The chain is gathered from the bottom up and joined in reverse.
    for (const GameObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

}  // namespace engine
