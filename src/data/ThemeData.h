#pragma once
// One colour theme, edited in the scene; the list order is the theme order. The first theme is free
// (requirement 0); each further one unlocks after a number of counted first-time wins.
#include <string>

#include "engine/Math.h"

class ThemeItem;

struct ThemeData {
    std::string name;                  // shown in the theme row and the reward popup
    std::string theme;                 // the theme's picture (sprite path relative to assets/sprites)
    int levelRequestUnlockTheme = 10;  // cumulative counted wins needed; 0: never locked
    int themeIndex = 0;                // must equal the record's position in the list
    engine::Color colorButton = engine::Color::White();  // the theme's tint
    bool themeComingSoon = false;                        // placeholder entry: no name block, taps ignored
    ThemeItem* themeItem = nullptr;                      // the row showing this record right now, or null
};
