// The win popup's timed sequence: first win and replay, the chapter bar and its gift, the theme bar
// and its unlock, the daily panel, the next-level button, the ads rule, and the reward popup's
// showing, payment and hand-back by game mode.
#include <gtest/gtest.h>

#include <any>
#include <utility>

#include "ProgressionTestScene.h"
#include "data/PersistentKeys.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "ui/BoxGift.h"
#include "ui/GoldMoveEffect.h"
#include "ui/OwnedPrize.h"

using namespace progression_test;

namespace {

// Requirements 0, 20 and 45 give targets of 20 wins for theme 1 and 25 for theme 2. The last entry
// is coming soon and cannot be earned.
const std::vector<ThemeData> kFourThemes = {TestTheme(0, 0), TestTheme(1, 20), TestTheme(2, 45),
                                            TestTheme(3, 0, true)};

// Fixture for the win sequence. A test sets the player's level and counters, opens the popup with
// WinLevel and steps the clock with Advance; the waits in a test add up from that opening. While a
// reward popup is open the sequence waits, so a test has to close it before it can expect later
// steps.
class Win : public ProgressionScene {
  protected:
    // The player has just won level `id` of the current language in `mode`; the win popup opens.
    void WinLevel(int id, GameMode mode = GameMode::NORMAL) {
        // Mode and level are set before the popup is shown, because it works out from them what
        // kind of win this is. For a daily win the id is a position in the daily list, not a level
        // of the language.
        gm->SetGameMode(mode);
        gm->currentLevelData =
            mode == GameMode::DAILY ? gm->GetAllLevelDaily()[static_cast<size_t>(id)] : Level(id);
        ctx.popups->Show("win");
        Tick();
    }
    bool Open(const std::string& id) const {
        const auto& open = ctx.popups->PopupOpen;
        return std::find(open.begin(), open.end(), id) != open.end();
    }
    bool NextButtonShown() const { return win()->buttonAnimationNext->gameObject()->activeSelf(); }
    float ChapterAlpha() const { return win()->progressLevelObj->alpha; }
    float ThemeAlpha() const { return win()->progressThemeObj->alpha; }
    // The progress as last saved, to tell a written change from one in memory. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; on a failed read
    // the caller gets the record as it stands.
    DataInGame Stored() {
        DataInGame out;
        std::string error;
        EXPECT_TRUE(DataInGame::FromJsonText(store().GetString("Data"), out, error)) << error;
        return out;
    }
    // Claims the prize of the open reward popup once its buttons are usable.
    void Claim() {
        // The plain claim becomes usable later than the rest of the buttons, a little under four
        // seconds after the popup opens. A failed check here ends Claim alone, not the test.
        Advance(3.8f);
        ASSERT_TRUE(reward()->buttonClaim->interactable);
        reward()->OnEventReward(false);
    }
};

TEST_F(Win, TheTwentiethWinOfAChapterFillsTheBarOpensTheGiftAndPaysSixtyGold) {
    Build();
    UseThemes(kFourThemes);
    PutPlayerOn(19);
    // This win is number 20 of the chapter, so the bar fills to its end and the gift follows. The
    // steps come at about 1.6 s for the result, 2.5 s for the gift and 3.4 s for the reward popup.
    gm->dataInGame.ProgressEarnReward = 19;
    const int gold = gm->dataInGame.gold;
    WinLevel(19);

    EXPECT_EQ(ChapterAlpha(), 0);
    EXPECT_FALSE(win()->normalWinObj->activeSelf());
    Advance(1.6f);  // the result step
    EXPECT_TRUE(win()->normalWinObj->activeSelf());
    EXPECT_EQ(win()->progressText->text(), "20/20");
    EXPECT_EQ(gm->dataInGame.lastLevel, 20);
    // The full count is saved with the result step. It goes back to 0 only when the gift opens,
    // which the next block checks.
    EXPECT_EQ(Stored().ProgressEarnReward, 20);
    EXPECT_EQ(CountQuest(AchievementsType::WIN_GAME), 1);
    EXPECT_TRUE(Level(19)->IsLevelCompleted(0));
    Advance(0.3f);
    EXPECT_FLOAT_EQ(ChapterAlpha(), 1);
    EXPECT_TRUE(win()->lightGoldObj->activeSelf());

    Advance(0.6f);  // the bar is full: the gift opens
    EXPECT_EQ(win()->progressText->text(), "COMPLETED!");
    EXPECT_FLOAT_EQ(win()->progressLevelSlider->fillAmount(), 1);
    EXPECT_TRUE(win()->earnGold);
    // The saved count is already reset before the reward popup appears, so the new chapter starts
    // from 0 even if the game ends at this point.
    EXPECT_EQ(Stored().ProgressEarnReward, 0);
    EXPECT_TRUE(win()->winGift->anim->IsPlaying(BoxGift::OPEN_BOX));
    EXPECT_FALSE(Open("reward"));

    Advance(0.9f);  // 0.9 s later the reward popup
    ASSERT_TRUE(Open("reward"));
    EXPECT_FALSE(reward()->earnTheme);
    // Prize kind 0 is gold. The booster test below uses kinds 1 and 3 for the magnifier and the
    // magic wand.
    EXPECT_EQ(reward()->rewardID, 0);
    EXPECT_EQ(reward()->reward, 60);
    EXPECT_EQ(reward()->icon->sprite, win()->chapterRewardIcon);
    EXPECT_FALSE(win()->lightGoldObj->activeSelf());
    Advance(0.6f);
    EXPECT_EQ(reward()->rewardInfor->text(), "+60");

    Claim();
    Advance(2.5f);  // three coins fly to the counter
    // The gold is checked after the flight, since the coins raise the counter as they land.
    EXPECT_EQ(gm->dataInGame.gold, gold + 60);
    // Then the theme bar counts the same win, and the next button comes.
    EXPECT_FLOAT_EQ(ThemeAlpha(), 1);
    EXPECT_EQ(win()->progressTextTheme->text(), "1/20");
    EXPECT_TRUE(NextButtonShown());
}

TEST_F(Win, AReplayShowsNoBarsCountsNoQuestAndLeavesThePlayerOnHisLevel) {
    Build();
    UseThemes(kFourThemes);
    // The level has to be completed before the popup opens; that is how the win is recognised as a
    // replay.
    MarkCompleted(2);
    PutPlayerOn(5);
    gm->dataInGame.ProgressEarnReward = 7;
    gm->dataInGame.ProgressEarnTheme = 3;
    WinLevel(2);
    // Remembers that the level was already complete before this win, and so keeps the bars and the
    // quest from counting it.
    EXPECT_TRUE(win()->isLevelComplete);
    Advance(1.7f);
    EXPECT_EQ(gm->dataInGame.lastLevel, 5);
    EXPECT_EQ(gm->dataInGame.lastLevelLanguage[0], 5);
    EXPECT_EQ(gm->dataInGame.ProgressEarnReward, 7);
    EXPECT_EQ(gm->dataInGame.ProgressEarnTheme, 3);
    EXPECT_EQ(CountQuest(AchievementsType::WIN_GAME), 0);
    // With no bars to wait for, the button comes right after the result step.
    EXPECT_TRUE(NextButtonShown());
    Advance(0.6f);
    // Level indices count from 0 and the label from 1, so index 5 reads "Level 6".
    EXPECT_EQ(win()->nextLevelText->text(), "Level 6");  // the level he is on
    Advance(2.0f);
    // By now a first win would have shown its bars, so zero here means they were left out and not
    // just late.
    EXPECT_EQ(ChapterAlpha(), 0);
    EXPECT_EQ(ThemeAlpha(), 0);
}

TEST_F(Win, OnlyTheWinOfTheCurrentLevelMovesThePlayerOn) {
    struct Case {
        const char* what;
        int lastLevel;
        int won;
        bool wonBefore;
        GameMode mode;
        int lastLevelAfter;
        int chapterWins;  // ProgressEarnReward after the win (4 before)
    };
    // Two rules that do not depend on each other. The player moves on when the level won is the
    // one he is on, even as a replay: 5 becomes 6 while the chapter count stays 4. The count rises
    // when the level was not won before, even if it is an earlier one: the player stays on 5 while
    // 4 becomes 5.
    const Case cases[] = {
        {"replay of an earlier level", 5, 2, true, GameMode::NORMAL, 5, 4},
        {"replay of the current level", 5, 5, true, GameMode::NORMAL, 6, 4},
        {"first win of the current level", 5, 5, false, GameMode::NORMAL, 6, 5},
        {"first win of an earlier level", 5, 3, false, GameMode::NORMAL, 5, 5},
        {"how to play from the settings", 5, 0, true, GameMode::TUTORIAL, 5, 4},
        {"the tutorial of a first start", 0, 0, false, GameMode::TUTORIAL, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case. The first TearDown matches the framework's SetUp, and the
        // scene of the last case is left for the framework's TearDown.
        TearDown();
        SetUp();
        Build();
        UseThemes(kFourThemes);
        if (c.wonBefore) MarkCompleted(c.won);
        PutPlayerOn(c.lastLevel);
        gm->dataInGame.ProgressEarnReward = 4;
        // Saved up front, so that the stored level can be compared even in the cases where the win
        // does not move the player.
        gm->SaveData(true);
        WinLevel(c.won, c.mode);
        Advance(4.0f);
        EXPECT_EQ(gm->dataInGame.lastLevel, c.lastLevelAfter);
        EXPECT_EQ(Stored().lastLevel, c.lastLevelAfter);
        EXPECT_EQ(gm->dataInGame.lastLevelLanguage[0], c.lastLevelAfter);
        EXPECT_EQ(gm->dataInGame.ProgressEarnReward, c.chapterWins);
        EXPECT_EQ(win()->nextLevelText->text(), "Level " + std::to_string(c.lastLevelAfter + 1));
    }
}

TEST_F(Win, AReplayBeyondTheLevelListLeavesThePlayerWhereHeIs) {
    Build();
    const int count = static_cast<int>(gm->GetAllLevel().size());
    MarkCompleted(2);
    // The index equals the number of levels, one past the last valid index, so the popup must not
    // look up a level there.
    PutPlayerOn(count);  // past the last level
    WinLevel(2);
    Advance(1.7f);
    EXPECT_EQ(gm->dataInGame.lastLevel, count);
    EXPECT_TRUE(NextButtonShown());
}

TEST_F(Win, AFirstWinWhileAnotherLanguageIsFurtherOnCountsNoChapterProgress) {
    Build();
    PutPlayerOn(5);
    // Language 1 is at level 12, ahead of the 6 reached here. Chapter and theme progress count
    // only for wins that go beyond the other languages, while the level and the quest still move
    // on.
    gm->dataInGame.lastLevelLanguage[1] = 12;
    gm->dataInGame.ProgressEarnReward = 4;
    WinLevel(5);
    Advance(3.0f);
    EXPECT_EQ(gm->dataInGame.lastLevel, 6);
    EXPECT_EQ(gm->dataInGame.ProgressEarnReward, 4);
    EXPECT_EQ(ChapterAlpha(), 0);
    EXPECT_EQ(ThemeAlpha(), 0);
    EXPECT_EQ(CountQuest(AchievementsType::WIN_GAME), 1);
    EXPECT_TRUE(NextButtonShown());
}

TEST_F(Win, TheThemeTargetIsTheThemesRequirementLessThePreviousOne) {
    struct Case {
        int themeIndexEarn;
        const char* text;
    };
    // Theme 1 needs 20 - 0 = 20 wins and theme 2 needs 45 - 20 = 25; the first win shows as 1 of
    // that target.
    for (Case c : {Case{1, "1/20"}, Case{2, "1/25"}}) {
        SCOPED_TRACE(c.themeIndexEarn);
        TearDown();
        SetUp();
        Build();
        UseThemes(kFourThemes);
        PutPlayerOn(3);
        gm->dataInGame.themeIndexEarn = c.themeIndexEarn;
        WinLevel(3);
        Advance(2.6f);
        EXPECT_EQ(win()->progressTextTheme->text(), c.text);
        EXPECT_EQ(win()->themeNameText->text(), kFourThemes[static_cast<size_t>(c.themeIndexEarn)].name);
        // The popup shows the small picture of the theme being earned, not its full background.
        EXPECT_EQ(win()->bkgNext->sprite, kFourThemes[static_cast<size_t>(c.themeIndexEarn)].theme);
        EXPECT_EQ(gm->dataInGame.ProgressEarnTheme, 1);
        Advance(1.2f);
        EXPECT_TRUE(NextButtonShown());
    }
}

TEST_F(Win, TheLastThemeIsNeverEarnedThroughWins) {
    Build();
    UseThemes(kFourThemes);
    PutPlayerOn(3);
    // The difference to the previous requirement would be 0 - 45 here, which is no target at all,
    // so the theme step is skipped and the count stays 0.
    gm->dataInGame.themeIndexEarn = 3;  // the last entry
    WinLevel(3);
    Advance(3.5f);
    EXPECT_EQ(ThemeAlpha(), 0);
    EXPECT_EQ(gm->dataInGame.ProgressEarnTheme, 0);
    EXPECT_TRUE(NextButtonShown());
}

TEST_F(Win, ReachingTheThemeTargetUnlocksItAndUsingItAppliesIt) {
    Build();
    UseThemes(kFourThemes);
    PutPlayerOn(3);
    gm->dataInGame.themeIndexEarn = 1;
    // One win short of the target of 20.
    gm->dataInGame.ProgressEarnTheme = 19;
    WinLevel(3);
    Advance(3.2f);  // chapter bar, theme bar to 20/20
    EXPECT_TRUE(win()->earnTheme);
    EXPECT_EQ(win()->progressTextTheme->text(), "COMPLETED!");
    EXPECT_EQ(store().GetInt(PersistentKeys::Theme(1)), 1);
    // The step to the next theme and the reset of the count are saved before the reward popup
    // opens, so the unlock does not depend on what the player does there.
    EXPECT_EQ(gm->dataInGame.themeIndexEarn, 2);
    EXPECT_EQ(gm->dataInGame.ProgressEarnTheme, 0);
    EXPECT_EQ(Stored().themeIndexEarn, 2);
    Advance(0.8f);
    ASSERT_TRUE(Open("reward"));
    EXPECT_TRUE(reward()->earnTheme);
    // The controller already points at theme 2, so the popup has to be handed the unlocked theme's
    // record and cannot look it up by that index.
    EXPECT_EQ(reward()->themeData.themeIndex, 1);
    Advance(0.6f);
    EXPECT_EQ(reward()->rewardInfor->text(), "New theme unlocked!");
    EXPECT_EQ(reward()->themeInfor->text(), "Theme 1");
    EXPECT_TRUE(reward()->themeObj->activeSelf());
    EXPECT_FALSE(reward()->icon->enabled());
    // The buttons take input only after the picture and the text have come in, a little over a
    // second after opening.
    EXPECT_FALSE(reward()->themeButtonsGroup->interactable);
    Advance(0.8f);
    EXPECT_TRUE(reward()->themeButtonsGroup->interactable);

    // True puts the new theme to use, false keeps the current one; both close the popup and let
    // the win sequence go on.
    reward()->OnEventChangeTheme(true);
    EXPECT_EQ(gm->dataInGame.currentTheme, 1);
    EXPECT_FALSE(Open("reward"));
    EXPECT_FALSE(NextButtonShown());
    Advance(0.5f);
    EXPECT_TRUE(NextButtonShown());
}

TEST_F(Win, TheNewThemeHeadlineIsInThePlayersLanguage) {
    Build();
    UseThemes(kFourThemes);
    for (auto [language, headline] :
         {std::pair{3, "Neues Thema freigeschaltet!"}, std::pair{0, "New theme unlocked!"}}) {
        // Set before the popup opens, so that the headline is looked up in the new language.
        gm->UpdateLanguage(language);
        ctx.popups->Show("reward", {true, gm->GetThemeDatas[1]});
        Advance(0.6f);
        EXPECT_EQ(reward()->rewardInfor->text(), headline) << language;
        // Closes the popup, so the second language gets a showing of its own.
        reward()->OnEventChangeTheme(false);
        Advance(0.5f);
    }
}

TEST_F(Win, AWinThatCompletesTheChapterAndTheThemeCountsForTheThemeOnce) {
    Build();
    UseThemes(kFourThemes);
    PutPlayerOn(19);
    // Both counters are one win short, so two reward popups follow each other: first the chapter's
    // gold, then the theme.
    gm->dataInGame.ProgressEarnReward = 19;
    gm->dataInGame.themeIndexEarn = 1;
    gm->dataInGame.ProgressEarnTheme = 19;
    WinLevel(19);
    Advance(3.4f);
    ASSERT_TRUE(Open("reward"));  // the gold
    Claim();
    Advance(2.0f);  // the theme bar: 20/20
    ASSERT_TRUE(Open("reward"));
    // Both prizes use the same popup, so this flag tells the theme's showing from the gold's.
    EXPECT_TRUE(reward()->earnTheme);
    Advance(1.5f);
    reward()->OnEventChangeTheme(false);  // keep the current theme
    EXPECT_EQ(gm->dataInGame.currentTheme, 0);
    Advance(3.0f);
    EXPECT_TRUE(NextButtonShown());
    // The sequence resumes after each reward popup. Had it run the theme step again, the count for
    // theme 2 would be 1 and not 0.
    EXPECT_EQ(gm->dataInGame.themeIndexEarn, 2) << "no second theme step for the same win";
    EXPECT_EQ(gm->dataInGame.ProgressEarnTheme, 0);
}

TEST_F(Win, ADailyWinShowsTheQuotationAndTheCalendarButtonAndCountsNoProgress) {
    Build();
    PutPlayerOn(4);
    gm->dataInGame.ProgressEarnReward = 4;
    // The first entry of the daily list, which has nothing to do with the player's level 4.
    WinLevel(0, GameMode::DAILY);
    std::shared_ptr<LevelData> daily = gm->GetAllLevelDaily()[0];
    // Just past the result step, while the quotation and the button are still at the start of
    // their growth.
    Advance(1.55f);
    EXPECT_TRUE(win()->dailyNormalObj->activeSelf());
    EXPECT_FALSE(win()->normalWinObj->activeSelf());
    EXPECT_EQ(win()->titleInfor->text(), daily->GetLevelName(1));
    EXPECT_EQ(win()->quoteInfor->text(), daily->GetQuoteFull());
    EXPECT_EQ(win()->authorInfor->text(), daily->GetAuthorQuote());
    EXPECT_FALSE(win()->quoteInfor->text().empty());
    Advance(0.1f);
    EXPECT_GT(win()->quoteRect->localScale().x, 0.2f) << "the quotation grows";
    EXPECT_EQ(win()->buttonNextDaily->localScale().x, 0) << "the button waits 0.6 s";
    Advance(0.7f);
    EXPECT_GT(win()->buttonNextDaily->localScale().x, 0.2f);
    EXPECT_EQ(CountQuest(AchievementsType::WIN_DAILY_GAME), 1);
    EXPECT_EQ(CountQuest(AchievementsType::WIN_GAME), 0);
    EXPECT_EQ(gm->dataInGame.lastLevel, 4);
    EXPECT_EQ(gm->dataInGame.ProgressEarnReward, 4);
    EXPECT_TRUE(daily->IsLevelCompleted(0));
    Advance(1.0f);
    // The calendar button takes the place of the next-level button after a daily win.
    EXPECT_FALSE(NextButtonShown());

    // Closes the popup, leaves the daily win flagged on the controller and goes to the calendar.
    win()->OnEventReturnCalendar();
    EXPECT_TRUE(gm->WinDaily);
    EXPECT_FALSE(Open("win"));
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "calendar");
}

TEST_F(Win, AnInterstitialShowsOnOddLevelsAndFromLevelThirtyOn) {
    struct Case {
        int lastLevel;
        int shows;
    };
    // The values are indices from 0. The even 4 and 28 show no ad and the odd 29 does; 30 is even
    // and shows one too, so from there on odd or even no longer matters.
    for (Case c : {Case{28, 0}, Case{29, 1}, Case{30, 1}, Case{31, 1}, Case{4, 0}}) {
        SCOPED_TRACE(c.lastLevel);
        TearDown();
        SetUp();
        Build();
        PutPlayerOn(c.lastLevel);
        // The newest ad is taken with back(), which must not be called on an empty list.
        ASSERT_FALSE(sdk->interstitials.empty());
        // With an ad ready, the level rule alone decides whether one is shown.
        sdk->interstitials.back()->loaded = true;
        WinLevel(c.lastLevel);
        int shows = 0;
        // Summed over all ad objects, so the result does not depend on which of them was shown.
        for (const auto& ad : sdk->interstitials) shows += ad->shows;
        EXPECT_EQ(shows, c.shows);
        // The sound waits for the ad to close.
        EXPECT_EQ(CountSound("complete_level"), 1 - c.shows);
        // Closes the ad where one was shown. In the other cases the sound has already played, and
        // the last check makes sure that it is not played twice.
        for (const auto& ad : sdk->interstitials)
            if (ad->shows) ad->OnAdClosed.Invoke();
        Tick(2);
        EXPECT_EQ(CountSound("complete_level"), 1);
    }
}

// The ad after a daily win is one the player did not ask for: an interstitial, promising no reward.
TEST_F(Win, ADailyWinShowsAnInterstitialAndPlaysItsSoundOnceTheAdCloses) {
    Build();
    // A rewarded video is ready as well, which shows that the interstitial is picked by kind and
    // not because nothing else was loaded.
    sdk->video.loaded = true;
    sdk->interstitials.back()->loaded = true;
    // Taken before the win, so the test keeps watching this ad even if another is added to the
    // list.
    auto shown = sdk->interstitials.back();
    WinLevel(0, GameMode::DAILY);
    EXPECT_EQ(sdk->video.shows, 0);
    EXPECT_EQ(shown->shows, 1);
    Tick(3);
    EXPECT_EQ(CountSound("complete_level"), 0) << "not under the ad";
    shown->OnAdClosed.Invoke();
    Tick(3);
    EXPECT_EQ(CountSound("complete_level"), 1);
}

TEST_F(Win, TheNextButtonPlaysThePlayersLevel) {
    Build();
    PutPlayerOn(3);
    WinLevel(3);
    Advance(4.0f);
    ASSERT_TRUE(NextButtonShown());
    // Winning index 3 moves the player to index 4, which is labelled "Level 5"; the level started
    // below has ID 4.
    EXPECT_EQ(win()->nextLevelText->text(), "Level 5");
    // The button first rests and then begins its effect to draw the eye, so this looks more than
    // eight seconds into the popup.
    Advance(4.5f);
    EXPECT_TRUE(win()->buttonAnimationNext->IsPlaying(WinPopup::BTN_PLAY_EFFECT));
    win()->OnEventNextLevel();
    EXPECT_FALSE(Open("win"));
    EXPECT_EQ(gm->GetGameMode(), GameMode::NORMAL);
    ASSERT_TRUE(gm->currentLevelData);
    EXPECT_EQ(gm->currentLevelData->ID, 4);
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "game");
    EXPECT_GE(tutorialEnds, 1) << "a showing ends the tutorial";
}

// ---- The reward popup on its own.

class Reward : public Win {};

TEST_F(Reward, ItsButtonsComeInOneAfterTheOther) {
    Build();
    gm->SetGameMode(GameMode::NORMAL);
    // The entries are the theme flag, the kind of prize, the amount and the icon. With a true
    // flag, the second entry is the theme's record instead.
    ctx.popups->Show("reward", {false, 0, 30, std::string("gold_reward_1.svg")});
    Tick();
    EXPECT_EQ(reward()->rewardInfor->text(), "");
    EXPECT_FLOAT_EQ(reward()->icon->rectTransform()->localScale().x, 0);
    // The group and the claim button are switched separately. The group opens at about 1.25 s and
    // makes doubling usable, while the plain claim stays hidden until about 3.85 s.
    EXPECT_FALSE(reward()->rewardButtonsGroup->interactable);
    for (engine::GameObject* b : gm->buttonsHeader) EXPECT_FALSE(b->activeSelf()) << "the header hides";
    Advance(0.55f);
    EXPECT_EQ(reward()->rewardInfor->text(), "+30");
    EXPECT_TRUE(reward()->effect_reward->gameObject()->activeSelf());
    Advance(0.7f);  // 1.25 s
    EXPECT_TRUE(reward()->rewardButtonsGroup->interactable);
    EXPECT_FALSE(reward()->buttonClaim->interactable);
    EXPECT_EQ(reward()->buttonClaim->alpha, 0);
    Advance(2.6f);  // 3.85 s
    EXPECT_TRUE(reward()->buttonClaim->interactable);
    EXPECT_FLOAT_EQ(reward()->buttonClaim->alpha, 1);
    EXPECT_FLOAT_EQ(reward()->icon->rectTransform()->localScale().x, 1);
}

TEST_F(Reward, AFifthEntryIsWhereTheCoinsStart) {
    Build();
    gm->SetGameMode(GameMode::NORMAL);
    engine::GameObject* from = engine::GameObject::Create("ClaimButton", ctx.canvas);
    // Placed away from the centre, so a start at a default position would not pass by chance.
    from->rectTransform()->SetAnchoredPosition({-300, -500});
    ctx.popups->Show("reward", {false, 0, 30, std::string("coin.svg"), from->rectTransform()});
    Advance(3.9f);
    reward()->OnEventReward(false);
    Tick();
    EffectManager* effects = EffectManager::Instance();
    ASSERT_FALSE(effects->goldMoveEffects.empty());
    // The first coin's starting point, compared with the position of the object handed over.
    const engine::Vector2 start = effects->goldMoveEffects[0]->p0;
    EXPECT_NEAR(start.x, from->rectTransform()->position().x, 1e-3f);
    EXPECT_NEAR(start.y, from->rectTransform()->position().y, 1e-3f);
}

TEST_F(Reward, DoublingPaysTwiceOnlyWhenTheVideoIsWatchedElseOnce) {
    Build();
    gm->SetGameMode(GameMode::NORMAL);
    const int gold = gm->dataInGame.gold;
    ctx.popups->Show("reward", {false, 0, 30, std::string("coin.svg")});
    Advance(1.5f);
    // Whether a video is ready is decided at the press of the button, so it can be set after the
    // popup has opened.
    sdk->video.loaded = true;
    reward()->OnEventReward(true);
    EXPECT_FALSE(Open("reward"));
    EXPECT_EQ(sdk->video.shows, 1);
    Advance(2.0f);
    EXPECT_EQ(gm->dataInGame.gold, gold) << "nothing before the video's reward";
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    // The reward comes before the close, and the coins can fly only after it: the 30 are then paid
    // twice, 60 in all.
    sdk->video.OnAdClosed.Invoke();  // the game stands still until the video closes
    Advance(2.5f);
    EXPECT_EQ(gm->dataInGame.gold, gold + 60);

    // Without a video ready, a doubled prize pays as the plain claim does.
    ctx.popups->Show("reward", {false, 0, 30, std::string("coin.svg")});
    Advance(1.5f);
    sdk->video.loaded = false;
    reward()->OnEventReward(true);
    Advance(2.5f);
    // The 60 from before plus a single 30, since no second share is earned without a video.
    EXPECT_EQ(gm->dataInGame.gold, gold + 90);
}

TEST_F(Reward, AnOwnedPrizeIsPaidOnceHoweverThePopupClosesAndAVideoAddsTheSecondShare) {
    enum class Close { Claim, DoubleWatched, DoubleNoVideo, Closed };
    struct Case {
        const char* what;
        Close close;
        int paid;  // gold in the end, of a 30-gold prize
    };
    const Case cases[] = {
        {"claimed", Close::Claim, 30},
        {"doubled, the video watched", Close::DoubleWatched, 60},
        {"doubled, no video ready", Close::DoubleNoVideo, 30},
        {"closed without a button", Close::Closed, 30},
    };
    Build();
    gm->SetGameMode(GameMode::NONE);  // as the gift wheel opens it, over the menu
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int gold = gm->dataInGame.gold;
        // Counts how often the owner is told that the prize is paid. It lives for one round of the
        // loop, so the popup must not call back after that round.
        int paidCalls = 0;
        // The fifth entry can be a starting point for the coins, as above, or the owner's callback
        // as here; its type tells which.
        ctx.popups->Show("reward",
                         {false, 0, 30, std::string("coin.svg"), OwnedPrize{[&paidCalls] { ++paidCalls; }}});
        Advance(3.9f);
        sdk->video.loaded = c.close == Close::DoubleWatched;
        switch (c.close) {
            case Close::Claim: reward()->OnEventReward(false); break;
            case Close::DoubleWatched:
            case Close::DoubleNoVideo: reward()->OnEventReward(true); break;
            // Closes the popup from outside, without either button; the prize must not be lost
            // that way.
            case Close::Closed: reward()->Hide(true); break;
        }
        EXPECT_FALSE(Open("reward"));
        // The owner is told as the popup closes, before any coin has landed and before the video
        // has ended.
        EXPECT_EQ(paidCalls, 1);
        if (c.close == Close::DoubleWatched) {
            // The game stands still under the video: the prize's coins land once it has closed.
            sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
            sdk->video.OnAdClosed.Invoke();
        } else {
            Advance(2.5f);
            // A single share at this point. The wait that follows would bring a wrongly added
            // second one to light.
            EXPECT_EQ(gm->dataInGame.gold, gold + 30) << "the prize itself, at once";
        }
        Advance(2.5f);
        EXPECT_EQ(gm->dataInGame.gold, gold + c.paid);
        // The second share after a video is extra and does not report to the owner again.
        EXPECT_EQ(paidCalls, 1);
    }
}

TEST_F(Reward, ABoosterPrizeGrantsTheAmountShown) {
    Build();
    gm->SetGameMode(GameMode::NONE);
    const int magnifiers = gm->dataInGame.boosterMagnifier;
    const int wands = gm->dataInGame.boosterMagicWand;
    // Kind 1 is the magnifier and kind 3 the magic wand; the third entry is how many are given.
    ctx.popups->Show("reward", {false, 1, 2, std::string("magnifier.svg")});
    Advance(3.9f);
    reward()->OnEventReward(false);
    // Boosters are added at once on a claim, with no flight to wait for as there is with coins.
    EXPECT_EQ(gm->dataInGame.boosterMagnifier, magnifiers + 2);
    ctx.popups->Show("reward", {false, 3, 1, std::string("magic_wand.svg")});
    Advance(1.5f);
    sdk->video.loaded = true;
    reward()->OnEventReward(true);
    sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    Tick(3);
    // One wand doubled by the video gives two.
    EXPECT_EQ(gm->dataInGame.boosterMagicWand, wands + 2);
}

TEST_F(Reward, ClosingHandsBackByGameMode) {
    Build();
    int rewards = 0, calendarReturns = 0;
    gm->EarnWinReward.AddListener([&] { ++rewards; });
    gm->CompleteAllLevelInMonth.AddListener([&] { ++calendarReturns; });
    const Popup::Data prize = {false, 0, 10, std::string("coin.svg")};

    // After a normal level the popup raises the event the win sequence waits for and stays on the
    // game screen.
    gm->SetGameMode(GameMode::NORMAL);
    ctx.screens->Show("game");
    ctx.popups->Show("reward", prize);
    Advance(3.9f);
    reward()->OnEventReward(false);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "game");

    // After a daily prize it goes back to the calendar, raises the calendar's event and sets the
    // mode to normal, so the next case has to set its own mode again.
    gm->SetGameMode(GameMode::DAILY);
    ctx.popups->Show("reward", prize);
    Advance(3.9f);
    reward()->OnEventReward(false);
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "calendar");
    EXPECT_EQ(calendarReturns, 1);
    EXPECT_EQ(gm->GetGameMode(), GameMode::NORMAL);
    EXPECT_TRUE(gm->buttonsHeader[0]->activeSelf());
    EXPECT_TRUE(gm->buttonsHeader[2]->activeSelf());

    gm->SetGameMode(GameMode::NONE);  // the daily gift on the menu
    ctx.popups->Show("reward", prize);
    Advance(3.9f);
    engine::LogCapture log;
    reward()->OnEventReward(false);
    EXPECT_TRUE(log.Contains("Show Quest Tips"));
    EXPECT_TRUE(gm->buttonsHeader[1]->activeSelf());
    EXPECT_TRUE(gm->buttonsHeader[2]->activeSelf());
    EXPECT_FALSE(gm->buttonsHeader[0]->activeSelf());
    // Still 1 from the normal case: neither the daily nor the menu closing raises this event.
    EXPECT_EQ(rewards, 1);
}

TEST_F(Reward, BadInputIsLoggedAndThePopupClosesAgain) {
    Build();
    engine::LogCapture log;
    // The first entry should be the theme flag; text in its place has to be caught and logged, and
    // the popup must not stay open with nothing to claim.
    ctx.popups->Show("reward", {std::string("oops")});
    Advance(0.2f);
    EXPECT_TRUE(log.ContainsSubstring("[RewardPopup]"));
    EXPECT_FALSE(Open("reward"));
    // The types are right here, but the amount and the icon are missing, so the length of the data
    // matters too.
    ctx.popups->Show("reward", {false, 0});
    Advance(0.2f);
    EXPECT_FALSE(Open("reward"));
}

}  // namespace
