#pragma once
// The effect pools: flying letters, flying stars, gold coins and hint sparkles. Each Register call hands
// out the first pooled effect that is inactive, after activating it; when all are busy it builds one
// more from its template under the manager's object (keeping the template's local placement), activates
// it and adds it to the pool. Effects go back to their pool by deactivating themselves: flying letters
// and stars on arrival, coins on landing, sparkles when their burst is over. Pooled effects are never
// destroyed.
//
// Templates: the scene copies its own (PrefabContainer's textMoveEffectPrefab, starMoveEffectPrefab,
// goldMoveEffectPrefab, effectHintPrefab) into the fields below; they start as the game's standard
// effects of EffectTemplates. A template must build an object carrying the pool's component; one that
// does not is logged and its object removed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/SingletonComponent.h"
#include "ui/Template.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class GoldMoveEffect;
class TextMoveEffect;

class EffectManager : public SingletonComponent<EffectManager> {
  public:
    EffectManager();

    std::vector<TextMoveEffect*> textMoveEffects;
    std::vector<TextMoveEffect*> starMoveEffects;
    std::vector<GoldMoveEffect*> goldMoveEffects;
    std::vector<engine::ParticleSystem*> effectHint;

    Template textMoveEffectPrefab;
    Template starMoveEffectPrefab;
    Template goldMoveEffectPrefab;
    Template effectHintPrefab;
    // Where new flying letters are made when set (a layer under the popups, so that a letter never
    // flies over a popup's buttons); the manager's object otherwise.
    engine::GameObject* textMoveLayer = nullptr;

    // Null only when the template fails (logged).
    TextMoveEffect* RegisterTextMove();
    TextMoveEffect* RegisterStarMove();
    GoldMoveEffect* RegisterGoldMove();
    engine::ParticleSystem* RegisterEffectHint();

    std::string TypeName() const override { return "EffectManager"; }

  private:
    template <class T>
    T* Register(std::vector<T*>& pool, const Template& prefab, const char* what,
                engine::GameObject* parent = nullptr);
    // Whether a pooled pointer still names a live component (pools hold plain pointers; an effect
    // destroyed by someone else is dropped rather than touched).
    template <class T>
    bool Alive(T* effect) const;

    std::unordered_map<const void*, uint64_t> objectIds_;
};
