#pragma once
// One tier of a quest line: its progress, its target and the template of its text. Stored inside
// AchievementData (members in this order).
//
// inforAchievement is a list of tokens joined by '-': a quest word number of the language (1 "Found",
// 2 "Use", 3 "Times", ... 14 "EXTRA WORDS"; LanguageData::GetQuestInfor) or 0 for the target, so
// "2-10-0-3" with a target of 5 reads "Use Hint 5 Times " (AchievementScreenPopup::GetQuestInfor).
#include <string>

#include <nlohmann/json.hpp>

#include "quests/AchievementsType.h"

struct AchievementObject {
    AchievementsType achievementsType = AchievementsType::NONE;
    int numCurrentAchievement = 0;  // progress counted so far on this tier
    int numRequestComplete = 1;     // the target
    std::string inforAchievement;   // the text template
    int level = 0;                  // index, in its line, of the tier that follows this one
    bool clickedReward = false;     // the reward has been claimed
    bool showAchievement = false;   // the completion banner has been queued

    bool IsComplete() const { return numCurrentAchievement >= numRequestComplete; }
    // The progress shown: never past the target.
    int ShownProgress() const {
        return numCurrentAchievement < numRequestComplete ? numCurrentAchievement : numRequestComplete;
    }

    friend bool operator==(const AchievementObject&, const AchievementObject&) = default;
};

void to_json(nlohmann::ordered_json& j, const AchievementObject& o);
void from_json(const nlohmann::ordered_json& j, AchievementObject& o);
