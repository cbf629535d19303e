#pragma once
// The object trees of the progression area: the pack row and level button of the levels screen, the
// theme row, the two screens and the two popups. Each builder makes its tree under `parent` (the
// screens and popups inactive, with their component's fields and buttons connected) and returns the
// root component; the scene registers them.
//
//   PackRow       PackItem on a 200-high row: a rounded card, the chapter badge (current / locked /
//                 complete), "CHAPTER N" and the level range; below it the 1000-high level list
//   LevelButton   LevelItem on a 90-high capsule: "N    name", a lock when locked, a play badge
//                 on the current level
//   ThemeRow      ThemeItem on a 380-high card: the theme's picture (a lock in its place while
//                 locked), its name, the requirement note, the progress bar; a gold border when current
//   LevelsScreen  "levels": a title and the scrolling chapter list
//   ThemesScreen  "themes": a title and the scrolling theme list
//   Win           "win": the celebration, the normal panel (chapter bar with the gift box, theme bar
//                 with the next theme's picture, the next-level button) and the daily panel (the
//                 day's quotation and the button back to the calendar)
//   Reward        "reward": a card with the prize (icon and amount, or the theme's picture and name),
//                 the doubling video button and the plain claim button, or the two theme buttons
#include "engine/GameObject.h"

class LevelsScreenObj;
class RewardPopup;
class ThemeScreenObj;
class WinPopup;

class ProgressionTemplates {
  public:
    static constexpr float PACK_ROW_HEIGHT = 200;
    static constexpr float LEVEL_BUTTON_HEIGHT = 90;
    static constexpr float LEVEL_BUTTON_SPACING = 10;
    static constexpr float THEME_ROW_HEIGHT = 380;
    // Where the screens' content starts below the top (under the shared header).
    static constexpr float SCREEN_TOP = 170;

    static engine::GameObject* PackRow(engine::GameObject* parent);
    static engine::GameObject* LevelButton(engine::GameObject* parent);
    static engine::GameObject* ThemeRow(engine::GameObject* parent);
    static LevelsScreenObj* LevelsScreen(engine::GameObject* parent);
    static ThemeScreenObj* ThemesScreen(engine::GameObject* parent);
    static WinPopup* Win(engine::GameObject* parent);
    static RewardPopup* Reward(engine::GameObject* parent);
};
