#pragma once
// The menu area of the game scene: the home screen "menu", the return interstitial (TimeLeaveGame),
// the small popups around the menu and the game (settings "settings", language list "language", tips
// window "tips", rate-us window "rateus", extra words "extraword", letter-size tool "editorfont"),
// and the tutorial of the first level (TutorialManager with its tip panel and hand on the game
// screen).
//
//   BuildMenu(ctx);   // after the header and the game screen exist, before the managers activate
//
// What it connects: header button 1 (ctx.settingsButton) opens the settings; the menu's quest badge
// reads the quest list; the controller's nextTutorial / endTutorial and the board's tutorial hooks
// reach the TutorialManager; the ads controller's return-check reset reaches TimeLeaveGame; the sound
// player reads the mute switches from the progress record. Hooks that are connected already are left
// alone.
#include <string>

struct SceneContext;

// The store page the rate buttons open (a setting of the scene; a placeholder address).
inline constexpr const char* STORE_PAGE_LINK =
    "https://play.example.com/store/apps/details?id=game.wordsearch";

// Popup ids of this area (the settings open the language list and the letter-size tool by the ids
// SettingPopup::LANGUAGE_POPUP_ID "language" and SettingPopup::EDITOR_FONT_POPUP_ID "editorfont").
inline constexpr const char* SETTINGS_POPUP_ID = "settings";
inline constexpr const char* TIPS_POPUP_ID = "tips";
inline constexpr const char* RATE_US_POPUP_ID = "rateus";
inline constexpr const char* EXTRA_WORD_POPUP_ID = "extraword";

void BuildMenu(SceneContext& ctx);
