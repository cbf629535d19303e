#pragma once
// The settings window: music and sound switches (saved in the progress record and applied to the
// sound player at once), the chapter list (screen "levels"), how to play (the first level replayed
// as the tutorial), the language list (popup "language"), and rate (the store page, `rateLink`).
// In test mode it also opens the letter-size tool (popup "editorfont").
// Two switches of comfort live here too, each saved under a key of its own in the save store and
// handed at once to what it changes through a hook the scene connects: the colour-blind-safe
// capsules ("ColourSafeCapsules") and the larger texts ("LargeText").
#include <functional>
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
    // The comfort switches: their glyphs and backings (optional) and their states as saved.
    engine::Image* colourSafeIcon = nullptr;
    engine::Image* largeTextIcon = nullptr;
    engine::Image* colourSafeSwitch = nullptr;
    engine::Image* largeTextSwitch = nullptr;
    bool colourSafeCapsules = false;
    bool largeText = false;
    // Set by the scene: apply a state of the switch (called at start and on every switch).
    std::function<void(bool)> applyColourSafeCapsules;
    std::function<void(bool)> applyLargeText;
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
    void OnEventColourSafeCapsules();
    void OnEventLargeText();
    // Reads both comfort states from the save store (absent: off) and applies them.
    void LoadComfortSettings();

    std::string TypeName() const override { return "SettingPopup"; }

  private:
    void ShowSwitch(engine::Image* icon, engine::Image* backing, bool muted) const;
    static void Save(const std::string& key, bool on);
};
