#pragma once
// The progress record a new player starts with (the game controller's dataDefaultFirstPlayGame):
// enough gold for a few boosters or a past daily puzzle, two hints and two magnifiers, one magic
// wand, every introduction still to be shown, sound and music on, the first theme in use and the
// second one the next to earn.
#include "data/DataInGame.h"

class FirstPlayRecord {
  public:
    static constexpr int GOLD = 200;
    static constexpr int BOOSTER_HINT = 2;
    static constexpr int BOOSTER_MAGNIFIER = 2;
    static constexpr int BOOSTER_MAGIC_WAND = 1;
    static constexpr int THEME_INDEX_EARN = 1;

    static DataInGame Make();
};
