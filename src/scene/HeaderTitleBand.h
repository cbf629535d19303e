#pragma once
// Keeps the header's title texts clear of the header's buttons: a title sits centred on the screen
// while it fits between the left button and the gold counter, moves off centre towards the free side
// when a long title needs the room, and shrinks (its label auto-sizes) only when even the whole free
// width is too small. A hidden button leaves its side free. Runs after every frame's updates, before
// the layout pass.
#include <string>
#include <vector>

#include "base/MonoHandler.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class HeaderTitleBand : public MonoHandler {
  public:
    std::vector<engine::Label*> titles;               // children of the header, stretched across it
    std::vector<engine::GameObject*> leftObstacles;   // the back and settings buttons
    std::vector<engine::GameObject*> rightObstacles;  // the gold counter
    float gap = 18;                                   // between a title and a button
    float edge = 32;  // between a title and the screen's edge on a side without a button

    void LateUpdate() override { Fit(); }
    void Fit();
    std::string TypeName() const override { return "HeaderTitleBand"; }
};
