#pragma once
// Keeps the shown items of a row centred: every frame the items whose canvas group is visible (alpha
// above zero, or with no group) are laid side by side `spacing` apart about the row's centre, in list
// order; hidden items keep their place. The booster bar uses it, so that one or two unlocked boosters
// stand in the middle rather than where the third would leave room for them.
#include <string>
#include <vector>

#include "base/MonoHandler.h"

namespace engine {
class GameObject;
}

class CentredRow : public MonoHandler {
  public:
    std::vector<engine::GameObject*> items;
    float spacing = 250;

    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
    std::string TypeName() const override { return "CentredRow"; }
};
