/*
 * Holds sprite names in lists filled by the constructor and picks from them by star state or
 * reward tier. The lists are public and can be replaced by shorter ones, so both getters check the
 * size and log an error before falling back.
 */
#include "ui/SpriteManager.h"

#include "engine/Log.h"

SpriteManager::SpriteManager()
    : starComplete{"star_open.svg", "star_complete.svg"},
      goldReward{"gold_reward_0.svg", "gold_reward_1.svg", "gold_reward_2.svg", "gold_reward_3.svg",
                 "gold_reward_4.svg"},
      giftClear("gift.svg") {}

std::string SpriteManager::GetStarComplete(bool complete) const {
    size_t i = complete ? 1 : 0;
    if (i < starComplete.size()) return starComplete[i];
    engine::Log::Error("[SpriteManager] No star sprite for " +
                       std::string(complete ? "an earned" : "an open") + " star");
    return {};
}

std::string SpriteManager::GetGoldRewardIcon(int index) const {
    if (index >= 0 && index < static_cast<int>(goldReward.size()))
        return goldReward[static_cast<size_t>(index)];
    engine::Log::Error(engine::Log::Format("[SpriteManager] No gold reward icon {0} (there are {1})",
                                           {std::to_string(index), std::to_string(goldReward.size())}));
    // Must precede front() and back(), which are undefined on an empty vector. With five icons,
    // index 7 gives the fifth and -1 the first.
    if (goldReward.empty()) return {};
    return index < 0 ? goldReward.front() : goldReward.back();
}
