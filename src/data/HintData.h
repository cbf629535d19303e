#pragma once
// One booster's scene data: its type, its gold price, and the two badges of its button with their
// labels: "buy" (the price with a coin, shown while none is owned) and "owned" (the count, shown
// while at least one is owned).
#include "data/BoosterType.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

struct HintData {
    BoosterType boosterType = BoosterType::NONE;
    int cost = 0;                                   // gold price of one booster
    engine::GameObject* buyBoosterObj = nullptr;    // shown when the stock is 0
    engine::GameObject* boosterOwnedObj = nullptr;  // shown when the stock is above 0
    engine::Label* buyText = nullptr;               // the price
    engine::Label* ownedText = nullptr;             // the stock
    bool freeBooster = false;                       // not used by the game
};
