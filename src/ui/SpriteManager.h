#pragma once
// The sprite registry: which sprite stands for an earned star and for each gold reward tier.
// Sprites are names under assets/sprites (see engine::Image::sprite).
#include <string>
#include <vector>

#include "base/SingletonComponent.h"

class SpriteManager : public SingletonComponent<SpriteManager> {
  public:
    SpriteManager();

    std::vector<std::string> starComplete;  // [0] star not earned, [1] star earned
    std::vector<std::string> goldReward;    // gold reward icons, smallest tier first
    std::string giftClear;

    std::string GetStarComplete(bool complete) const;
    // goldReward[index]; an index outside the list is logged and the nearest icon is given.
    std::string GetGoldRewardIcon(int index) const;

    std::string TypeName() const override { return "SpriteManager"; }
};
