#pragma once
// One segment of the gift wheel: the reward it shows (icon and amount) and the reward it pays when the
// wheel stops with it under the pointer. Its object carries the segment's trigger (tag "SpinItem").
#include "data/SpinData.h"
#include "base/MonoHandler.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class SpinItem : public MonoHandler {
  public:
    static constexpr const char* TAG = "SpinItem";

    engine::Image* icon = nullptr;
    engine::Label* reward = nullptr;
    SpinData Reward;
    // Lights up over the segment when it wins (optional).
    engine::GameObject* highlight = nullptr;

    // Shows `data` (its icon and its amount in decimal) and pays it from now on.
    void Setup(const SpinData& data);

    std::string TypeName() const override { return "SpinItem"; }
};
