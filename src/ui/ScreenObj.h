#pragma once
// A full-screen view registered with the screen manager by id. Screens are created once and stay
// active; hidden ones are invisible (alpha 0, not interactable, not blocking input).
//
// Subclasses override Show to refresh their content and then call the base (which runs the
// transition), and Back for the hardware back key.
#include <string>

#include "base/MonoHandler.h"
#include "ui/TransitionInfo.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class ScreenObj : public MonoHandler {
  public:
    // A screen destroyed after all is forgotten by the screen manager.
    ~ScreenObj() override;

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    // The screen's canvas group, added when missing.
    engine::CanvasGroup* CG();
    engine::RectTransform* RectT() const;

    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void Back() {}
    virtual void Hide(bool back, bool immediate);

    // Alpha 1 or 0 with interactable and blocks-input on or off together.
    void SetVisibility(bool visible);
    std::string TypeName() const override { return "ScreenObj"; }

  protected:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);

    engine::CanvasGroup* canvasGroup = nullptr;

  private:
    void Fade(const TransitionInfo& info, float duration, bool show);
    void Swipe(const TransitionInfo& info, float duration, bool back, bool show);
};
