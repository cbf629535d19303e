// Quest progress: counting what the game reports through the controller's hook, the completion
// banners and their queue, the rows of the quest list, claiming, the saved record and the quest texts.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "data/JsonArray.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "localization/LanguageData.h"
#include "quests/AchievementItem.h"

using namespace queststest;
using T = AchievementsType;

namespace {

// A two-line catalogue that is easy to reason about: hints (targets 3, 6, 9) and wins (2, 4).
std::vector<AchievementGroup> SmallCatalogue(int firstHintTarget = 3) {
    std::vector<AchievementGroup> out;
    auto line = [&](T type, const char* text, const char* icon, std::vector<int> targets,
                    std::vector<int> gold) {
        AchievementGroup g;
        g.achievementsType = type;
        g.achievementIcon = icon;
        g.nameAchievement = AchievementsTypeName(type);
        g.goldReward = gold[0];
        g.tierGoldRewards = gold;
        for (size_t i = 0; i < targets.size(); ++i) {
            AchievementObject tier;
            tier.achievementsType = type;
            tier.numRequestComplete = targets[i];
            tier.inforAchievement = text;
            tier.level = static_cast<int>(i) + 1;
            g.achievementObjects.push_back(tier);
        }
        out.push_back(g);
    };
    line(T::USE_HINT_ONE_HINT_LETTER, "2-10-0-3", "hint.svg", {firstHintTarget, 6, 9}, {30, 45, 60});
    line(T::WIN_GAME, "6-0-7", "trophy.svg", {2, 4}, {20, 40});
    return out;
}

void UseSmallCatalogue(SceneContext& ctx, int firstHintTarget = 3) {
    AchievementScreenPopup* quests = AchievementScreenPopup::Instance();
    quests->achievementGroups = SmallCatalogue(firstHintTarget);
    quests->achievementsIcon = QuestIcons(quests->achievementGroups);
}

// The texts the banner showed, one entry per showing, in order.
struct BannerLog {
    std::vector<std::string> texts;
    void Watch(QuestScene& g) {
        const bool showing = g.banner->gameObject()->activeSelf() && g.banner->isShowing;
        if (showing && !wasShowing) texts.push_back(g.banner->infor->text());
        wasShowing = showing;
    }
    bool wasShowing = false;
};

AchievementItem* Row(QuestScene& g, int index) {
    auto* item = g.quests->expandableListHandler ? g.quests->expandableListHandler->GetItem(index) : nullptr;
    return dynamic_cast<AchievementItem*>(item);
}

class QuestsTest : public QuestTest {};

TEST_F(QuestsTest, CountsTheAbsoluteAmountsTheControllerReports) {
    QuestScene& g = Start();
    g.gm->SetAchievement(T::EARN_COIN, 250);
    g.gm->SetAchievement(T::EARN_COIN, -30);
    g.gm->SetAchievement(T::PLAYED, 1);
    EXPECT_EQ(g.Line(T::EARN_COIN).achievementObject.numCurrentAchievement, 280);
    EXPECT_EQ(g.Line(T::PLAYED).achievementObject.numCurrentAchievement, 1);
    EXPECT_EQ(g.Line(T::WIN_GAME).achievementObject.numCurrentAchievement, 0);

    // Saved at once, with the array wrapper and the picture written as a reference.
    const std::string saved = store().GetString("achievement");
    auto records = JsonArray::FromJson<AchievementData>(saved);
    ASSERT_EQ(records.size(), g.quests->achievementDatas.size());
    EXPECT_EQ(records[static_cast<size_t>(T::EARN_COIN) - 1].achievementObject.numCurrentAchievement, 280);
    EXPECT_NE(saved.find("\"achievementIcon\":{\"instanceID\":0}"), std::string::npos);

    // Gold that lands counts too (the controller reports it 0.02 s after the gain).
    g.gm->UpdateGold(40, false);
    g.Frames(3);
    EXPECT_EQ(g.Line(T::EARN_COIN).achievementObject.numCurrentAchievement, 320);
}

TEST_F(QuestsTest, OneBannerPerCompletedTierAndTwoCompletedTogetherShowInTurn) {
    QuestScene& g = Start([](SceneContext& ctx) { UseSmallCatalogue(ctx); });
    EXPECT_EQ(g.quests->numberAchievementComplete(), 0);
    int badgeChanges = 0;
    g.quests->UpdateAchievement += [&] { ++badgeChanges; };

    // Both lines complete in the same frame; hints keep counting past the target.
    for (int i = 0; i < 5; ++i) g.gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 1);
    g.gm->SetAchievement(T::WIN_GAME, 2);
    EXPECT_EQ(badgeChanges, 2);
    EXPECT_EQ(g.quests->numberAchievementComplete(), 2);
    EXPECT_EQ(store().GetInt("USE_HINT_ONE_HINT_LETTER_1"), 1);
    EXPECT_EQ(store().GetInt("WIN_GAME_1"), 1);

    BannerLog log;
    std::vector<float> starts;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        const size_t before = log.texts.size();
        log.Watch(g);
        if (log.texts.size() > before) starts.push_back(frame * kFrame);
        g.Frames(1);
    }
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[0], "Use 3 hints");
    EXPECT_EQ(log.texts[1], "Win 2 levels");
    // Each shows for 3 s (and fades) before the next.
    EXPECT_GE(starts[1] - starts[0], AchievementPopUp::SHOW_TIME);
    EXPECT_LT(starts[1] - starts[0], AchievementPopUp::SHOW_TIME + 0.6f);
    EXPECT_EQ(badgeChanges, 2);
    // The banner is not a popup the back key closes.
    EXPECT_TRUE(g.popups->PopupOpen.empty() || g.popups->PopupOpen.back() != "questShow");
}

TEST_F(QuestsTest, RowsShowProgressCappedAtTheTargetAndClaimPaysOnce) {
    QuestScene& g = Start([](SceneContext& ctx) { UseSmallCatalogue(ctx, 5); });
    for (int i = 0; i < 7; ++i) g.gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 1);
    g.gm->SetAchievement(T::WIN_GAME, 1);
    g.popups->Show(AchievementScreenPopup::POPUP_ID);
    g.Frames(20);
    EXPECT_EQ(g.quests->questCanvasGroup->alpha, 1);

    AchievementItem* hints = Row(g, 0);
    AchievementItem* wins = Row(g, 1);
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(wins, nullptr);
    EXPECT_EQ(hints->proccessText->text(), "5/5");
    EXPECT_FLOAT_EQ(hints->proccessImage->fillAmount(), 1.0f);
    EXPECT_EQ(hints->inforText->text(), "Use 5 hints");
    EXPECT_EQ(hints->goldReward->text(), "30");
    EXPECT_TRUE(hints->buttonClaim->interactable);
    EXPECT_EQ(wins->proccessText->text(), "1/2");
    EXPECT_FLOAT_EQ(wins->proccessImage->fillAmount(), 0.5f);
    EXPECT_FALSE(wins->buttonClaim->interactable);

    // Two quick taps: the second falls inside the row's animation.
    const int gold = g.gm->dataInGame.gold;
    hints->buttonClaim->Click();
    g.Frames(3);
    hints->OnClickReward();
    hints->buttonClaim->Click();
    g.Frames(3 * 60);
    EXPECT_EQ(g.gm->dataInGame.gold, gold + 30);
    const AchievementObject& next = g.Line(T::USE_HINT_ONE_HINT_LETTER).achievementObject;
    EXPECT_EQ(next.numRequestComplete, 6);
    EXPECT_EQ(next.numCurrentAchievement, 0);  // progress does not carry over
    EXPECT_EQ(g.Line(T::USE_HINT_ONE_HINT_LETTER).goldReward, 45);
    EXPECT_EQ(g.quests->numberAchievementComplete(), 0);
    EXPECT_EQ(hints->proccessText->text(), "0/6");
    EXPECT_FALSE(hints->buttonClaim->interactable);
    EXPECT_FLOAT_EQ(hints->rectTransform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(hints->foldTarget->localScale().y, 1.0f);

    // Closing restores nothing visible and keeps the popup alive for the banner queue.
    g.quests->OnEventClose();
    g.Frames(30);
    EXPECT_EQ(g.quests->questCanvasGroup->alpha, 0);
    EXPECT_FALSE(g.quests->questCanvasGroup->blocksRaycasts);
    EXPECT_TRUE(g.quests->gameObject()->activeSelf());
}

TEST_F(QuestsTest, TheLastTierOfALineIsClaimedOnceAndThenTheLineIsFinished) {
    QuestScene& g = Start([](SceneContext& ctx) { UseSmallCatalogue(ctx); });
    g.gm->SetAchievement(T::WIN_GAME, 2);
    g.Frames(1);
    AchievementData& wins = g.Line(T::WIN_GAME);
    g.quests->LoadNextAchievement(wins);  // as a claim of the first tier does
    ASSERT_EQ(wins.achievementObject.numRequestComplete, 4);

    // Completing the last tier queues no banner.
    const size_t queued = g.quests->datasSendPopup.size();
    g.gm->SetAchievement(T::WIN_GAME, 9);
    EXPECT_EQ(g.quests->datasSendPopup.size(), queued);
    EXPECT_EQ(g.quests->numberAchievementComplete(), 1);

    g.popups->Show(AchievementScreenPopup::POPUP_ID);
    g.Frames(20);
    AchievementItem* row = Row(g, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buttonClaim->interactable);
    const int gold = g.gm->dataInGame.gold;
    row->OnClickReward();
    g.Frames(3 * 60);
    row->OnClickReward();
    g.Frames(60);
    EXPECT_EQ(g.gm->dataInGame.gold, gold + 40);
    EXPECT_TRUE(g.quests->IsLineFinished(wins));
    EXPECT_EQ(g.quests->numberAchievementComplete(), 0);
    EXPECT_FALSE(row->buttonClaim->gameObject()->activeSelf());
    EXPECT_TRUE(row->completedObj->activeSelf());
    EXPECT_EQ(row->proccessText->text(), "4/4");
}

TEST_F(QuestsTest, ASavedRecordOutlivesChangesToTheCatalogue) {
    Start([](SceneContext& ctx) { UseSmallCatalogue(ctx, 3); });
    game->gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 2);

    // A new build of the game with other first tiers (and the icon list the scene gives).
    QuestScene& g = Restart(game->now);
    g.Build([](SceneContext& ctx) { UseSmallCatalogue(ctx, 50); });
    const AchievementObject& hints = g.Line(T::USE_HINT_ONE_HINT_LETTER).achievementObject;
    EXPECT_EQ(hints.numRequestComplete, 3);
    EXPECT_EQ(hints.numCurrentAchievement, 2);
    EXPECT_EQ(g.Line(T::USE_HINT_ONE_HINT_LETTER).achievementIcon, "hint.svg");
    g.gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 1);
    EXPECT_EQ(g.quests->numberAchievementComplete(), 1);

    // An unreadable record is reported and the lines start again from the catalogue.
    store().SetString("achievement", "{\"private_ad\":[1,2");
    engine::LogCapture capture;
    g.quests->LoadDataAchievement();
    EXPECT_TRUE(capture.ContainsSubstring("cannot be read"));
    EXPECT_EQ(g.Line(T::USE_HINT_ONE_HINT_LETTER).achievementObject.numRequestComplete, 50);
}

TEST_F(QuestsTest, QuestTextsAreTheSentenceOfTheirKindInTheCurrentLanguage) {
    QuestScene& g = Start();
    struct Case {
        T kind;
        const char* templ;
        int target;
        const char* english;
        bool error;
    };
    const Case cases[] = {
        {T::USE_HINT_ONE_HINT_LETTER, "2-10-0-3", 5, "Use 5 hints", false},
        {T::USE_HINT_ONE_HINT_LETTER, "2-10-0-3", 1, "Use 1 hint", false},
        {T::WIN_GAME, "6-0-7", 10, "Win 10 levels", false},
        {T::EXTRA_WORD, "1-0-14", 30, "Find 30 extra words", false},
        {T::EARN_COIN, "5-x-0", 7, "Earn 7 gold", true},  // the template is still checked
        // A tier of no kind has no sentence: its template's words, one space apart, and no word
        // for a token with none.
        {T::NONE, "2-10-0-3", 4, "Use Hint 4 Times", false},
        {T::NONE, "2-99-0", 4, "Use 4", false},
        {T::NONE, "", 3, "3", true},  // an empty template is one empty token
    };
    for (const Case& c : cases) {
        AchievementObject tier;
        tier.achievementsType = c.kind;
        tier.inforAchievement = c.templ;
        tier.numRequestComplete = c.target;
        engine::LogCapture capture;
        EXPECT_EQ(g.quests->GetQuestInfor(tier), c.english) << c.templ;
        EXPECT_EQ(capture.Contains(AchievementScreenPopup::CONVERT_ERROR), c.error) << c.templ;
    }

    // Every line of the shipped catalogue reads as its kind's sentence, with its target and without
    // an error, in every language.
    engine::LogCapture capture;
    for (int language = 0; language < 5; ++language) {
        g.gm->dataInGame.currentLanguage = language;
        const LanguageData& texts = AchievementScreenPopup::CurrentTexts();
        for (const AchievementGroup& line : g.quests->achievementGroups) {
            ASSERT_FALSE(line.achievementObjects.empty());
            const AchievementObject& tier = line.achievementObjects.front();
            const std::string text = g.quests->GetQuestInfor(tier);
            EXPECT_EQ(text, AchievementScreenPopup::QuestSentence(texts, line.achievementsType,
                                                                  tier.numRequestComplete));
            EXPECT_NE(text.find(std::to_string(tier.numRequestComplete)), std::string::npos) << text;
            EXPECT_NE(text.back(), ' ') << text;
        }
    }
    EXPECT_FALSE(capture.Contains(AchievementScreenPopup::CONVERT_ERROR));
    g.gm->dataInGame.currentLanguage = 1;
    AchievementObject tier;
    tier.achievementsType = T::USE_HINT_ONE_HINT_LETTER;
    tier.inforAchievement = "2-10-0-3";
    tier.numRequestComplete = 5;
    EXPECT_EQ(g.quests->GetQuestInfor(tier), "Usa 5 pistas");
}

TEST_F(QuestsTest, TheShippedCatalogueHasALineForEveryKindWithRisingTiers) {
    QuestScene& g = Start();
    const std::vector<AchievementGroup>& lines = g.quests->achievementGroups;
    ASSERT_EQ(lines.size(), 12u);
    for (int kind = 1; kind <= 12; ++kind) {
        const AchievementGroup* line = g.quests->FindGroup(static_cast<T>(kind));
        ASSERT_NE(line, nullptr) << kind;
        ASSERT_GE(line->achievementObjects.size(), 5u) << kind;
        for (size_t i = 0; i < line->achievementObjects.size(); ++i) {
            const AchievementObject& tier = line->achievementObjects[i];
            EXPECT_EQ(tier.level, static_cast<int>(i) + 1);
            EXPECT_EQ(tier.achievementsType, line->achievementsType);
            if (i > 0) {
                EXPECT_GT(tier.numRequestComplete, line->achievementObjects[i - 1].numRequestComplete);
                EXPECT_GT(line->GoldRewardOfTier(static_cast<int>(i)),
                          line->GoldRewardOfTier(static_cast<int>(i) - 1));
            }
        }
    }
    // A fresh player starts every line on its first tier.
    EXPECT_EQ(g.quests->achievementDatas.size(), 12u);
    EXPECT_EQ(g.quests->numberAchievementComplete(), 0);
}

}  // namespace
