#pragma once
// One tier of a quest line: its progress, its target and the template of its text. Stored inside
// AchievementData (members in this order).
//
// inforAchievement is a list of tokens joined by '-': a quest word number of the language (1 "Found",
// 2 "Use", 3 "Times", ... 14 "EXTRA WORDS"; LanguageData::GetQuestInfor) or 0 for the target, such as
// "2-10-0-3". What the player reads is the language's own sentence for the tier's quest kind and
// target ("Use 5 hints"; AchievementScreenPopup::GetQuestInfor); the tokens are checked, and read out
// only for a tier of no kind.
#include <string>

#include <nlohmann/json.hpp>

#include "data/AchievementsType.h"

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
