#pragma once
// Scales the cells of a grid so that its fixed number of columns fills the width of a measuring
// rectangle: scale = (width - (left + right padding) / 2) / columns / cell width, given to every
// child of the grid as a uniform local scale. Refresh it after the grid's children change; it also
// follows screen-size changes (DeviceScreenChanged) while it is active.
#include <memory>
#include <string>

#include "base/MonoHandler.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class AdjustGridLayoutCellSize : public MonoHandler {
  public:
    engine::RectTransform* rectCaculator = nullptr;  // whose width the columns fill
    engine::GridLayoutGroup* grid = nullptr;         // the grid whose children are scaled
    float scale = 1;

    void OnScreenChangedUpdate();

    void Start() override;
    std::string TypeName() const override { return "AdjustGridLayoutCellSize"; }

  private:
    bool subscribed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
