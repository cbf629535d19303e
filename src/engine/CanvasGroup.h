#pragma once
// Alpha, interactable and blocks-raycasts for a whole subtree. Alpha multiplies down the tree;
// interactable and blocks-raycasts are ANDed down the tree. ignoreParentGroups starts a fresh chain.
#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of every group from this object up (canvas groups on the way, this included).
    static float EffectiveAlpha(const GameObject* object);
    // Whether pointer events may reach this object (every group up the chain blocks raycasts).
    static bool BlocksRaycasts(const GameObject* object);
    // Whether controls of this object respond (every group up the chain is interactable).
    static bool Interactable(const GameObject* object);

    std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace engine
