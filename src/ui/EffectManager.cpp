/*
 * Lends out effect components from four pools. The four public calls differ only in the pool,
 * template and parent they pass to one shared routine, which first forgets dead pointers, then
 * reuses an inactive effect, and only then builds a new one. The pools share objectIds_, which
 * remembers the object id of each pooled pointer so that it can be checked before it is touched.
 */
#include "ui/EffectManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "ui/EffectTemplates.h"
#include "ui/GoldMoveEffect.h"
#include "ui/TextMoveEffect.h"

EffectManager::EffectManager()
    : textMoveEffectPrefab(&EffectTemplates::TextMove),
      starMoveEffectPrefab(&EffectTemplates::StarMove),
      goldMoveEffectPrefab(&EffectTemplates::GoldMove),
      effectHintPrefab(&EffectTemplates::EffectHint) {}

TextMoveEffect* EffectManager::RegisterTextMove() {
    return Register(textMoveEffects, textMoveEffectPrefab, "textMoveEffectPrefab", textMoveLayer);
}

TextMoveEffect* EffectManager::RegisterStarMove() {
    return Register(starMoveEffects, starMoveEffectPrefab, "starMoveEffectPrefab");
}

GoldMoveEffect* EffectManager::RegisterGoldMove() {
    return Register(goldMoveEffects, goldMoveEffectPrefab, "goldMoveEffectPrefab");
}

engine::ParticleSystem* EffectManager::RegisterEffectHint() {
    return Register(effectHint, effectHintPrefab, "effectHintPrefab");
}

template <class T>
bool EffectManager::Alive(T* effect) const {
    // Goes by the pointer's address and the stored id; the effect itself is not dereferenced,
    // since it may already be freed.
    auto it = objectIds_.find(effect);
    if (it == objectIds_.end() || !scene()) return false;
    engine::GameObject* o = scene()->ObjectById(it->second);
    if (!o || o->IsDestroyed()) return false;
    for (T* c : o->GetComponents<T>())
        if (c == effect) return true;
    return false;
}

template <class T>
T* EffectManager::Register(std::vector<T*>& pool, const Template& prefab, const char* what,
                           engine::GameObject* parent) {
    if (!parent || parent->IsDestroyed()) parent = gameObject();
    // Must come before the reuse loop, which calls gameObject() on each entry left in the pool.
    std::erase_if(pool, [this](T* e) {
        if (Alive(e)) return false;
        objectIds_.erase(e);
        return true;
    });
    for (T* e : pool) {
        if (!e->gameObject()->activeSelf()) {
            e->gameObject()->SetActive(true);
            return e;
        }
    }
    if (!prefab) {
        engine::Log::Error(std::string("[EffectManager] No template ") + what + " to make an effect from");
        return nullptr;
    }
    engine::GameObject* o = prefab(parent);
    if (!o) {
        engine::Log::Error(std::string("[EffectManager] The template ") + what + " made no object");
        return nullptr;
    }
    if (o->parent() != parent) o->SetParent(parent);
    T* effect = o->GetComponent<T>();
    if (!effect) {
        engine::Log::Error(std::string("[EffectManager] The template ") + what + " made " + o->name +
                           " without its effect component; it is removed");
        engine::GameObject::Destroy(o);
        return nullptr;
    }
    o->SetActive(true);
    // Without this entry the next Register call would take the effect for dead and drop it.
    objectIds_[effect] = o->id();
    pool.push_back(effect);
    return effect;
}
