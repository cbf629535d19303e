#pragma once
// One quest line of the catalogue (scene data): a kind, its icon and name, the gold it pays and its
// tiers, first tier first. Tier i's `level` is i + 1, the index of the tier after it.
//
// tierGoldRewards, when not empty, gives the gold of each tier by position (rising rewards); a tier
// without an entry pays goldReward.
#include <string>
#include <vector>

#include "quests/AchievementObject.h"
#include "data/AchievementsType.h"

struct AchievementGroup {
    std::string achievementIcon;  // sprite path relative to assets/sprites
    AchievementsType achievementsType = AchievementsType::NONE;
    std::string nameAchievement;
    int goldReward = 0;
    std::vector<AchievementObject> achievementObjects;
    std::vector<int> tierGoldRewards;

    // The gold of tier `index`.
    int GoldRewardOfTier(int index) const {
        if (index >= 0 && index < static_cast<int>(tierGoldRewards.size()))
            return tierGoldRewards[static_cast<size_t>(index)];
        return goldReward;
    }
};
