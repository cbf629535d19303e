#pragma once
// The objects of the menu area, built the way the scene wants them: the home screen and the windows
// around it, each with its component set up (fields, buttons connected to its handlers). The scene
// registers them and connects them to the rest of the game (scene/MenuScene).
#include <functional>
#include <string>

#include "ui/Template.h"

namespace engine {
class GameObject;
}

class EditorFontPopup;
class ExtraWordPopup;
class HeaderHidingPopup;
class LanguagePopup;
class MenuScreenObj;
class ReviewPopup;
class SettingPopup;

class MenuTemplates {
  public:
    // The home screen "menu", stretched over `parent` (the screens layer).
    static MenuScreenObj* CreateMenuScreen(engine::GameObject* parent);
    // The settings window; its rate button opens `rateLink`.
    static SettingPopup* CreateSettingPopup(engine::GameObject* parent, const std::string& rateLink);
    // The rate-us window: its positive button opens the store page and answers true, its negative
    // button answers false (GameManager::OnEventShowRateUs).
    static HeaderHidingPopup* CreateRateUsPopup(engine::GameObject* parent, const std::string& storeLink);
    // The tips window with its fourteen pages (TipsPages).
    static ReviewPopup* CreateReviewPopup(engine::GameObject* parent);
    // The extra-word window with its word pool template.
    static ExtraWordPopup* CreateExtraWordPopup(engine::GameObject* parent);
    // The letter-size tool.
    static EditorFontPopup* CreateEditorFontPopup(engine::GameObject* parent);
    // The language list with its row template.
    static LanguagePopup* CreateLanguagePopup(engine::GameObject* parent);

    // Row templates.
    static engine::GameObject* ExtraWordRow(engine::GameObject* parent);
    static engine::GameObject* LanguageRow(engine::GameObject* parent);
};
