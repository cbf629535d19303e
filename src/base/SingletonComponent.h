#pragma once
// The scene singleton base: `T::Instance()` reaches the one live T of the current scene.
//
//   class GameManager : public SingletonComponent<GameManager> { ... };
//   GameManager::Instance()->PlayGameLastLevel();
//
// The instance is set when the component is created (Awake calls SetInstance; a subclass that overrides
// Awake calls the base first) and found by a scene lookup when nobody set it yet. It never outlives its
// component: destroying the component (or its whole scene) clears it, and an instance of another
// engine's scene is dropped when the current engine changes, so each test's fresh scene starts clean.
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "base/MonoHandler.h"

template <class T>
class SingletonComponent : public MonoHandler {
  public:
    static inline T* instance = nullptr;
    static inline bool isInitialized = false;

    // The live instance, looked up in the current scene (inactive objects included) when not set;
    // null with a warning when the scene has none.
    static T* Instance() {
        Validate();
        if (!instance) {
            if (engine::Engine* e = engine::Engine::Current()) {
                if (T* found = e->scene().template FindObjectOfType<T>(true)) Store(found);
            }
        }
        if (!instance) {
            engine::Log::Warning(
                engine::Log::Format("[SingletonComponent] Returning null instance for component of type {0}.",
                                    {TypeNameOf(typeid(T))}));
        }
        return instance;
    }

    // Whether an instance is set (no lookup, no warning).
    static bool Exists() {
        Validate();
        return instance != nullptr;
    }

    void Awake() override { SetInstance(); }

    ~SingletonComponent() override {
        if (holder_ == this) Clear();
    }

  protected:
    // Makes this object's T the instance; refuses (false, with a log line) when another one is set.
    virtual bool SetInstance() {
        Validate();
        T* mine = gameObject() ? gameObject()->template GetComponent<T>() : nullptr;
        if (!mine) mine = static_cast<T*>(this);
        if (instance && instance != mine) {
            engine::Log::Error("[SingletonComponent] Instance already set for type " + TypeNameOf(typeid(T)));
            return false;
        }
        Store(mine);
        return true;
    }

    void OnDestroy() override {
        if (holder_ == this) Clear();
    }

  private:
    static void Store(T* t) {
        instance = t;
        holder_ = t;  // T derives from SingletonComponent<T>
        isInitialized = true;
    }
    static void Clear() {
        instance = nullptr;
        holder_ = nullptr;
        isInitialized = false;
    }
    // Drops an instance that is being destroyed or belongs to another engine's scene. The instance is
    // always alive here (its destructor clears it), so reading it is safe.
    static void Validate() {
        if (!instance) return;
        if (holder_ != static_cast<SingletonComponent*>(instance)) {
            Clear();  // set from outside: not ours to trust
            return;
        }
        engine::Engine* e = engine::Engine::Current();
        if (instance->IsDestroyed() || (e && instance->scene() != &e->scene())) Clear();
    }

    static inline SingletonComponent* holder_ = nullptr;
};
