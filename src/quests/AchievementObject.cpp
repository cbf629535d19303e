/*
 * Writes one quest tier as a JSON object and reads it back. Both functions must use the same
 * member names, or a saved value is not found again.
 */
#include "quests/AchievementObject.h"

#include "data/JsonRecord.h"

using Json = nlohmann::ordered_json;

void to_json(Json& j, const AchievementObject& o) {
    j = Json::object();
    // An ordered_json object keeps insertion order, so the order of these lines is the order in
    // the save.
    j["achievementsType"] = static_cast<int>(o.achievementsType);
    j["numCurrentAchievement"] = o.numCurrentAchievement;
    j["numRequestComplete"] = o.numRequestComplete;
    j["inforAchievement"] = o.inforAchievement;
    j["level"] = o.level;
    j["clickedReward"] = o.clickedReward;
    j["showAchievement"] = o.showAchievement;
}

void from_json(const Json& j, AchievementObject& o) {
    JsonRecord r(j, "AchievementObject");
    // The kind travels as its number, so renumbering AchievementsType would change what existing
    // saves mean.
    int type = static_cast<int>(o.achievementsType);
    r.Member("achievementsType", type);
    o.achievementsType = static_cast<AchievementsType>(type);
    r.Member("numCurrentAchievement", o.numCurrentAchievement);
    r.Member("numRequestComplete", o.numRequestComplete);
    r.Member("inforAchievement", o.inforAchievement);
    r.Member("level", o.level);
    r.Member("clickedReward", o.clickedReward);
    r.Member("showAchievement", o.showAchievement);
}
