#pragma once
// One reward of the daily gift wheel, set in the scene. rewardID: 0 gold, 1 magnifier, 2 hint,
// 3 magic wand (what the reward popup pays).
#include <string>

struct SpinData {
    int rewardID = 0;
    std::string icon;  // sprite path relative to assets/sprites
    int reward = 0;    // the amount
};
