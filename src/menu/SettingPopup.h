#pragma once
// The settings window: music and sound switches (saved in the progress record and applied to the
// sound player at once), the chapter list (screen "levels"), how to play (the first level replayed
// as the tutorial), the language list (popup "language"), and rate (the store page, `rateLink`).
// In test mode it also opens the letter-size tool (popup "editorfont").
#include <string>

#include "engine/Math.h"
#include "menu/HeaderHidingPopup.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class SettingPopup : public HeaderHidingPopup {
  public:
    static constexpr const char* LANGUAGE_POPUP_ID = "language";
    static constexpr const char* EDITOR_FONT_POPUP_ID = "editorfont";

    // ---- Fields, in order.
    std::string rateLink;  // the store page of the rate button (a setting of the scene)
    std::string on, off;   // the switch pictures (sprite names)
    engine::Image* musicIcon = nullptr;
    engine::Image* soundIcon = nullptr;
    // Optional: the switches' backings, tinted onColor / offColor with their state.
    engine::Image* musicSwitch = nullptr;
    engine::Image* soundSwitch = nullptr;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();
    // Optional: the test-mode button of the letter-size tool (shown only in test mode).
    engine::GameObject* editorFontButton = nullptr;

    void OnShowing(const Data& inData) override;
    using HeaderHidingPopup::OnShowing;
    void OnEventMusic();
    void OnEventSound();
    void OnEventChapter();
    void OnEventHowToPlay();
    void OnEventRate();
    void OnEventLanguage();
    void OnEventEditorFont();

    std::string TypeName() const override { return "SettingPopup"; }

  private:
    void ShowSwitch(engine::Image* icon, engine::Image* backing, bool muted) const;
};
