#pragma once
// Press-to-shrink: a pressed object drops to 95 % of the scale it had when the component started and
// comes back on the click. A press released outside the object stays shrunk until its next click.
// (On an object that also has an engine::Button, set the button's pressedScale to 1 so the two do not
// both squash it.)
#include "engine/PointerEvents.h"
#include "base/MonoHandler.h"

namespace engine {
class RectTransform;
}

class ButtonScale : public MonoHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerClickHandler {
  public:
    static constexpr float PRESSED_SCALE = 0.95f;

    float originScale = 1;
    engine::RectTransform* rectT = nullptr;

    // Tweens the x and y scale of rectTransform to scale over time seconds.
    static void AnimationScale(engine::RectTransform* rectTransform, float scale, float time);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    std::string TypeName() const override { return "ButtonScale"; }

  private:
    void TakeOrigin();
    bool started_ = false;
};
