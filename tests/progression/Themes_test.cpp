// Themes: the rows (free, locked with the requirement, unlocked, current, coming soon, the progress
// towards the theme being earned), taps on them, applying a theme everywhere at once, test mode, the
// controller's theme operations and the theme list file.
#include <gtest/gtest.h>

#include <set>

#include "ProgressionTestScene.h"
#include "data/PersistentKeys.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "progression/AdjustGridLayoutCellSize.h"
#include "progression/ThemeList.h"

using namespace progression_test;

namespace {

// Fixture for the theme rows and the controller's theme operations. Saved keys and progress are
// set before the screen is shown; the tests then look up rows with ThemeRow, which are checked for
// null because the list binds a row when it is in view.
class Themes : public ProgressionScene {
  protected:
    // The scene with this theme list in place of the shipped one.
    void BuildWith(const std::vector<ThemeData>& list) {
        // The scene comes first, since the list is exchanged in the controller and screen that
        // Build creates.
        Build();
        UseThemes(list);
    }
};

TEST_F(Themes, TheShippedListHasEightThemesAndAComingSoonEntryEachWithItsOwnPicture) {
    Build();
    const std::vector<ThemeData>& list = gm->GetThemeDatas;
    // A lower bound: a longer list passes as long as it keeps the rules below.
    ASSERT_GE(list.size(), 9u);
    EXPECT_EQ(list.front().levelRequestUnlockTheme, 0);
    EXPECT_TRUE(list.back().themeComingSoon);
    std::set<std::string> pictures, backgrounds;
    for (size_t i = 0; i < list.size(); ++i) {
        // A theme's index has to equal its position, because saved keys, the current theme and the
        // theme being earned all refer to themes by that number.
        EXPECT_EQ(list[i].themeIndex, static_cast<int>(i));
        // The first entry has no predecessor and the last is the coming-soon one, so the rise is
        // checked between them. It must be strict: a theme's target is its requirement less the
        // previous one, and two equal requirements would give a target of 0 wins.
        if (i > 0 && i + 1 < list.size())
            EXPECT_GT(list[i].levelRequestUnlockTheme, list[i - 1].levelRequestUnlockTheme);
        pictures.insert(list[i].theme);
        backgrounds.insert(themes()->backGrounds[i]);
        EXPECT_TRUE(engine().resources.Exists("sprites/" + themes()->backGrounds[i]))
            << themes()->backGrounds[i];
        EXPECT_TRUE(engine().resources.Exists("sprites/" + list[i].theme)) << list[i].theme;
    }
    // A set drops duplicates, so equal sizes prove that no two themes share a picture.
    EXPECT_EQ(pictures.size(), list.size());
    EXPECT_EQ(backgrounds.size(), list.size());
    // The saved theme is on the background at start.
    ASSERT_EQ(themes()->themesImageGame.size(), 1u);
    EXPECT_EQ(themes()->themesImageGame[0]->sprite, themes()->backGrounds[0]);
}

TEST_F(Themes, RowsShowFreeLockedUnlockedAndCurrentThemesAndTheProgressOfTheOneBeingEarned) {
    // The arguments are position, required level and the coming-soon flag. With the saved key and
    // progress below, the five rows are in turn free and current, unlocked, being earned, locked
    // for later, and coming soon.
    BuildWith({TestTheme(0, 0), TestTheme(1, 20), TestTheme(2, 45), TestTheme(3, 70), TestTheme(4, 0, true)});
    store().SetInt(PersistentKeys::Theme(1), 1);
    gm->dataInGame.themeIndexEarn = 2;
    gm->dataInGame.ProgressEarnTheme = 5;
    ShowScreen("themes");

    ThemeItem* free = ThemeRow(0);
    ASSERT_TRUE(free);
    // A requirement of 0 makes a theme free by itself; the next check shows that nothing is
    // written to the store for it.
    EXPECT_FALSE(free->isLocked) << "no key needed";
    EXPECT_FALSE(store().HasKey(PersistentKeys::Theme(0)));
    EXPECT_EQ(free->levelRequestText->text(), "");
    EXPECT_TRUE(free->highLightObj->activeSelf());
    EXPECT_TRUE(free->bkg->enabled());
    EXPECT_TRUE(free->themeNameUnLockObj->activeSelf());
    EXPECT_EQ(free->themeNameText->text(), "Theme 0");

    ThemeItem* unlocked = ThemeRow(1);
    ASSERT_TRUE(unlocked);
    EXPECT_FALSE(unlocked->isLocked);
    EXPECT_FALSE(unlocked->highLightObj->activeSelf());
    EXPECT_FALSE(unlocked->lockedObj->activeSelf());

    ThemeItem* earning = ThemeRow(2);
    ASSERT_TRUE(earning);
    EXPECT_TRUE(earning->isLocked);
    EXPECT_TRUE(earning->lockedObj->activeSelf());
    EXPECT_FALSE(earning->bkg->enabled()) << "a locked theme hides its picture";
    EXPECT_TRUE(earning->themeNameLockedObj->activeSelf());
    EXPECT_FALSE(earning->themeNameUnLockObj->activeSelf());
    EXPECT_EQ(earning->levelRequestText->text(), "Complete Level 45");
    EXPECT_TRUE(earning->progressThemeObj->activeSelf());
    // The bar measures wins since the previous theme's requirement: 45 - 20 = 25 are needed and 5
    // are done, so it is filled to 0.2.
    EXPECT_FLOAT_EQ(earning->progressTheme->fillAmount(), 5.0f / 25.0f);
    // The fill takes the colour of the theme in use, not of the theme the row stands for.
    EXPECT_EQ(earning->progressTheme->color(), gm->GetCurrentThemeData()->colorButton);
    // Row 3 is locked as well, but it is not the one being earned, so it shows no progress.
    for (int i : {0, 1, 3}) {
        ASSERT_TRUE(ThemeRow(i));
        EXPECT_FALSE(ThemeRow(i)->progressThemeObj->activeSelf()) << i;
    }

    // Coming soon: neither name block. (Five rows fill the view: it may need a scroll to be bound.)
    themes()->expandableListHandler->listScrollRect->SetVerticalNormalizedPosition(0);
    // The row is looked up after a frame has passed, so that the list can bind the rows at the new
    // scroll position.
    Tick();
    ThemeItem* soon = ThemeRow(4);
    ASSERT_TRUE(soon);
    EXPECT_FALSE(soon->themeNameLockedObj->activeSelf());
    EXPECT_FALSE(soon->themeNameUnLockObj->activeSelf());
}

TEST_F(Themes, TappingAnotherUnlockedThemeAppliesItEverywhereAndSaves) {
    // Theme 1 is unlocked by its key below, theme 2 is both locked and being earned, and theme 0
    // is the one in use at start.
    BuildWith({TestTheme(0, 0), TestTheme(1, 20), TestTheme(2, 45), TestTheme(3, 0, true)});
    store().SetInt(PersistentKeys::Theme(1), 1);
    gm->dataInGame.themeIndexEarn = 2;
    ShowScreen("themes");
    ThemeItem* current = ThemeRow(0);
    ThemeItem* other = ThemeRow(1);
    ThemeItem* locked = ThemeRow(2);
    ASSERT_TRUE(current && other && locked);
    // A copy of the pointers taken before the taps, so the images checked afterwards are the same
    // ones.
    std::vector<engine::Image*> tinted = themes()->imagesChangeColorTheme;
    ASSERT_FALSE(tinted.empty());

    // The current theme: nothing.
    Tap(current->gameObject());
    EXPECT_EQ(gm->dataInGame.currentTheme, 0);

    // A locked theme pulses its requirement note and changes nothing else.
    Tap(locked->gameObject());
    Advance(0.15f);
    // Caught in the middle of the pulse; 0.75 s after the tap the note must be back at exactly its
    // normal size.
    EXPECT_GT(locked->levelRequestContainer->localScale().x, 1.05f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(locked->levelRequestContainer->localScale().x, 1.0f);
    EXPECT_EQ(gm->dataInGame.currentTheme, 0);
    EXPECT_TRUE(current->highLightObj->activeSelf());

    EXPECT_FALSE(other->isLocked);
    Tap(other->gameObject());
    // The tap takes effect at once: the row marks, the background and the tints below are checked
    // without letting a frame pass here.
    EXPECT_EQ(gm->dataInGame.currentTheme, 1);
    EXPECT_TRUE(other->highLightObj->activeSelf());
    EXPECT_FALSE(current->highLightObj->activeSelf());
    // The selection shows by a check as well as by the frame's colour.
    ASSERT_TRUE(other->selectedMark && current->selectedMark);
    EXPECT_TRUE(other->selectedMark->activeSelf());
    EXPECT_FALSE(current->selectedMark->activeSelf());
    EXPECT_EQ(themes()->themesImageGame[0]->sprite, themes()->backGrounds[1]);
    for (engine::Image* image : tinted) {
        EXPECT_EQ(image->color().r, TestTheme(1, 20).colorButton.r);
        EXPECT_EQ(image->color().g, TestTheme(1, 20).colorButton.g);
    }
    // This row stays bound through the change, so its fill has to be recoloured in place.
    EXPECT_EQ(locked->progressTheme->color(), TestTheme(1, 20).colorButton)
        << "the fills of rows in view follow";
    DataInGame saved;
    std::string error;
    // Read back from the store, which proves that the choice was saved and not just changed in
    // memory.
    ASSERT_TRUE(DataInGame::FromJsonText(store().GetString("Data"), saved, error)) << error;
    EXPECT_EQ(saved.currentTheme, 1);
}

TEST_F(Themes, TheComingSoonEntryIgnoresTaps) {
    // The second theme has requirement 0, which would make it free like the first; the coming-soon
    // flag has to win over that.
    BuildWith({TestTheme(0, 0), TestTheme(1, 0, true)});
    ShowScreen("themes");
    ThemeItem* soon = ThemeRow(1);
    ASSERT_TRUE(soon);
    Tap(soon->gameObject());
    EXPECT_EQ(gm->dataInGame.currentTheme, 0);
    EXPECT_FALSE(soon->highLightObj->activeSelf());
}

TEST_F(Themes, TestModeShortensTheRequirementsOfEveryThemeButTheFirstAndTheLast) {
    // The flag goes in through the callback, because the requirements are already shortened when
    // Build returns.
    Build([](GameManager& g) { g.testMode = true; });
    // The shipped list: themes 1 .. count-2 need 4, 7, 10, ...
    const std::vector<ThemeData>& list = gm->GetThemeDatas;
    // With five entries or more, the last one is not among the positions 0 to 3 checked by number.
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0].levelRequestUnlockTheme, 0);
    // The short requirement is three levels per position plus one: position 1 gives 4, position 2
    // gives 7, position 3 gives 10.
    EXPECT_EQ(list[1].levelRequestUnlockTheme, 4);
    EXPECT_EQ(list[2].levelRequestUnlockTheme, 7);
    EXPECT_EQ(list[3].levelRequestUnlockTheme, 10);
    EXPECT_EQ(list.back().levelRequestUnlockTheme, 0) << "the coming-soon entry keeps its own";
    // The screen has its own list of records, which must agree with the controller's.
    EXPECT_EQ(themes()->themesUnlockByLevel[3].levelRequestUnlockTheme, 10);
    EXPECT_EQ(ThemeScreenObj::TestModeRequirement(1), 4);
    EXPECT_EQ(ThemeScreenObj::TestModeRequirement(3), 10);
}

TEST_F(Themes, TheControllerCountsTargetsUnlocksThemesAndRaisesItsEvents) {
    BuildWith({TestTheme(0, 0), TestTheme(1, 20), TestTheme(2, 45), TestTheme(3, 0, true)});
    // The target is the theme's requirement less that of the previous theme: 45 - 20 = 25 here,
    // and 20 - 0 = 20 for theme 1.
    EXPECT_EQ(gm->CompleteStageEarnTheme(2, 1), 25);
    EXPECT_EQ(gm->CompleteStageEarnTheme(1, 0), 20);
    {
        engine::LogCapture log;
        // A position outside the list gives a target of 0 and a log line instead of reading past
        // the end.
        EXPECT_EQ(gm->CompleteStageEarnTheme(7, 1), 0);
        EXPECT_TRUE(log.ContainsSubstring("CompleteStageEarnTheme"));
    }
    gm->UnlockTheme(2);
    EXPECT_EQ(store().GetInt(PersistentKeys::Theme(2)), 1);
    int rewards = 0, homes = 0;
    // The listeners count into locals by reference, so those must outlive the calls that raise the
    // events.
    gm->EarnWinReward.AddListener([&] { ++rewards; });
    gm->BackHome.AddListener([&] { ++homes; });
    gm->WinReward();
    gm->BackToMenu();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(homes, 1);
    // A theme position outside the list falls back to the first theme, with an error.
    engine::LogCapture log;
    gm->ChangeTheme(9);
    EXPECT_EQ(gm->dataInGame.currentTheme, 0);
    EXPECT_TRUE(log.ContainsSubstring("No theme 9"));
}

// Works on text alone, without a scene. Each refused text differs from a good one in one respect,
// and the message has to name the field at fault where that is checked.
TEST(ThemeListFile, ReadsTheShippedListAndRefusesOneOutOfStepWithItsPositions) {
    ThemeList list;
    std::string error;
    const std::string good =
        R"({"themes":[{"themeIndex":0,"name":"A","levelRequestUnlockTheme":0,"themeComingSoon":false,
        "background":"themes/a.svg","thumbnail":"themes/a_thumb.svg","palette":{"colorButton":"#2672B8",
        "colorButtonDark":"#1C568A","colorButtonLight":"#9DC0DF","levelOdd":"#3584CC","levelEven":"#2A93C9",
        "textOnBackground":"#1D3B5C","textOnTint":"#FFFFFF","panel":"#FFFFFF66"}}]})";
    ASSERT_TRUE(ThemeList::Read(good, list, error)) << error;
    ASSERT_EQ(list.themes.size(), 1u);
    EXPECT_EQ(list.themes[0].data.theme, "themes/a_thumb.svg");
    EXPECT_EQ(list.themes[0].background, "themes/a.svg");
    EXPECT_EQ(list.themes[0].data.colorButton, engine::Color::FromHex("#2672B8").value());

    std::string shifted = good;
    // 14 is the length of the text searched for. The entry at position 0 now claims index 3, which
    // breaks the rule that index and position agree.
    shifted.replace(shifted.find("\"themeIndex\":0"), 14, "\"themeIndex\":3");
    EXPECT_FALSE(ThemeList::Read(shifted, list, error));
    EXPECT_NE(error.find("themeIndex 3"), std::string::npos) << error;
    std::string badColour = good;
    // The first match is the value of colorButton, and the replacement has the same seven
    // characters, so the rest of the text stays as it was.
    badColour.replace(badColour.find("#2672B8"), 7, "blue!!!");
    EXPECT_FALSE(ThemeList::Read(badColour, list, error));
    EXPECT_NE(error.find("colorButton"), std::string::npos) << error;
    // An empty list is refused even though it is valid JSON: there would be no first theme to fall
    // back on.
    EXPECT_FALSE(ThemeList::Read("{\"themes\":[]}", list, error));
    EXPECT_FALSE(ThemeList::Read("not json", list, error));
}

TEST(AdjustGridLayoutCellSizeScale, FillsTheMeasuredWidthWithTheGridsColumns) {
    engine::Engine engine;
    // The objects below are created without naming an engine, so this one has to be made current
    // first.
    engine.MakeCurrent();
    engine::GameObject* measure = engine::GameObject::Create("Measure");
    // Both anchors are at the same point, so the size is the given 1000 by 100 and does not depend
    // on a parent.
    measure->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    engine::GameObject* gridObject = engine::GameObject::Create("Grid");
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The scale divides the width by this count, so two columns share the measured width.
    grid->constraintCount = 2;
    grid->cellSize = {480, 600};
    grid->padding.left = 30;
    grid->padding.right = 30;
    engine::GameObject* a = engine::GameObject::Create("A", gridObject);
    engine::GameObject* b = engine::GameObject::Create("B", gridObject);
    auto* adjust = gridObject->AddComponent<AdjustGridLayoutCellSize>();
    adjust->rectCaculator = measure->rectTransform();
    adjust->grid = grid;
    // Called directly, because no frame runs in this test to trigger it.
    adjust->OnScreenChangedUpdate();
    // (1000 - (30 + 30) / 2) / 2 columns / 480.
    EXPECT_FLOAT_EQ(adjust->scale, (1000.0f - 30.0f) / 2.0f / 480.0f);
    // The children are scaled rather than the cell size changed: 485 / 480 is about 1.0104, which
    // makes a cell 480 wide look 485 wide.
    EXPECT_FLOAT_EQ(a->rectTransform()->localScale().x, adjust->scale);
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().y, adjust->scale);
}

}  // namespace
