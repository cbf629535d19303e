#pragma once
// Objects of the scene: a name, a tag, an active flag, a parent, ordered children and components.
// Every object has a RectTransform (the UI rect model is the only transform of the game).
//
// Ownership: a parent owns its children, the scene root owns the top-level objects; an object owns its
// components. Destroy() is deferred to the end of the frame, so pointers stay valid through the frame.
// DestroyImmediate() runs the closing calls and takes the object out of the scene at once (ObjectById
// no longer finds it, no callback reaches it, IsDestroyed() is true); its memory goes at the end of the
// frame, so that a callback may destroy its own object and a pointer held by the caller stays readable.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Scene;
class RectTransform;

class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object under parent (the current scene's root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroys the object with its children at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);

    std::string name;
    std::string tag;

    Scene* scene() const { return scene_; }
    uint64_t id() const { return id_; }
    RectTransform* rectTransform() const { return rectTransform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const { return children_[static_cast<size_t>(index)].get(); }
    // Moves the object under newParent (the scene root when null) as its last child. The local rect
    // values are kept (as with keeping local layout), unless worldPositionStays, which keeps the
    // object's canvas position, rotation and scale.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    // Child by name path "a/b/c" (direct children first level by level); null when missing.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth-first, self excluded) with that name.
    GameObject* FindDescendant(std::string_view name) const;
    // Names from the root joined by "/".
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Adds a T when the object has none.
    template <class T>
    T* GetOrAddComponent();

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

  private:
    friend class Scene;
    friend class Component;
    GameObject(Scene* scene, std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void RemoveComponentNow(Component* c);
    void NotifyChildrenChanged();

    Scene* scene_ = nullptr;
    uint64_t id_ = 0;
    GameObject* parent_ = nullptr;
    RectTransform* rectTransform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;  // Destroy asked for (or done)
    bool dying_ = false;      // its OnDisable / OnDestroy calls are running
    bool dead_ = false;       // out of the scene; freed at the end of the frame
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

}  // namespace engine
