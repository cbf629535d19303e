#pragma once
// What a level's set-up needs to know about the running game. The game controller fills it from
// its progress record and settings (lastLevel, its game mode, LEVEL_SHOW_TIPS_SPECIAL_BONUS,
// currentLanguage), so the data layer does not depend on the controller.
#include <random>

#include "data/GameMode.h"

struct LevelSetupContext {
    int lastLevel = 0;                   // dataInGame.lastLevel: the player's current normal level
    GameMode gameMode = GameMode::NONE;  // the controller's mode of this play
    int levelShowTipsSpecialBonus = 5;   // LEVEL_SHOW_TIPS_SPECIAL_BONUS
    int language = 0;                    // dataInGame.currentLanguage
    // Draws the bonus word; null uses the engine's seeded generator (engine::Random).
    std::mt19937_64* random = nullptr;
};
