#pragma once
// The player's state of one quest line: its kind, icon, name, the gold its current tier pays and the
// current tier itself. The "achievement" key of the save store holds the JsonArray of these records
// (members in this order; the picture is written as an object reference {"instanceID":0} and ignored
// when read, the icon coming from the scene by position).
#include <string>

#include <nlohmann/json.hpp>

#include "quests/AchievementObject.h"
#include "data/AchievementsType.h"

struct AchievementData {
    AchievementsType achievementsType = AchievementsType::NONE;
    std::string achievementIcon;  // sprite path; not stored
    std::string nameAchievement;
    int goldReward = 0;
    AchievementObject achievementObject;  // the current tier (a new record: an empty tier of target 1)
};

void to_json(nlohmann::ordered_json& j, const AchievementData& d);
void from_json(const nlohmann::ordered_json& j, AchievementData& d);
