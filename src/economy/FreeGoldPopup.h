#pragma once
// The free-gold window (popup "freegold"): a title and a line of text in the current language, the
// gold a video pays, a watch-video button and a close button. Watching calls the controller's
// OnEventEarnFreeGold (the video pays GOLD_REWARD_FREE_COIN if watched to the end, and the window
// closes at once); closing calls OnEventOpenWindowFreeGold(true), which restores the header of the
// current screen and closes the window. The header opens it with OnEventOpenWindowFreeGold(false).
//
// The scene builds the object (EconomyScene) and sets the fields; the buttons are connected when the
// popup manager initialises the popup.
#include "ui/Popup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class FreeGoldPopup : public Popup {
  public:
    engine::Label* titleText = nullptr;     // LanguageType::freeGoldTitle
    engine::Label* inforText = nullptr;     // LanguageType::freeGoldInfor
    engine::Label* rewardText = nullptr;    // "+" and the gold a video pays
    engine::Button* watchButton = nullptr;  // OnEventEarnFreeGold
    engine::Button* closeButton = nullptr;  // OnEventOpenWindowFreeGold(true)

    void Initialize() override;
    void OnShowing(const Data& inData) override;
    using Popup::OnShowing;
    // However it closes, the current screen gets its header back.
    void Hide(bool cancelled) override;
    using Popup::Hide;

    // The two button actions.
    void OnEventWatch();
    void OnEventClose();

    std::string TypeName() const override { return "FreeGoldPopup"; }

  private:
    bool connected_ = false;
};
