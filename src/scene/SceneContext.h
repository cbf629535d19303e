#pragma once
// What the scene hands to the builder of each area (game screen, menu, levels, themes, calendar,
// quests, settings, ...). The scene first makes the canvas and its layers and the central managers,
// all still inactive; each area builder then adds its screens, popups, templates and settings:
//
//   void BuildCalendarScreen(SceneContext& ctx);   // in src/scene/CalendarScene.cpp
//     ctx.screens->screens.push_back(screen);       // a screen: a full-screen object under screensRoot
//     ctx.popups->popupInfos.push_back({"quote", popup});   // a popup: under popupsRoot, inactive
//     ctx.gm->GOLD_COST_PLAY_CALENDAR = 25;          // controller settings and scene references
//
// and last the scene activates the managers in a fixed order (see GameScene.h), which runs their
// start-up. Builders must not activate the managers and must not rely on any controller start-up
// having run (the record is loaded only when the controller becomes active); what must happen after
// start-up goes into `afterStart`, run in order once everything is active.
#include <functional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

struct ThemePalette;
class GameManager;
class GameScreenObj;
class PopupManager;
class ScreenObjManager;
class ShowWordSelected;
class WordHintTileManager;
class WordSquareManager;

struct SceneContext {
    engine::Engine* engine = nullptr;
    // Layers, bottom to top, each stretched over the whole canvas.
    engine::GameObject* canvas = nullptr;       // the root of the scene
    engine::GameObject* background = nullptr;   // the theme picture and tint
    engine::GameObject* screensRoot = nullptr;  // the screens, one full-screen object each
    engine::GameObject* header = nullptr;       // the shared header (back, settings, gold) above screens
    engine::GameObject* popupsRoot = nullptr;   // the popups, above screens and header
    engine::GameObject* effectsRoot = nullptr;  // flying coins, letters and stars, above everything
    engine::GameObject* templates = nullptr;    // inactive holder of object templates and pools

    // Central managers, inactive until the scene activates them.
    GameManager* gm = nullptr;
    ScreenObjManager* screens = nullptr;
    PopupManager* popups = nullptr;

    // Parts of the game screen and the header that other areas fill or connect (built before any area
    // builder runs).
    GameScreenObj* gameScreen = nullptr;            // the screen "game"
    WordSquareManager* board = nullptr;             // the letter board
    WordHintTileManager* wordList = nullptr;        // the word list panel
    ShowWordSelected* wordSelected = nullptr;       // the selected-word display
    engine::GameObject* boosterBar = nullptr;       // "booster_bar": an empty 1000 x 200 row at the bottom
                                                    // of the game screen, for the three booster buttons
    engine::GameObject* settingsButton = nullptr;   // header element 1 (its Button has no action yet)
    engine::GameObject* extraWordButton = nullptr;  // the extra-word counter (opens popup "extraword")

    // Parts of the look that follow the theme: each is called with the palette of the theme in use,
    // at start-up and whenever the theme changes (connected by ConnectThemeLook once every area is
    // built).
    std::vector<std::function<void(const ThemePalette&)>> themeLook;

    // Run in order once every manager is active (after the controller's Start).
    std::vector<std::function<void()>> afterStart;
};
