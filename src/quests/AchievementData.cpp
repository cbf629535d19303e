#include "quests/AchievementData.h"

#include "data/JsonRecord.h"

using Json = nlohmann::ordered_json;

void to_json(Json& j, const AchievementData& d) {
    j = Json::object();
    j["achievementsType"] = static_cast<int>(d.achievementsType);
    // A picture is an object reference to the serializer; the icon is the scene's, not the save's.
    j["achievementIcon"] = Json{{"instanceID", 0}};
    j["nameAchievement"] = d.nameAchievement;
    j["goldReward"] = d.goldReward;
    j["achievementObject"] = Json(d.achievementObject);
}

void from_json(const Json& j, AchievementData& d) {
    JsonRecord r(j, "AchievementData");
    int type = static_cast<int>(d.achievementsType);
    r.Member("achievementsType", type);
    d.achievementsType = static_cast<AchievementsType>(type);
    r.Member("nameAchievement", d.nameAchievement);
    r.Member("goldReward", d.goldReward);
    r.Member("achievementObject", d.achievementObject);
}
