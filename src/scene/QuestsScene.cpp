#include "scene/QuestsScene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "progression/RewardPopup.h"
#include "quests/AchievementPopUp.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/DailyGiftPopup.h"
#include "quests/GiftPrize.h"
#include "quests/QuestTemplates.h"
#include "scene/SceneContext.h"
#include "scene/WidthFit.h"
#include "ui/PopupManager.h"

namespace {

// A quest line: its kind, icon, text template (quest words and 0 for the target), the targets of its
// tiers and the gold of its first tier; later tiers pay more.
AchievementGroup Line(AchievementsType type, const char* name, const char* icon, const char* text,
                      int firstGold, std::vector<int> targets) {
    static constexpr float kGoldGrowth[] = {1, 1.5f, 2, 3, 4, 5, 6.5f, 8, 10, 12};
    AchievementGroup g;
    g.achievementIcon = icon;
    g.achievementsType = type;
    g.nameAchievement = name;
    g.goldReward = firstGold;
    for (size_t i = 0; i < targets.size(); ++i) {
        AchievementObject tier;
        tier.achievementsType = type;
        tier.numRequestComplete = targets[i];
        tier.inforAchievement = text;
        tier.level = static_cast<int>(i) + 1;
        g.achievementObjects.push_back(tier);
        const float growth = kGoldGrowth[std::min(i, std::size(kGoldGrowth) - 1)];
        // Round to a multiple of 5 gold.
        g.tierGoldRewards.push_back(static_cast<int>(std::lround(firstGold * growth / 5.0f)) * 5);
    }
    return g;
}

}  // namespace

std::vector<AchievementGroup> QuestCatalogue() {
    using T = AchievementsType;
    // Quest words: 1 Found, 2 Use, 3 Times, 4 Buy, 5 Earn, 6 Win, 7 Games, 8 Daily, 9 Spin Lucky Wheel,
    // 10 Hint, 11 Magnifier, 12 Magic Wand, 13 PLAY, 14 EXTRA WORDS; 0 the target.
    return {
        Line(T::USE_HINT_ONE_HINT_LETTER, "Use hints", "hint.svg", "2-10-0-3", 20,
             {3, 10, 25, 50, 100, 200, 400, 800}),
        Line(T::USE_HINT_ONE_LETTER_ON_GAME, "Use magnifiers", "magnifier.svg", "2-11-0-3", 20,
             {3, 10, 25, 50, 100, 200, 400, 800}),
        Line(T::USE_MAGIC_WAND, "Use magic wands", "magic_wand.svg", "2-12-0-3", 25,
             {2, 6, 15, 30, 60, 120, 250, 500}),
        Line(T::BUY_HINT_ONE_LETTER, "Buy hints", "hint.svg", "4-10-0-3", 15,
             {2, 6, 15, 30, 60, 120, 250, 500}),
        Line(T::BUY_HINT_ONE_LETTER_ON_GAME, "Buy magnifiers", "magnifier.svg", "4-11-0-3", 15,
             {2, 6, 15, 30, 60, 120, 250, 500}),
        Line(T::BUY_MAGIC_WAND, "Buy magic wands", "magic_wand.svg", "4-12-0-3", 20,
             {2, 5, 10, 25, 50, 100, 200, 400}),
        Line(T::EARN_COIN, "Earn gold", "coin.svg", "5-0", 20,
             {200, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000}),
        Line(T::WIN_GAME, "Win levels", "trophy.svg", "6-0-7", 20, {5, 15, 30, 60, 100, 200, 400, 800, 1500}),
        Line(T::WIN_DAILY_GAME, "Win daily puzzles", "calendar.svg", "6-0-8", 25,
             {2, 5, 10, 20, 30, 60, 100, 200, 365}),
        Line(T::PLAYED, "Play levels", "play.svg", "13-0-7", 15, {5, 20, 50, 100, 200, 400, 800, 1500}),
        Line(T::SPIN_LUCKY_WHEEL, "Spin the wheel", "gift.svg", "9-0-3", 20,
             {2, 5, 10, 20, 30, 60, 100, 200, 365}),
        Line(T::EXTRA_WORD, "Find extra words", "star_complete.svg", "1-0-14", 20,
             {5, 15, 30, 60, 100, 200, 400, 800, 1500}),
    };
}

std::vector<std::string> QuestIcons(const std::vector<AchievementGroup>& catalogue) {
    std::vector<std::string> icons;
    for (const AchievementGroup& g : catalogue) icons.push_back(g.achievementIcon);
    return icons;
}

std::vector<SpinData> GiftRewards() {
    // rewardID: 0 gold, 1 magnifier, 2 hint, 3 magic wand. One segment each; a jackpot of gold.
    return {
        {0, "gold_reward_0.svg", 25},  {2, "hint.svg", 1},
        {0, "gold_reward_1.svg", 50},  {1, "magnifier.svg", 1},
        {0, "gold_reward_2.svg", 100}, {3, "magic_wand.svg", 1},
        {0, "gold_reward_4.svg", 250}, {2, "hint.svg", 2},
    };
}

void BuildQuests(SceneContext& ctx) {
    if (!ctx.popupsRoot || !ctx.popups || !ctx.gm) {
        engine::Log::Error(
            "[QuestsScene] The scene has no popup layer, popup manager or controller: no quests");
        return;
    }
    AchievementScreenPopup* quests = QuestTemplates::QuestList(ctx.popupsRoot);
    quests->achievementGroups = QuestCatalogue();
    quests->achievementsIcon = QuestIcons(quests->achievementGroups);
    // The banner shows over everything, the popups included.
    AchievementPopUp* banner =
        QuestTemplates::QuestBanner(ctx.effectsRoot ? ctx.effectsRoot : ctx.popupsRoot);
    quests->achieventPopupObj = banner->gameObject();

    DailyGiftPopup* gift = QuestTemplates::GiftWheel(ctx.popupsRoot, static_cast<int>(GiftRewards().size()));
    gift->spinAroundDuration = {3.5f, 5.0f};
    ctx.gm->spinReward = GiftRewards();

    // The list, the banner and the wheel keep whole on a tall phone's narrower canvas.
    for (Popup* popup : std::initializer_list<Popup*>{quests, banner, gift})
        popup->gameObject()->AddComponent<WidthFit>();

    ctx.popups->popupInfos.push_back({AchievementScreenPopup::POPUP_ID, quests});
    ctx.popups->popupInfos.push_back({AchievementScreenPopup::BANNER_POPUP_ID, banner});
    ctx.popups->popupInfos.push_back({DailyGiftPopup::POPUP_ID, gift});

    // A prize the wheel stopped on in a game that was quit before it was paid is the player's.
    ctx.afterStart.push_back([game = ctx.engine] {
        engine::KeyValueStore* store = game ? game->store.get() : nullptr;
        const std::optional<SpinData> prize = GiftPrize::Load(store);
        if (!prize || !RewardPopup::PayAtOnce(prize->rewardID, prize->reward)) return;
        GiftPrize::Clear(store);
        engine::Log::Info("[DailyGiftPopup] The prize of the last spin (reward " +
                          std::to_string(prize->rewardID) + ", " + std::to_string(prize->reward) +
                          ") was not paid before the game ended: it is paid now");
    });

    // Every count the game reports reaches the quest popup.
    ctx.gm->setAchievement = [](AchievementsType kind, int amount) {
        if (AchievementScreenPopup* popup = AchievementScreenPopup::Instance())
            popup->SetAchievement(kind, amount);
    };
}
