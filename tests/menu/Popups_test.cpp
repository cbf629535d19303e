// The settings window, the tips window, the extra-word window and the letter-size tool in the small
// menu scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "economy/BoosterManager.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "localization/LanguageInfor.h"
#include "menu/EditorFontPopup.h"
#include "menu/ExtraWordPopup.h"
#include "menu/ReviewPopup.h"
#include "menu/SettingPopup.h"
#include "menu/TextInputField.h"

using namespace menutest;
using engine::GameObject;

namespace {

// Drives popups in a small menu scene that moves only when a test advances the engine. Start must
// come first, since it builds the scene and fills `boosters`. Open then shows a popup through the
// popup manager and lets time pass, and Press clicks a button found by name. The tests compare
// what the popup displays with the game data in memory, the stored record and the list of open
// popups. ExtraWordsTest builds on the same fixture with helpers that make numbered words.
class PopupsTest : public ::testing::Test {
  protected:
    // The callback runs during Build, so the booster objects exist before any popup is shown. A
    // test that needs other game settings passes them as `configure`, which goes on to Build.
    void Start(const MenuWorld::Configure& configure = {}) {
        world.Build(configure, [this](SceneContext& ctx) {
            // The three booster buttons of the game screen, hidden as on the first levels.
            GameObject* o = GameObject::Create("BoosterManager", ctx.canvas);
            // The object stays inactive until the three groups are in the list, so the manager is
            // first active with all its buttons in place.
            o->SetActive(false);
            boosters = o->AddComponent<BoosterManager>();
            for (int i = 0; i < 3; ++i) {
                auto* group = GameObject::Create("Booster", o)->AddComponent<engine::CanvasGroup>();
                // Alpha 0 is the hidden state. The booster test starts from it and expects three
                // times false until a booster's tips are closed.
                group->alpha = 0;
                boosters->buttonsBooster.push_back(group);
            }
            o->SetActive(true);
        });
    }
    // P cannot be deduced from the arguments, so each caller names it. The cast gives null when
    // the popup with this id is of another type, which is why several tests assert the result
    // before using it.
    template <class P>
    P* Open(const std::string& id, const Popup::Data& data = {}) {
        world.ctx.popups->Show(id, data);
        // Lets the opening play on before the test reads or presses anything.
        engine.Advance(0.4f);
        return dynamic_cast<P*>(world.ctx.popups->GetPopupById(id));
    }
    // Presses the button `name` ("Music/Switch": the child Switch of the first descendant Music).
    static void Press(Popup* popup, const std::string& name) {
        // For "Music/Switch" the slash is at 5, which gives "Music" and then "Switch". Without a
        // slash `find` returns npos, so the whole name is looked up and the child step is skipped.
        // The path is needed because Music and Sound each have a child called Switch.
        const size_t slash = name.find('/');
        GameObject* o = popup->gameObject()->FindDescendant(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(name.substr(slash + 1));
        // A failed ASSERT leaves only this function, so the calling test goes on. It also requires
        // the function to return void.
        ASSERT_TRUE(o) << name;
        o->GetComponent<engine::Button>()->Click();
    }
    // Results are in the order in which Start pushed the groups, so index i belongs to booster i.
    std::vector<bool> BoosterButtons() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(boosters->ButtonVisible(i));
        return out;
    }

    // Members are constructed in this order and destroyed in reverse: `world` takes a reference to
    // `engine`, so the engine has to be declared before it.
    engine::Engine engine;
    engine::LogCapture log;
    MenuWorld world{engine};
    // Null until Start has run; BoosterButtons dereferences it without a check.
    BoosterManager* boosters = nullptr;
};

// ---- Settings.

TEST_F(PopupsTest, MutingMusicChangesOnlyTheMusicSwitchAndSourceAndIsSaved) {
    Start();
    auto* settings = Open<SettingPopup>("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->musicIcon->sprite, settings->on);
    EXPECT_EQ(settings->soundIcon->sprite, settings->on);
    Press(settings, "Music/Switch");
    EXPECT_TRUE(world.gm->dataInGame.muteMusic);
    // The line before reads the data in memory, this one the saved record, so a switch that forgot
    // to save would fail here.
    EXPECT_TRUE(world.Stored().muteMusic);
    EXPECT_FALSE(world.Stored().muteSound);
    EXPECT_EQ(settings->musicIcon->sprite, settings->off);
    EXPECT_EQ(settings->soundIcon->sprite, settings->on);
    EXPECT_TRUE(world.sound->musicSource->mute());
    EXPECT_FALSE(world.sound->soundSource->mute());

    // Sound next, then music back on: each switch acts on its own source at once.
    Press(settings, "Sound/Switch");
    // Music was off and sound on, so the two presses swap both states. Switches wired to each
    // other's source would show up in the checks below.
    Press(settings, "Music/Switch");
    EXPECT_FALSE(world.sound->musicSource->mute());
    EXPECT_TRUE(world.sound->soundSource->mute());
    EXPECT_EQ(settings->soundIcon->sprite, settings->off);
    EXPECT_FALSE(world.Stored().muteMusic);
    EXPECT_TRUE(world.Stored().muteSound);

    // Showing again reads the record.
    world.ctx.popups->Hide();
    // The popup must have finished closing before it is opened again, because showing a popup that
    // is still open does not refresh its contents.
    engine.Advance(0.4f);
    settings = Open<SettingPopup>("settings");
    EXPECT_EQ(settings->musicIcon->sprite, settings->on);
    EXPECT_EQ(settings->soundIcon->sprite, settings->off);
}

TEST_F(PopupsTest, ChapterEndsTheTutorialAndOpensTheLevels) {
    Start();
    int tutorialEnds = 0;
    // Replaces the game manager's callback with a counter, so the test sees that it is called
    // exactly once.
    world.gm->endTutorial = [&] { ++tutorialEnds; };
    auto* settings = Open<SettingPopup>("settings");
    Press(settings, "Chapter");
    engine.Advance(0.4f);
    EXPECT_EQ(tutorialEnds, 1);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_EQ(world.Current(), "levels");
    // A count of one also rules out that the screen is shown twice on the way there.
    EXPECT_EQ(world.Screen("levels")->shows, 1);
    EXPECT_FALSE(world.gm->textInfors[1]->gameObject()->activeSelf());
}

TEST_F(PopupsTest, RateOpensTheStorePageAndLanguageOpensTheListAbove) {
    Start();
    auto* settings = Open<SettingPopup>("settings");
    Press(settings, "Rate");
    // The whole list is compared, so opening a second page or none would fail as well.
    EXPECT_EQ(world.urls, (std::vector<std::string>{STORE_PAGE_LINK}));
    Press(settings, "Language");
    engine.Advance(0.4f);
    // Settings stays open below and language comes last in the list. The letter-size tool behaves
    // differently and replaces the settings window.
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"settings", "language"}));
    // The letter-size tool is for test mode only.
    EXPECT_FALSE(settings->editorFontButton->activeSelf());
}

TEST_F(PopupsTest, HowToPlayReplaysTheFirstLevelAsTheTutorial) {
    Start();
    // A value unlike the tutorial's level 0, so the last check can tell that replaying leaves the
    // player's progress alone.
    world.gm->dataInGame.lastLevel = 7;
    auto* settings = Open<SettingPopup>("settings");
    Press(settings, "HowToPlay");
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_EQ(world.gm->gameMode, GameMode::TUTORIAL);
    ASSERT_TRUE(world.gm->currentLevelData);
    EXPECT_EQ(world.gm->currentLevelData->ID, 0);
    EXPECT_EQ(world.Current(), "game");
    EXPECT_EQ(world.gm->dataInGame.lastLevel, 7);
}

// ---- Tips.

TEST_F(PopupsTest, TheTipsWindowShowsExactlyThePagesAskedForWithTheBoosterStock) {
    Start();
    // The inner vector is the list of page indexes, and the outer braces make the popup data that
    // carries it.
    auto* tips = Open<ReviewPopup>("tips", {std::vector<int>{0, 1}});
    ASSERT_TRUE(tips);
    ASSERT_EQ(tips->showObject.size(), 14u);
    EXPECT_EQ(tips->VisiblePages(), (std::vector<int>{0, 1}));
    EXPECT_EQ(tips->textBoosterHint->text(), std::to_string(world.gm->dataInGame.boosterHint));
    EXPECT_EQ(tips->textBoosterMagnifier->text(), std::to_string(world.gm->dataInGame.boosterMagnifier));
    EXPECT_EQ(tips->textBoosterMagicWand->text(), std::to_string(world.gm->dataInGame.boosterMagicWand));
    EXPECT_TRUE(world.HeaderShown().empty());

    // Asked again while showing, for another topic: only its pages, and only they take presses.
    world.gm->dataInGame.boosterHint = 7;
    world.ctx.popups->Show("tips", {std::vector<int>{10, 11}});
    EXPECT_EQ(tips->VisiblePages(), (std::vector<int>{0, 1}))
        << "a popup that shows already only takes the callback";
    // The window has to close first, since the Show above left pages 0 and 1 in place.
    tips->Hide(false);
    engine.Advance(0.4f);
    tips = Open<ReviewPopup>("tips", {std::vector<int>{10, 11}});
    EXPECT_EQ(tips->VisiblePages(), (std::vector<int>{10, 11}));
    EXPECT_EQ(tips->textBoosterHint->text(), "7");
    // Goes over all 14 pages, so a page left over from the first topic that still took presses
    // would be found.
    for (int i = 0; i < 14; ++i) {
        const bool shown = i == 10 || i == 11;
        EXPECT_EQ(tips->showObject[static_cast<size_t>(i)]->interactable, shown) << i;
        EXPECT_EQ(tips->showObject[static_cast<size_t>(i)]->blocksRaycasts, shown) << i;
    }
}

TEST_F(PopupsTest, TipsWithoutAPageListLogAndClose) {
    Start();
    // The data holds a string where a list of ints is wanted, so the window logs the problem and
    // closes itself.
    world.ctx.popups->Show("tips", {std::string("pages")});
    engine.Advance(0.4f);
    EXPECT_TRUE(log.ContainsSubstring("[ReviewPopup] The tips window needs a list of page indexes"));
    EXPECT_TRUE(world.OpenPopups().empty());
    // Index 99 is beyond the 14 pages: it is logged and left out, while 4 and 5 still show.
    auto* tips = Open<ReviewPopup>("tips", {std::vector<int>{4, 5, 99}});
    EXPECT_EQ(tips->VisiblePages(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(log.ContainsSubstring("No tips page 99"));
}

// The scene is not reset between the cases, so revealed buttons stay revealed and the order of the
// cases matters.
TEST_F(PopupsTest, ClosingABoostersTipsRevealsItsButtonOtherTopicsRevealNothing) {
    Start();
    // Topic t owns pages 2t and 2t+1. `after` is the state of all three buttons once this case and
    // those before it are done.
    struct Case {
        int topic;
        std::vector<bool> after;
    };
    // Topics 6 and 3 reveal nothing. Topic 2 then adds button 2, topic 0 adds button 0 and topic 1
    // adds button 1, which ends with all three visible.
    const Case cases[] = {{6, {false, false, false}},
                          {3, {false, false, false}},
                          {2, {false, false, true}},
                          {0, {true, false, true}},
                          {1, {true, true, true}}};
    for (const Case& c : cases) {
        // Topic 2, for example, asks for pages 4 and 5, and the button pressed below is on page 5.
        auto* tips = Open<ReviewPopup>("tips", {std::vector<int>{2 * c.topic, 2 * c.topic + 1}});
        // The page pair's own button.
        GameObject* page = tips->showObject[static_cast<size_t>(2 * c.topic + 1)]->gameObject();
        page->FindDescendant("Continue")->GetComponent<engine::Button>()->Click();
        engine.Advance(0.4f);
        EXPECT_EQ(BoosterButtons(), c.after) << "topic " << c.topic;
        EXPECT_TRUE(world.OpenPopups().empty());
        // The header is empty while the tips show, so this checks that closing brings its items
        // back.
        EXPECT_EQ(world.HeaderShown(), (std::vector<int>{1, 2}));
    }
}

// ---- Extra words.

class ExtraWordsTest : public PopupsTest {
  protected:
    // Replaces the list with n distinct words, WORD0 up to WORD(n-1), in memory only; nothing is
    // saved here.
    void Found(int n) {
        world.gm->dataInGame.extraWordFound.clear();
        for (int i = 0; i < n; ++i) world.gm->dataInGame.extraWordFound.push_back("WORD" + std::to_string(i));
    }
    // The range is half open: Words(10, 12) is WORD10 and WORD11.
    std::vector<std::string> Words(int from, int to) const {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back("WORD" + std::to_string(i));
        return out;
    }
};

TEST_F(ExtraWordsTest, SevenOfTenShowTheBarAndNoClaimTwelveShowAFullBarAndTheClaim) {
    Start();
    Found(7);
    auto* popup = Open<ExtraWordPopup>("extraword");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->progressText->text(), "7/10");
    // Seven words of a batch of ten fill 0.7 of the bar. With twelve words the text and the bar
    // stop at the full batch.
    EXPECT_FLOAT_EQ(popup->progressSlider->fillAmount(), 0.7f);
    EXPECT_FALSE(popup->buttonClaimObj->activeSelf());
    EXPECT_EQ(popup->ShownWords(), Words(0, 7));
    EXPECT_TRUE(world.HeaderShown().empty());
    popup->Hide(false);
    engine.Advance(0.4f);

    Found(12);
    popup = Open<ExtraWordPopup>("extraword");
    EXPECT_EQ(popup->progressText->text(), "10/10") << "the two beyond the batch count towards the next";
    EXPECT_FLOAT_EQ(popup->progressSlider->fillAmount(), 1.0f);
    EXPECT_TRUE(popup->buttonClaimObj->activeSelf());
    // Only the progress is capped at ten; the list still shows all twelve words.
    EXPECT_EQ(popup->ShownWords(), Words(0, 12));
    // The word and the amount apart (the language file's words).
    const LanguageData& texts = world.gm->GetCurrentLanguage()->languageData;
    EXPECT_EQ(popup->extraWordBonusText->text(), texts.claim + " +30");
    EXPECT_EQ(popup->extraWordDoubleBonusText->text(), texts.doubleTitle + " +60");

    // Fewer words later: the pool takes the labels back.
    popup->Hide(false);
    engine.Advance(0.4f);
    // Two words after twelve: labels still showing from the longer list would make ShownWords too
    // long.
    Found(2);
    popup = Open<ExtraWordPopup>("extraword");
    EXPECT_EQ(popup->ShownWords(), Words(0, 2));
}

TEST_F(ExtraWordsTest, ClaimPaysOneBatchAtOnce) {
    Start();
    Found(12);
    auto* popup = Open<ExtraWordPopup>("extraword");
    // Calls the choice directly instead of pressing a button; false is the plain claim, true the
    // doubled one.
    popup->OnEventRewardExtraWord(false);
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    // The first ten words are spent, and WORD10 and WORD11 stay for the next batch.
    EXPECT_EQ(world.gm->dataInGame.extraWordFound, Words(10, 12));
    EXPECT_EQ(world.Stored().extraWordFound, Words(10, 12));
}

TEST_F(ExtraWordsTest, DoubleWithoutAVideoPaysThePlainBonusWithAVideoPaysWhenWatched) {
    Start();
    Found(10);
    world.sdk->video.loaded = false;
    auto* popup = Open<ExtraWordPopup>("extraword");
    // Its button waits for a video; the choice itself, made anyway, closes and pays the plain bonus.
    EXPECT_FALSE(
        popup->gameObject()->FindDescendant("ClaimDouble")->GetComponent<engine::Button>()->IsInteractable());
    // Taken just before the choice, so the later check measures only what this claim pays.
    const int gold = world.gm->dataInGame.gold;
    popup->OnEventRewardExtraWord(true);
    engine.Advance(0.4f);
    EXPECT_TRUE(world.OpenPopups().empty());
    EXPECT_EQ(world.sdk->video.shows, 0);
    EXPECT_TRUE(world.gm->dataInGame.extraWordFound.empty());
    // The words are gone after the first 0.4 s, but the gold is compared only after three more
    // seconds. It must have risen by exactly one plain bonus, not two.
    engine.Advance(3.0f);
    EXPECT_EQ(world.gm->dataInGame.gold, gold + world.gm->GOLD_REWARD_EXTRA_WORD);

    Found(10);
    world.sdk->video.loaded = true;
    popup = Open<ExtraWordPopup>("extraword");
    engine.Tick(kFrame);  // the watch button follows the video's readiness
    Press(popup, "ClaimDouble");
    engine.Advance(0.4f);
    EXPECT_EQ(world.sdk->video.shows, 1);
    EXPECT_EQ(world.gm->dataInGame.extraWordFound.size(), 10u) << "nothing before the video's end";
    // The test itself reports the video as watched. Until then the ten words must stay, so a video
    // broken off costs the player nothing.
    world.sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    // Two frames pass before the check, so the claim need not be finished inside the callback.
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_TRUE(world.gm->dataInGame.extraWordFound.empty());
}

// ---- The letter-size tool.

TEST_F(PopupsTest, TheLetterSizeToolShowsAndAppliesTheClampedSize) {
    Start([](GameManager& gm) { gm.testMode = true; });
    auto level = std::make_shared<LevelData>(0, "none", "none");
    level->gridWidth = 5;
    // The game manager shares this level object, so later changes of `level->gridWidth` reach the
    // tool without setting the level again.
    world.gm->currentLevelData = level;
    auto* tool = Open<EditorFontPopup>("editorfont");
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->fontSize->text(), "500");
    EXPECT_EQ(tool->maxFontSize->text(), "150");
    EXPECT_EQ(tool->minFontSize->text(), "55");
    EXPECT_EQ(tool->widthText->text(), "Width Board : 5");
    // The size is the total divided by the board width, kept between the minimum and the maximum:
    // 500/5 is 100, inside 55 to 150.
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 500/5=100");

    // A 3-wide board: 166.67 is clamped to 150.
    level->gridWidth = 3;
    EXPECT_FLOAT_EQ(tool->UpdateFontSize(), 150.0f);
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 500/3=150");
    // Edits: a number is taken, anything else leaves the setting.
    tool->maxFontSize->Submit("160");
    EXPECT_EQ(world.gm->MAX_FONT_SIZE, 160);
    // Submitting a field refreshes the calculation by itself: 166.67 now stops at 160. A change of
    // the width needs a call to UpdateFontSize.
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 500/3=160");
    tool->fontSize->Submit("abc");
    EXPECT_EQ(world.gm->FONT_SIZE, 500);
    EXPECT_EQ(tool->fontSize->text(), "500");
    // Spaces around the number are accepted.
    tool->fontSize->Submit(" 420 ");
    EXPECT_EQ(world.gm->FONT_SIZE, 420);
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 420/3=140");
    // The step buttons.
    tool->gameObject()
        ->FindDescendant("MIN_FONT_SIZE")
        ->FindDescendant("More")
        ->GetComponent<engine::Button>()
        ->Click();
    // One step adds 5 to the minimum, from 55 to 60.
    EXPECT_EQ(world.gm->MIN_FONT_SIZE, 60);
    level->gridWidth = 7;
    EXPECT_EQ(tool->UpdateFontSize(), 60.0f);
    level->gridWidth = 6;
    tool->UpdateFontSize();
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 420/6=70");
    level->gridWidth = 9;
    tool->fontSize->Submit("500");
    // 500/9 is 55.56, which the old minimum of 55 would have let through; the raised one gives 60.
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 500/9=60");
    level->gridWidth = 8;
    tool->UpdateFontSize();
    // 500/8 lies within the limits and is printed with its fraction, while whole results show
    // none.
    EXPECT_EQ(tool->caculatorText->text(), "Cal:Total/Width- 500/8=62.5");
}

TEST_F(PopupsTest, TheLetterSizeToolOpensFromTheSettingsInTestMode) {
    Start([](GameManager& gm) { gm.testMode = true; });
    auto* settings = Open<SettingPopup>("settings");
    EXPECT_TRUE(settings->editorFontButton->activeSelf());
    Press(settings, "EditorFont");
    engine.Advance(0.4f);
    EXPECT_EQ(world.OpenPopups(), (std::vector<std::string>{"editorfont"}));
    // No level was set in this test, so the tool opens all the same and logs that it has nothing
    // to measure.
    EXPECT_TRUE(log.ContainsSubstring("[EditorFontPopup] No level is being played"));
}

}  // namespace
