#pragma once
// On a "watch video" button: keeps it pressable only while a rewarded video is ready, and off for
// 0.5 s after a press, so that two quick presses show at most one video. The press's own action (bound
// by the scene on the same button) shows the video.
#include <memory>

#include "base/MonoHandler.h"

namespace engine {
class Button;
}

class ButtonWatchAds : public MonoHandler {
  public:
    static constexpr float PRESS_COOLDOWN = 0.5f;

    engine::Button* button = nullptr;  // the button on the same object
    bool isUpdate = true;              // checking whether a video is ready, once per frame

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // The button was pressed.
    void OnClick();
    std::string TypeName() const override { return "ButtonWatchAds"; }

  private:
    int clickListener_ = 0;
};
