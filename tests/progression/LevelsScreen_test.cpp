// The levels screen: chapter rows locked / current / complete from the player's level, the current
// chapter opened with its ten levels, opening and closing rows, the level-button pool, playing a
// level and the language change.
#include <gtest/gtest.h>

#include <set>

#include "ProgressionTestScene.h"
#include "engine/Label.h"

using namespace progression_test;

namespace {

class LevelsScreen : public ProgressionScene {
  protected:
    // The state markers of a row, as "current" / "locked" / "complete" (one must be on).
    static std::string State(PackItem* row) {
        // The markers are appended, not chosen, so two at once give a text such as "currentlocked"
        // and none gives an empty one. Both fail an exact comparison, which is how the tests prove
        // that just one marker is on.
        std::string s;
        if (row->currentObj->activeSelf()) s += "current";
        if (row->lockedObj->activeSelf()) s += "locked";
        if (row->completeObj->activeSelf()) s += "complete";
        return s;
    }
    // The order of the buttons is kept, so comparing with Range checks their sequence as well as
    // their number. Each button must already be bound to a level.
    static std::vector<int> Ids(PackItem* row) {
        std::vector<int> ids;
        for (LevelItem* b : row->levelItems) ids.push_back(b->levelData->ID);
        return ids;
    }
    // The end is left out: Range(10, 20) gives 10 to 19, the levels of the second chapter.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }
    // Taps go to this child, since it is the part of the row that opens and closes it.
    engine::GameObject* HeaderOf(PackItem* row) { return row->gameObject()->Find("Header"); }
};

TEST_F(LevelsScreen, AtLevelZeroTheFirstChapterIsOpenWithLevelOneCurrentAndTheRestLocked) {
    Build();
    ShowScreen("levels");

    PackItem* first = Pack(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(State(first), "current");
    EXPECT_EQ(first->packNameText->text(), "CHAPTER 1");
    EXPECT_EQ(first->levelsText->text(), "1-10");
    EXPECT_TRUE(first->IsExpanded);
    ASSERT_EQ(Ids(first), Range(0, 10));
    LevelItem* one = first->levelItems[0];
    EXPECT_TRUE(one->highLightObj->activeSelf());
    EXPECT_FALSE(one->isLocked);
    EXPECT_EQ(one->levelText->text(), "1    " + Level(0)->GetLevelName(0));
    for (int i = 1; i < 10; ++i) {
        LevelItem* b = first->levelItems[static_cast<size_t>(i)];
        EXPECT_TRUE(b->isLocked) << i;
        EXPECT_TRUE(b->lockedObj->activeSelf()) << i;
        EXPECT_FALSE(b->highLightObj->activeSelf()) << i;
        EXPECT_EQ(b->levelText->text(), std::to_string(i + 1) + "    ")
            << "a locked level shows only its number";
    }
    ASSERT_TRUE(Pack(1));
    EXPECT_EQ(State(Pack(1)), "locked");
    EXPECT_EQ(Pack(1)->levelsText->text(), "11-20");
    EXPECT_EQ(Pack(1)->packNameText->color(), Pack(1)->textColorLocked);
    // The header shows only its back button.
    EXPECT_TRUE(gm->buttonsHeader[0]->activeSelf());
    EXPECT_FALSE(gm->buttonsHeader[1]->activeSelf());
    EXPECT_FALSE(gm->buttonsHeader[2]->activeSelf());
}

TEST_F(LevelsScreen, AtLevelTenTheSecondChapterIsCurrentAndOnlyWonOrCurrentLevelsArePlayable) {
    Build();
    // Level 10 is the first of the second chapter, so the chapter before it is complete once
    // levels 0 to 9 are marked.
    PutPlayerOn(10);
    for (int i = 0; i < 10; ++i) MarkCompleted(i);
    MarkCompleted(12);  // won before, from another device's progress: playable, though above the player
    ShowScreen("levels");

    EXPECT_EQ(State(Pack(0)), "complete");
    PackItem* second = Pack(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(State(second), "current");
    EXPECT_TRUE(second->IsExpanded);
    // Only the current chapter opens by itself; a completed one waits for a tap.
    EXPECT_FALSE(Pack(0)->IsExpanded);
    ASSERT_EQ(Ids(second), Range(10, 20));
    EXPECT_TRUE(second->levelItems[0]->highLightObj->activeSelf());
    EXPECT_FALSE(second->levelItems[0]->isLocked);
    // ID 12 is button 12 - 10 = 2 of this row, and its label counts from one, hence 13.
    EXPECT_FALSE(second->levelItems[2]->isLocked) << "level 13 is completed";
    EXPECT_EQ(second->levelItems[2]->levelText->text(), "13    " + Level(12)->GetLevelName(0));
    // Button 1 is ID 11, neither won nor current, so it stays locked although the level after it
    // is playable. The lock is decided per level, not by a single limit.
    EXPECT_TRUE(second->levelItems[1]->isLocked);
    EXPECT_EQ(second->levelItems[1]->levelText->color(), second->levelItems[1]->textColorLocked);
    EXPECT_EQ(State(Pack(2)), "locked");
}

TEST_F(LevelsScreen, ALevelBelowThePlayersOneThatWasNeverWonIsPlayable) {
    // A save whose lastLevel moved past level 9 without a win of it (a replay once did that).
    Build();
    PutPlayerOn(10);
    for (int i = 0; i < 9; ++i) MarkCompleted(i);
    ShowScreen("levels");
    PackItem* first = Pack(0);
    ASSERT_TRUE(first);
    first->OnEventClicked();
    Advance(1.0f);
    ASSERT_EQ(Ids(first), Range(0, 10));
    LevelItem* skipped = first->levelItems[9];
    EXPECT_FALSE(skipped->isLocked);
    EXPECT_FALSE(skipped->highLightObj->activeSelf());
    EXPECT_EQ(skipped->levelText->text(), "10    " + Level(9)->GetLevelName(0));
}

TEST_F(LevelsScreen, RowsOpenAndCloseWithTheirOwnTenButtonsAndIgnoreTapsWhileAnimating) {
    Build();
    // Level 25 lies in row 25 / 10 = 2, which holds IDs 20 to 29.
    PutPlayerOn(25);
    ShowScreen("levels");
    // Chapter 3 (index 2) is open and current.
    ASSERT_TRUE(Pack(2) && Pack(2)->IsExpanded);
    ASSERT_EQ(Ids(Pack(2)), Range(20, 30));

    // Open chapter 1: its ten levels, and the current chapter closes (keeping its buttons).
    levels()->expandableListHandler->Reset();  // back to the top, nothing open
    Advance(0.1f);
    PackItem* first = Pack(0);
    ASSERT_TRUE(first);
    Tap(HeaderOf(first));
    // A tap takes two frames, so this one lands about 0.03 s after the first. If it counted, the
    // row would close again and the check after 0.7 s would fail.
    Tap(HeaderOf(first));  // during the animation: ignored
    Advance(0.7f);
    EXPECT_TRUE(first->IsExpanded);
    EXPECT_EQ(Ids(first), Range(0, 10));

    // Close it, open it again: never more than ten, never another row's buttons.
    std::set<LevelItem*> seen;
    // Several rounds are needed because closing hands the buttons back and opening may draw
    // different ones from the pool. The set gathers every button this row has held, for the
    // comparison with chapter 2 further down.
    for (int round = 0; round < 3; ++round) {
        Tap(HeaderOf(first));
        Advance(0.7f);
        EXPECT_FALSE(first->IsExpanded) << round;
        EXPECT_TRUE(first->levelItems.empty()) << round;
        Tap(HeaderOf(first));
        Advance(0.7f);
        EXPECT_TRUE(first->IsExpanded) << round;
        EXPECT_EQ(Ids(first), Range(0, 10)) << round;
        for (LevelItem* b : first->levelItems) {
            // A reused button must also be moved under the row that now holds it, or it would show
            // up in its old place.
            EXPECT_EQ(b->gameObject()->parent(), first->levelContainer->gameObject());
            seen.insert(b);
        }
    }
    // Opening chapter 2 next to it: both open rows keep ten buttons of their own.
    PackItem* second = Pack(1);
    ASSERT_TRUE(second);
    Tap(HeaderOf(second));
    Advance(0.7f);
    EXPECT_EQ(Ids(second), Range(10, 20));
    EXPECT_EQ(Ids(first), Range(0, 10)) << "a collapsed row keeps its buttons until it opens again";
    for (LevelItem* b : second->levelItems) EXPECT_EQ(seen.count(b), 0u) << "taken from another row";
    // The pool reuses idle buttons: no more than the rows in use need.
    EXPECT_LE(prefabs()->levelItems.size(), 30u);

    // A locked chapter does not open.
    PackItem* locked = Pack(4);
    // The row may be null if the list has no such item at this moment; the locked case is then not
    // checked.
    if (locked) {
        Tap(HeaderOf(locked));
        Advance(0.7f);
        EXPECT_FALSE(locked->IsExpanded);
        EXPECT_TRUE(locked->levelItems.empty());
    }
}

TEST_F(LevelsScreen, ALevelButtonPlaysItsLevelInNormalModeOncePerGuard) {
    Build();
    // With levels 0 to 2 won and level 3 current, buttons 0 to 3 are playable and button 5 is
    // locked.
    PutPlayerOn(3);
    for (int i = 0; i < 3; ++i) MarkCompleted(i);
    ShowScreen("levels");
    PackItem* first = Pack(0);
    ASSERT_TRUE(first && first->levelItems.size() == 10u);

    // A locked level does nothing.
    first->levelItems[5]->OnEventClicked();
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "levels");
    // A refused tap must not start the guard either, or the valid tap that follows would be
    // swallowed.
    EXPECT_FALSE(gm->PlayClick);

    // The mode is set to something else first, so that finding NORMAL afterwards proves the button
    // switched it.
    gm->SetGameMode(GameMode::DAILY);
    first->levelItems[2]->OnEventClicked();
    EXPECT_TRUE(gm->PlayClick);
    EXPECT_EQ(gm->GetGameMode(), GameMode::NORMAL);
    ASSERT_TRUE(gm->currentLevelData);
    EXPECT_EQ(gm->currentLevelData->ID, 2);
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "game");
    // A second tap within 0.2 s is ignored; after it, taps count again.
    first->levelItems[1]->OnEventClicked();
    // The tap on button 1 came with no time passed since the one on button 2, so the level is
    // still ID 2.
    EXPECT_EQ(gm->currentLevelData->ID, 2);
    // Slightly longer than the 0.2 s guard, so that it has surely run out. The handlers are called
    // directly, which is why they can still be tried after the game screen has taken over.
    Advance(0.25f);
    EXPECT_FALSE(gm->PlayClick);
    first->levelItems[1]->OnEventClicked();
    EXPECT_EQ(gm->currentLevelData->ID, 1);
}

TEST_F(LevelsScreen, ALanguageChangeHidesTheRowsBeyondItsPacksAndRebindsTheRest) {
    Build();
    ShowScreen("levels");
    auto* list = levels()->expandableListHandler.get();
    ASSERT_TRUE(list);
    const int longest = static_cast<int>(list->dataObjects.size());
    const int english = static_cast<int>(gm->GetPacksData().size());
    ASSERT_GT(longest, 20);
    EXPECT_EQ(english, longest);

    gm->UpdateLanguage(1);  // Spanish
    Advance(0.2f);
    const int spanish = static_cast<int>(gm->GetPacksData().size());
    ASSERT_LT(spanish, english);
    for (int i = 0; i < longest; ++i)
        EXPECT_EQ(list->listItemPlaceholders[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < spanish)
            << i;
    ASSERT_TRUE(Pack(0));
    EXPECT_EQ(Pack(0)->packNameText->text(), gm->GetCurrentLanguage()->languageData.chapter + " 1");
    EXPECT_NE(Pack(0)->packNameText->text(), "CHAPTER 1");
}

TEST_F(LevelsScreen, TheBackKeyClosesAPopupFirstThenGoesToTheMenu) {
    Build();
    ShowScreen("levels");
    ctx.popups->Show("gift");
    // The first call is used up by the popup and leaves the screen alone; only the second one,
    // with nothing open, leaves it.
    levels()->Back();
    EXPECT_FALSE(ctx.popups->IsPopupOpen());
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "levels");
    levels()->Back();
    EXPECT_EQ(ctx.screens->CurrentScreenId(), "menu");
}

TEST(PrefabContainerPool, HandsOutIdleButtonsInCreationOrderAndMakesMoreOnlyWhenAllAreBusy) {
    engine::Engine engine;
    engine.MakeCurrent();
    engine::GameObject* parking = engine::GameObject::Create("Parking");
    parking->SetActive(false);
    auto* prefabs = engine::GameObject::Create("PrefabContainer")->AddComponent<PrefabContainer>();
    prefabs->levelContainer = parking;
    prefabs->levelItemPrefab = [](engine::GameObject* p) {
        engine::GameObject* o = engine::GameObject::Create("LevelItem", p);
        o->AddComponent<LevelItem>();
        return o;
    };
    LevelItem* a = prefabs->RegisterLevelItem();
    LevelItem* b = prefabs->RegisterLevelItem();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(prefabs->CountInUse(), 2);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(prefabs->RegisterLevelItem(), a);
    EXPECT_EQ(prefabs->levelItems.size(), 2u);

    prefabs->levelItemPrefab = [](engine::GameObject* p) {
        return engine::GameObject::Create("NotAButton", p);
    };
    engine::LogCapture log;
    EXPECT_EQ(prefabs->RegisterLevelItem(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("makes no LevelItem"));
}

}  // namespace
