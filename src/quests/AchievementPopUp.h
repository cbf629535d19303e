#pragma once
// The quest completion banner (popup "questShow"): the quest's text and icon for SHOW_TIME seconds,
// then it hides itself. The quest popup shows queued banners one after another.
// Input data: {quest text (std::string), icon sprite (std::string)}.
#include "ui/Popup.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class AchievementPopUp : public Popup {
  public:
    static constexpr float SHOW_TIME = 3.0f;

    engine::Label* infor = nullptr;
    engine::Image* achievementImage = nullptr;

    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;

    std::string TypeName() const override { return "AchievementPopUp"; }
};
