#pragma once
// A game component with a rect transform and a cached canvas group.
#include "base/MonoHandler.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class UIComponent : public MonoHandler {
  public:
    engine::RectTransform* RectT() const;
    // The object's canvas group; one is added when the object has none.
    engine::CanvasGroup* CG();

  private:
    engine::CanvasGroup* canvasGroup_ = nullptr;
};
