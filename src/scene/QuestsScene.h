#pragma once
// The quests and the daily gift of the scene: the quest list popup ("quests", opened by the menu's
// quest button) with the quest catalogue, the completion banner ("questShow"), the daily gift wheel
// ("gift", opened by the controller's start-up) with its rewards, and the controller's quest hook
// (gm->setAchievement counts on the quest popup).
#include <vector>

#include "quests/AchievementGroup.h"
#include "data/SpinData.h"

struct SceneContext;

void BuildQuests(SceneContext& ctx);

// The scene data: one quest line per kind (tiers with rising targets and gold), the line icons by
// position, and the rewards of the gift wheel's segments.
std::vector<AchievementGroup> QuestCatalogue();
std::vector<std::string> QuestIcons(const std::vector<AchievementGroup>& catalogue);
std::vector<SpinData> GiftRewards();
