#pragma once
// Sizes its own rect to the min or preferred size of its object's layout (typically the layout group on
// the same object): a scroll view's content grows with its rows. Runs before the object's group in the
// layout pass, so the group lays out in the fitted size. The size is set with the current anchors, so a
// pivot at the top makes the rect grow downwards.
#include <string>

#include "engine/Component.h"
#include "engine/LayoutRebuilder.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    // Public as in an editor; code that changes them afterwards calls SetDirty().
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ~ContentSizeFitter() override;
    void SetDirty();

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ContentSizeFitter"; }

  private:
    void FitAlongAxis(int axis);
};

}  // namespace engine
