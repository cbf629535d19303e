// The game controller's start-up: the progress record on a first and a later start, the daily gift,
// test mode, languages, dictionaries, the extra-word counter, the free daily levels, the calendar
// window, and what happens with damaged saves or missing resources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>

#include "GameStartTestSupport.h"
#include "data/DataGameContainer.h"
#include "data/JsonArray.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Time.h"
#include "game/TestModeBanner.h"
#include "localization/LanguageController.h"
#include "localization/LanguageText.h"

using namespace gametest;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A record a previous run saved, on the English levels.
DataInGame SavedRecord() {
    // Starts from the first-play values and overrides what a later start depends on. The dates
    // agree with the fixture's clock of 15 March 2025, so a test that leaves the clock alone gets
    // no gift and no move of the calendar. Tests change single fields of the result before they
    // store it.
    DataInGame d = FirstPlayRecord::Make();
    d.gold = 345;
    d.lastLevelLanguage = {1, 0};
    // The list is also held as text in lastLevelData. This call writes that text, so it has to
    // follow each change of the list; the tests below that set lastLevelLanguage repeat it for the
    // same reason.
    d.SaveLastLevelLanguage();
    d.SetGiftDate({15, 3, 2025});  // today: no gift
    // The window as a start in March 2025 leaves it: the start month is the current one and the
    // limit is the month before. A test makes the month pass by moving the clock, not by changing
    // these fields.
    d.startMonthCalendar = 3;
    d.startYearCalendar = 2025;
    d.limitMonthCalendar = 2;
    d.limitYearCalendar = 2025;
    return d;
}

// Listens from its own creation (after the controller's) to what the controller raises.
class Listener : public MonoHandler {
  public:
    // The controller has to exist by now, because the events are reached through its instance.
    // Both handlers write to one list, so a test can check the order between the two events as
    // well as their number.
    void Awake() override {
        GameManager* gm = GameManager::Instance();
        gm->RefeshPackList += [this] { events.push_back("RefeshPackList"); };
        gm->ChangeLanguage += [this] { events.push_back("ChangeLanguage"); };
    }
    std::vector<std::string> events;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// First start.

TEST_F(GameStartTest, FirstStartTakesTheFirstPlayRecordOpensTheGiftAndSavesEverything) {
    // Capturing begins before the start-up, so the zero counts at the end cover everything logged
    // while the controller was created and activated.
    engine::LogCapture log;
    engine::GameObject* goldObject = GameObject::Create("gold");
    engine::Label* gold = goldObject->AddComponent<engine::Label>();
    // The configure step runs while the controller's object is still inactive. The label is
    // therefore in place when the start-up writes the gold to it.
    StartGame([&](GameManager& g) { g.goldText = gold; });

    const DataInGame& d = gm->dataInGame;
    EXPECT_EQ(d.gold, FirstPlayRecord::GOLD);
    EXPECT_EQ(d.boosterHint, FirstPlayRecord::BOOSTER_HINT);
    EXPECT_EQ(d.boosterMagnifier, FirstPlayRecord::BOOSTER_MAGNIFIER);
    EXPECT_EQ(d.boosterMagicWand, FirstPlayRecord::BOOSTER_MAGIC_WAND);
    EXPECT_EQ(d.themeIndexEarn, 1);
    EXPECT_TRUE(d.tipsHint && d.tipsExtraWord && d.tipsQuest && !d.muteSound && !d.muteMusic);
    EXPECT_EQ(gold->text(), "200");
    // Yesterday was the last gift, so the wheel shows now.
    EXPECT_EQ((GiftDate{d.dayGift, d.monthGift, d.yearGift}), (GiftDate{14, 3, 2025}));
    // The popup manager was made before the controller, so the gift opens during activation and no
    // frame has to be run first.
    EXPECT_TRUE(GiftOpen());
    EXPECT_EQ(gift->shows, 1);
    // One level 0 per language, with its copy.
    EXPECT_THAT(d.lastLevelLanguage, ElementsAre(0, 0));
    // The text copy has to match the list above, one 0 for each of the two languages.
    EXPECT_EQ(d.lastLevelData, R"({"private_ad":[0,0]})");
    EXPECT_EQ(d.lastLevel, 0);
    // The calendar starts this month; the limit is the month before.
    EXPECT_EQ(d.startMonthCalendar, 3);
    EXPECT_EQ(d.startYearCalendar, 2025);
    EXPECT_EQ(d.limitMonthCalendar, 2);
    EXPECT_EQ(d.limitYearCalendar, 2025);
    // Languages, dictionaries, free daily levels.
    ASSERT_EQ(gm->languageDataList().size(), 2u);
    EXPECT_EQ(gm->GetCurrentLanguage()->name, "ENGLISH");
    // Only the current language's dictionary is read by the start-up. The call for language 1
    // below reads the Spanish one on demand.
    EXPECT_TRUE(gm->dataGameContainer()->GetExtraWords(0).Contains("HORSE"));
    EXPECT_TRUE(gm->dataGameContainer()->GetExtraWords(1).Contains("PERRO"));
    // No day has been given a level on a first start, so all three English daily levels are free.
    EXPECT_THAT(gm->levelsIndexDaily, ElementsAre(0, 1, 2));
    EXPECT_FALSE(engine().input().multiTouchEnabled);
    EXPECT_EQ(gm->Space, "<color=#00000000>.</color>");
    // Saved as it is now.
    EXPECT_EQ(StoredRecord(), gm->dataInGame);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(GameStartTest, FirstStartInJanuaryLimitsTheCalendarToDecemberOfTheYearBefore) {
    // January is the month where taking one off is not enough: month 1 of 2021 has to become month
    // 12 of 2020, not month 0 of 2021. The gift date crosses the same border, as the day before 1
    // January 2021.
    now = LocalTime(2021, 1, 1, 0, 30);
    StartGame();
    const DataInGame& d = gm->dataInGame;
    EXPECT_EQ(d.startMonthCalendar, 1);
    EXPECT_EQ(d.startYearCalendar, 2021);
    EXPECT_EQ(d.limitMonthCalendar, 12);
    EXPECT_EQ(d.limitYearCalendar, 2020);
    // And the gift date is New Year's Eve.
    EXPECT_EQ((GiftDate{d.dayGift, d.monthGift, d.yearGift}), (GiftDate{31, 12, 2020}));
}

// ---------------------------------------------------------------------------------------------------
// Test mode.

TEST_F(GameStartTest, TestModeFirstStartAddsGoldUnlocksEveryLevelAndThemeAndShowsTheBanner) {
    engine::LogCapture log;
    // All switches are set before activation, because the start-up acts on them. The three themes
    // are needed for the unlocking checked further down.
    StartGame([](GameManager& g) {
        g.testMode = true;
        g.unlockAllLevel = true;
        g.unlockAllTheme = true;
        g.GetThemeDatas = {ThemeData{.name = "A", .levelRequestUnlockTheme = 0, .themeIndex = 0},
                           ThemeData{.name = "B", .themeIndex = 1}, ThemeData{.name = "C", .themeIndex = 2}};
    });
    EXPECT_EQ(gm->dataInGame.gold, FirstPlayRecord::GOLD + GameManager::TEST_MODE_GOLD);
    EXPECT_EQ(StoredRecord().gold, FirstPlayRecord::GOLD + GameManager::TEST_MODE_GOLD);
    // Every language on its level count, then the current one clamped to its last level.
    EXPECT_THAT(gm->dataInGame.lastLevelLanguage, ElementsAre(2, 2));
    EXPECT_EQ(gm->dataInGame.lastLevel, 2);
    // The logged numbers are the level counts before the clamp. English has 3 levels, so its entry
    // goes from 3 to its last index 2. Spanish has 2 and stays at 2, one past its last index 1,
    // because only the language in use is clamped.
    EXPECT_TRUE(log.Contains("Last Level 3"));
    EXPECT_TRUE(log.Contains("Last Level 2"));
    // The first number in the key is the level and the last is the language. English has levels 0
    // to 2 and Spanish 0 and 1, so a key for level 2 in language 1 must not appear.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(store().GetInt("LevelCompleted_" + std::to_string(j) + "_0_0"), 1);
    for (int j = 0; j < 2; ++j) EXPECT_EQ(store().GetInt("LevelCompleted_" + std::to_string(j) + "_0_1"), 1);
    EXPECT_FALSE(store().HasKey("LevelCompleted_2_0_1"));
    EXPECT_EQ(gm->LEVEL_SHOW_TIPS_DAILY_PUZZLE, 0);
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 3);
    EXPECT_TRUE(GiftOpen());

    // Themes unlock 0.1 s later: every one but the last.
    EXPECT_FALSE(store().HasKey("Theme_0"));
    // Steps past the 0.1 s delay. Of three themes, 0 and 1 get their key and themeIndexEarn ends
    // at 2, the index of the one left without a key; the stored record has to show that value too.
    engine().Advance(0.15f);
    EXPECT_EQ(store().GetInt("Theme_0"), 1);
    EXPECT_EQ(store().GetInt("Theme_1"), 1);
    EXPECT_FALSE(store().HasKey("Theme_2"));
    EXPECT_EQ(gm->dataInGame.themeIndexEarn, 2);
    EXPECT_EQ(StoredRecord().themeIndexEarn, 2);

    TestModeBanner* banner = gm->testModeBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->label->text(), "This is Test Mode .");
    // 400 x 100 pixels, centred, its top 100 pixels above the bottom (canvas: y up, origin centre).
    const engine::Rect r = banner->rectTransform()->rect();
    // The scale turns pixels into canvas units. A banner 100 pixels high whose top is 100 pixels
    // above the bottom has its centre 50 pixels above it. With a canvas 1000 units high and a
    // scale of 1, that is y = -500 + 50 = -450.
    const float s = engine().canvasScale();
    EXPECT_NEAR(r.width, 400 * s, 0.01);
    EXPECT_NEAR(r.height, 100 * s, 0.01);
    EXPECT_NEAR(banner->rectTransform()->anchoredPosition().x, 0, 0.01);
    EXPECT_NEAR(banner->rectTransform()->anchoredPosition().y, -engine().scene().canvasSize().y / 2 + 50 * s,
                0.01);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameStartTest, TestModeLaterStartKeepsTheGoldItHas) {
    // With a saved record the test gold is not added, so 345 stays 345 and repeated starts do not
    // pile it up. The other test settings, such as the 3 stages below, apply on a later start as
    // well.
    SaveRecord(SavedRecord());
    StartGame([](GameManager& g) { g.testMode = true; });
    EXPECT_EQ(gm->dataInGame.gold, 345);
    EXPECT_EQ(gm->COMPLETED_STAGES_EARN_GOLD, 3);
}

TEST_F(GameStartTest, NoBannerOutsideTestMode) {
    StartGame();
    EXPECT_EQ(gm->testModeBanner(), nullptr);
    // Searches the scene too, so a banner that was created but not kept by the controller would
    // also fail the test.
    EXPECT_EQ(engine().scene().FindObjectOfType<TestModeBanner>(true), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Later start.

TEST_F(GameStartTest, LaterStartLoadsTheRecordAppliesThemeGoldAndExtraWords) {
    DataInGame saved = SavedRecord();
    saved.currentTheme = 2;
    saved.ProgressEarnReward = 23;
    saved.extraWordFound = {"DOG", "HORSE", "CAT"};
    // Writes the word list to its text copy. The list is then overwritten with a different word,
    // so finding the three words after the load proves that they came from the text.
    saved.Save();
    saved.extraWordFound = {"stale"};  // the copy decides
    // Level 1 is in use by some day, which leaves 0 and 2 as the free daily levels checked at the
    // end.
    saved.levelIndexDaily = {1};
    saved.SaveLevelIndexDaily();
    SaveRecord(saved);
    // Without this step the creation time would be 0, and a found word whose time was never set
    // could not be told from one stamped at the start.
    engine().Advance(0.5f);  // game time moves on before the controller is made
    const float createdAt = engine::Time::time();

    engine::Label* gold = GameObject::Create("gold")->AddComponent<engine::Label>();
    engine::Label* extraText = GameObject::Create("extra")->AddComponent<engine::Label>();
    engine::Image* fill = GameObject::Create("fill")->AddComponent<engine::Image>();
    // The wheel is active when the controller gets it, so the check below shows that the start-up
    // itself hides it.
    GameObject* wheel = GameObject::Create("wheel");
    std::vector<int> themes;
    StartGame([&](GameManager& g) {
        g.goldText = gold;
        g.extraWordText = extraText;
        g.processFillExtraWord = fill;
        g.wheelExtraWord = wheel;
        // The theme is announced during activation. A handler added after StartGame() returned
        // would miss it.
        g.UpdateTheme += [&](int position) { themes.push_back(position); };
    });

    const DataInGame& d = gm->dataInGame;
    EXPECT_EQ(d.gold, 345);
    EXPECT_EQ(gold->text(), "345");
    EXPECT_THAT(themes, ElementsAre(2));
    // The saved 23 is above 20, so 20 comes off and 3 remain.
    EXPECT_EQ(d.ProgressEarnReward, 3);
    // The current language is 0 and its entry in the saved {1, 0} is 1.
    EXPECT_EQ(d.lastLevel, 1);
    EXPECT_THAT(d.extraWordFound, ElementsAre("DOG", "HORSE", "CAT"));
    ASSERT_EQ(gm->extraWordsFound.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gm->extraWordsFound[i].word, d.extraWordFound[i]);
        EXPECT_FLOAT_EQ(gm->extraWordsFound[i].time, createdAt);
    }
    EXPECT_EQ(extraText->text(), "3");
    // A batch is 10 words, so 3 found words fill 3 / 10 of the bar.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_FALSE(wheel->activeSelf());  // 3 of 10: nothing to collect
    EXPECT_THAT(gm->levelsIndexDaily, ElementsAre(0, 2));
    EXPECT_FALSE(GiftOpen());
    EXPECT_EQ(StoredRecord(), gm->dataInGame);
}

TEST_F(GameStartTest, ProgressEarnRewardLosesOneChapterOnlyWhenAboveIt) {
    struct Case {
        int saved, loaded;
    };
    // One subtraction of 20 at most, and only above 20: 23 becomes 3 and 41 becomes 21, where a
    // remainder would give 1. Exactly 20 stays 20, where a remainder would give 0.
    for (Case c : {Case{23, 3}, Case{20, 20}, Case{41, 21}, Case{0, 0}}) {
        DataInGame saved = SavedRecord();
        saved.ProgressEarnReward = c.saved;
        SaveRecord(saved);
        StartGame();
        EXPECT_EQ(gm->dataInGame.ProgressEarnReward, c.loaded) << "saved " << c.saved;
        Restart();
    }
}

TEST_F(GameStartTest, TheExtraWordIndicatorShowsShortlyAfterStartWhenABatchIsComplete) {
    DataInGame saved = SavedRecord();
    // Ten words make exactly one full batch, so the fill is 10 / 10 = 1.
    for (int i = 0; i < 10; ++i) saved.extraWordFound.push_back("W" + std::to_string(i));
    saved.Save();
    SaveRecord(saved);
    GameObject* wheel = GameObject::Create("wheel");
    // Hidden beforehand, so the wheel can only become active through the controller. It is still
    // hidden right after the start and shows within the next 0.06 s.
    wheel->SetActive(false);
    engine::Image* fill = GameObject::Create("fill")->AddComponent<engine::Image>();
    StartGame([&](GameManager& g) {
        g.wheelExtraWord = wheel;
        g.processFillExtraWord = fill;
    });
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(wheel->activeSelf());
    engine().Advance(0.06f);
    EXPECT_TRUE(wheel->activeSelf());
}

// The gift opens when a whole day has passed since midnight of the last spin's date; a date that is
// not a date counts as yesterday's.
TEST_F(GameStartTest, DailyGiftOpensOnceAWholeDayPassedSinceTheLastSpinsMidnight) {
    struct Case {
        const char* what;
        GiftDate lastSpin;
        Clock::time_point start;
        bool opens;
    };
    // Time counts from midnight of the stored date, not from the spin. For the first row that is
    // 24 hours and 1 minute, a whole day, though the spin was 2 minutes ago. The second row
    // reaches only 23:59. A date in the future gives a negative span and no gift. An invalid date
    // becomes 14 March, 33 hours before the start at 9:00.
    const Case cases[] = {
        {"spun yesterday 23:59, started today 00:01", {14, 3, 2025}, LocalTime(2025, 3, 15, 0, 1), true},
        {"spun today, started later today", {15, 3, 2025}, LocalTime(2025, 3, 15, 23, 59), false},
        {"spun a week ago", {8, 3, 2025}, LocalTime(2025, 3, 15, 9), true},
        {"spun last year's last day", {31, 12, 2024}, LocalTime(2025, 1, 1, 0, 0, 1), true},
        {"clock set back before the spin", {16, 3, 2025}, LocalTime(2025, 3, 15, 9), false},
        {"invalid date 31 February", {31, 2, 2025}, LocalTime(2025, 3, 15, 9), true},
        {"never stored (zeros)", {0, 0, 0}, LocalTime(2025, 3, 15, 9), true},
        {"month 13", {1, 13, 2025}, LocalTime(2025, 3, 15, 9), true},
    };
    for (const Case& c : cases) {
        DataInGame saved = SavedRecord();
        // The three fields are filled directly, so dates that do not exist, such as 31 February,
        // reach the load as they stand in the table.
        saved.dayGift = c.lastSpin.day;
        saved.monthGift = c.lastSpin.month;
        saved.yearGift = c.lastSpin.year;
        SaveRecord(saved);
        // The engine's clock returns this variable, so it has to change before the start-up reads
        // the time.
        now = c.start;
        StartGame();
        EXPECT_EQ(GiftOpen(), c.opens) << c.what;
        EXPECT_EQ(gift->shows, c.opens ? 1 : 0) << c.what;
        Restart();
    }
}

TEST_F(GameStartTest, StartingTwiceOnTheSameDayShowsTheWheelOnce) {
    now = LocalTime(2025, 3, 15, 8);
    StartGame();
    EXPECT_TRUE(GiftOpen());
    // The spin stores today's date (the wheel does that when it spins).
    gm->dataInGame.SetGiftDate(gm->Today());
    // Restart() drops the running controller and the next one knows only the store. Without this
    // save it would find the old gift date and open the wheel again.
    gm->SaveData(false);

    // 20 hours after midnight of the stored date is less than a day, so the wheel stays closed.
    now = LocalTime(2025, 3, 15, 20);
    Restart();
    StartGame();
    EXPECT_FALSE(GiftOpen());

    // 24 hours and 30 seconds after midnight of the 15th, so a whole day has passed and the wheel
    // opens again.
    now = LocalTime(2025, 3, 16, 0, 0, 30);
    Restart();
    StartGame();
    EXPECT_TRUE(GiftOpen());
}

TEST_F(GameStartTest, TheGiftWaitsForStartWhenThePopupManagerIsCreatedAfterTheController) {
    // At activation there is no manager to open the popup, so the controller only notes that the
    // gift is pending. The first frame runs its Start, which tries again, opens the gift and
    // clears the note.
    StartGame({}, /*popupsFirst=*/false);
    EXPECT_TRUE(gm->dailyGiftPending());
    EXPECT_TRUE(popups->PopupOpen.empty());
    engine().Tick(kFrame);
    EXPECT_FALSE(gm->dailyGiftPending());
    EXPECT_TRUE(GiftOpen());
}

TEST_F(GameStartTest, NoPopupManagerAtAllIsOneErrorAndTheGameGoesOn) {
    engine::LogCapture log;
    // The controller is built by hand here because StartGame() makes a popup manager in either
    // order.
    engine::GameObject* object = GameObject::Create("GameManager");
    object->SetActive(false);
    gm = object->AddComponent<GameManager>();
    gm->languages = {LanguageObj{"English", "", 0}};
    object->SetActive(true);
    // Runs Start, the second chance to find a manager. The count of one error below covers
    // activation and this frame together.
    engine().Tick(kFrame);
    EXPECT_TRUE(log.Contains("[GameManager] No popup manager: the daily gift popup \"gift\" cannot open"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(gm->dataInGame.gold, 0);  // no first-play record configured: the creation defaults
}

// ---------------------------------------------------------------------------------------------------
// Levels and languages.

TEST_F(GameStartTest, LastLevelLanguageClampsToTheLastLevelOfTheLanguage) {
    // The field entries is the whole list after the load, so each row also checks what happened to
    // the language that was not chosen.
    struct Case {
        std::vector<int> saved;
        int language;
        int lastLevel;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {{7, 1}, 0, 2, {2, 1}},  // English has levels 0..2
        {{2, 9}, 1, 1, {2, 1}},  // Spanish has levels 0..1
        {{1, 0}, 0, 1, {1, 0}},
        {{5}, 1, 0, {5, 0}},  // a language added since: level 0 (the other is clamped when chosen)
    };
    for (const Case& c : cases) {
        DataInGame saved = SavedRecord();
        saved.lastLevelLanguage = c.saved;
        saved.SaveLastLevelLanguage();
        saved.currentLanguage = c.language;
        SaveRecord(saved);
        StartGame();
        EXPECT_EQ(gm->dataInGame.lastLevel, c.lastLevel);
        EXPECT_EQ(gm->dataInGame.lastLevelLanguage, c.entries);
        Restart();
    }
}

TEST_F(GameStartTest, TheSavedLanguageIsAppliedWhenTheControllerStartsAfterEveryComponentExists) {
    DataInGame saved = SavedRecord();
    saved.currentLanguage = 1;
    saved.lastLevelLanguage = {2, 1};
    saved.SaveLastLevelLanguage();
    SaveRecord(saved);
    StartGame();
    // Made after the controller, in the same frame: it hears the language being applied.
    Listener* listener = GameObject::Create("listener")->AddComponent<Listener>();
    // The label takes the word of its type from the current language. JUGAR is the fixture's
    // Spanish word for play, so seeing it below proves that the language change reached the
    // component.
    engine::Label* label = GameObject::Create("play")->AddComponent<engine::Label>();
    label->gameObject()->AddComponent<LanguageText>()->languageType = LanguageType::play;
    EXPECT_THAT(listener->events, IsEmpty());

    // The saved language is applied in Start and not at activation, which gives components made
    // later in the same frame the time to subscribe. That is why the list of events is still empty
    // just before this.
    engine().Tick(kFrame);  // Start: the pack list at once, the labels 0.02 s later
    EXPECT_THAT(listener->events, ElementsAre("RefeshPackList"));
    engine().Advance(0.05f);
    EXPECT_THAT(listener->events, ElementsAre("RefeshPackList", "ChangeLanguage"));
    EXPECT_EQ(label->text(), "JUGAR");
    EXPECT_EQ(gm->GetCurrentLanguage()->name, "ESPAÑOL");
    EXPECT_EQ(gm->dataInGame.lastLevel, 1);
    EXPECT_EQ(gm->GetAllLevel().size(), 2u);  // the Spanish levels
    // Spanish has two daily levels, so the free ones are 0 and 1 and not the three of English.
    EXPECT_THAT(gm->levelsIndexDaily, ElementsAre(0, 1));
}

TEST_F(GameStartTest, SwitchingLanguagePutsThePlayerOnThatLanguagesLevelAndSaves) {
    DataInGame saved = SavedRecord();
    saved.lastLevelLanguage = {2, 1};
    saved.SaveLastLevelLanguage();
    SaveRecord(saved);
    StartGame();
    // Start applies the saved language first, so what is checked after UpdateLanguage() comes from
    // the switch alone.
    engine().Tick(kFrame);
    EXPECT_EQ(gm->dataInGame.lastLevel, 2);
    // Moves from the English entry 2 to the Spanish entry 1 of {2, 1}. The test never calls
    // SaveData(), so the stored values below show that the switch saves by itself.
    gm->UpdateLanguage(1);
    EXPECT_EQ(gm->dataInGame.lastLevel, 1);
    EXPECT_EQ(StoredRecord().currentLanguage, 1);
    EXPECT_EQ(StoredRecord().lastLevel, 1);
}

TEST_F(GameStartTest, ASavedLanguageBeyondTheLanguageFileBecomesTheFirstAndIsSaved) {
    // However large, the saved index sizes nothing: the list keeps one entry per language.
    for (int language : {4, 9, INT_MAX, -3}) {
        // Names the index in a failure message, since the same checks run for four values, one of
        // them negative.
        SCOPED_TRACE(language);
        DataInGame saved = SavedRecord();
        saved.currentLanguage = language;
        SaveRecord(saved);
        StartGame();
        EXPECT_EQ(gm->dataInGame.currentLanguage, 0);
        EXPECT_EQ(gm->dataInGame.lastLevelLanguage.size(), static_cast<size_t>(gm->LanguageCount()));
        EXPECT_EQ(StoredRecord().currentLanguage, 0);
        Restart();
    }
}

// ---------------------------------------------------------------------------------------------------
// Calendar window at load.

TEST_F(GameStartTest, LoadReleasesTheDailyLevelsOfAMonthThatHasPassed) {
    struct Case {
        const char* what;
        Clock::time_point start;
        std::vector<int> indices;  // levelIndexDaily after the load
        bool moved;
    };
    // March 2025 is the start month; day 05-03 got daily level 1, a day of February level 0, and
    // level 2 is in use by a day of April.
    const Case cases[] = {
        {"30 days after the 1st", LocalTime(2025, 3, 31, 9), {1, 0, 2}, false},
        {"31 days after the 1st", LocalTime(2025, 4, 1, 9), {0, 2}, true},
        {"61 days after the 1st", LocalTime(2025, 5, 1, 9), {0, 2}, true},
        {"62 days after the 1st", LocalTime(2025, 5, 2, 9), {}, true},
    };
    // Below 31 days nothing is released. From 31 to 61 days only the levels named by the start
    // month's day records go: the record of 05-03-2025 names level 1, so {1, 0, 2} becomes {0, 2}
    // in the same order. From 62 days on the list is emptied, which also frees the levels no March
    // record names.
    for (const Case& c : cases) {
        DataInGame saved = SavedRecord();
        saved.levelIndexDaily = {1, 0, 2};
        saved.SaveLevelIndexDaily();
        SaveRecord(saved);
        // The only day record in the store. Levels 0 and 2 are in use without a record in March,
        // so a lookup through that month cannot find them.
        store().SetString("05-03-2025", R"({"complete":true,"levelIndex":1})");
        store().SetString("LevelData_0_0_0", "progress of level 0");
        store().SetString("LevelData_1_0_0", "progress of level 1");
        now = c.start;
        StartGame();
        const DataInGame& d = gm->dataInGame;
        EXPECT_EQ(d.levelIndexDaily, c.indices) << c.what;
        EXPECT_EQ(StoredRecord().levelIndexDaily, c.indices) << c.what;
        // The text copy has to follow the list, or the next load would bring released levels back.
        EXPECT_EQ(StoredRecord().levelIndexDailyData, JsonArray::ToJson(c.indices)) << c.what;
        const GiftDate today = gm->Today();
        EXPECT_EQ(d.startMonthCalendar, c.moved ? today.month : 3) << c.what;
        // Taking one off the month is enough here, because the cases that move start in April and
        // May: the limit becomes 3 or 4.
        EXPECT_EQ(d.limitMonthCalendar, c.moved ? today.month - 1 : 2) << c.what;
        const bool all = c.indices.empty();
        // Releasing a level also clears its progress, so the next day that gets it starts from
        // scratch. Level 0 keeps its progress until the case that empties the list.
        EXPECT_EQ(store().GetString("LevelData_1_0_0"), c.moved ? "" : "progress of level 1") << c.what;
        EXPECT_EQ(store().GetString("LevelData_0_0_0"), all ? "" : "progress of level 0") << c.what;
        // The day record keeps its level and completion.
        EXPECT_EQ(store().GetString("05-03-2025"), R"({"complete":true,"levelIndex":1})") << c.what;
        Restart();
    }
}

TEST_F(GameStartTest, ADamagedCalendarStartReleasesEverythingAndStartsThisMonth) {
    engine::LogCapture log;
    DataInGame saved = SavedRecord();
    saved.startMonthCalendar = 0;
    saved.startYearCalendar = 0;
    saved.levelIndexDaily = {0, 1};
    saved.SaveLevelIndexDaily();
    SaveRecord(saved);
    store().SetString("05-03-2025", "not a record");  // not read: nothing of a month is looked up
    StartGame();
    EXPECT_THAT(gm->dataInGame.levelIndexDaily, IsEmpty());
    EXPECT_EQ(gm->dataInGame.startMonthCalendar, 3);
    EXPECT_EQ(gm->dataInGame.startYearCalendar, 2025);
    // An unreadable day record logs a warning of its own, as the next test shows. A count of 1
    // therefore means that only the bad start month was reported and the record was not read.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(GameStartTest, AnUnreadableDayRecordCountsAsNotPlayed) {
    engine::LogCapture log;
    DataInGame saved = SavedRecord();
    saved.levelIndexDaily = {1};
    saved.SaveLevelIndexDaily();
    SaveRecord(saved);
    store().SetString("05-03-2025", "{broken");
    // 32 days after 1 March, so the load goes through the day records of March and meets the
    // broken one. It yields no level to release, so level 1 stays in use.
    now = LocalTime(2025, 4, 2);
    StartGame();
    EXPECT_THAT(gm->dataInGame.levelIndexDaily, ElementsAre(1));
    EXPECT_TRUE(log.ContainsSubstring("\"05-03-2025\""));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// ---------------------------------------------------------------------------------------------------
// Damaged saves and missing resources.

TEST_F(GameStartTest, UnparseableDataIsKeptAsideAndTheGameStartsAsOnAFirstStart) {
    engine::LogCapture log;
    // The text breaks off in the middle, and none of it may be taken over: the gold has to be the
    // first-play amount, not 99999.
    const std::string damaged = R"({"gold":99999,"lastLevel":)";
    store().SetString("Data", damaged);
    StartGame();
    EXPECT_EQ(gm->dataInGame.gold, FirstPlayRecord::GOLD);
    EXPECT_TRUE(GiftOpen());
    EXPECT_EQ(StoredRecord(), gm->dataInGame);
    const fs::path aside = saveFolder() / "Data.unreadable-1.txt";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(aside.string()));

    // Damaged again later: a new file, the first one is kept.
    store().SetString("Data", "[1,2,3]");
    // The new text is valid JSON but an array and not an object, which counts as unreadable too.
    // The number in the file name goes up, so the earlier copy is not overwritten.
    Restart();
    StartGame();
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_EQ(ReadFile(saveFolder() / "Data.unreadable-2.txt"), "[1,2,3]");
    EXPECT_EQ(gm->dataInGame.gold, FirstPlayRecord::GOLD);
}

TEST_F(GameStartTest, AMissingLanguageFileLeavesEnglishOnly) {
    // SetUp() has written this file, so it is removed before the start-up reads it. The text PLAY
    // below then comes from the built-in English.
    fs::remove(assets() / "Language" / "Language.json");
    StartGame();
    ASSERT_EQ(gm->languageDataList().size(), 1u);
    EXPECT_EQ(gm->languageDataList()[0].name, "ENGLISH");
    EXPECT_EQ(gm->GetCurrentLanguage()->languageData.play, "PLAY");
}

TEST_F(GameStartTest, AnotherLanguagesDictionaryIsReadWhenThePlayerSwitchesToIt) {
    StartGame();
    DataGameContainer* data = gm->dataGameContainer();
    // A dictionary may still be loading after the start, so either state is accepted for the
    // current language. For the other one both have to be false.
    EXPECT_TRUE(data->ExtraWordLoaded(0) || data->ExtraWordLoading(0));
    EXPECT_FALSE(data->ExtraWordLoaded(1) || data->ExtraWordLoading(1));
    gm->UpdateLanguage(1);
    EXPECT_TRUE(data->ExtraWordLoading(1) || data->ExtraWordLoaded(1));
    // The lookup needs the words at once, so the dictionary is loaded by the time it answers, as
    // the last line checks. HORSE is an English word and is refused, because only the current
    // language's dictionary counts.
    EXPECT_TRUE(gm->IsExtraWord("PERRO"));
    EXPECT_FALSE(gm->IsExtraWord("HORSE"));
    EXPECT_TRUE(data->ExtraWordLoaded(1));
}

TEST_F(GameStartTest, AMissingCatalogueOrDictionaryIsOneErrorLineNamingItAndTheGameGoesOn) {
    {
        // Each block has its own capture, so the second count starts from 0 and does not include
        // the catalogue's error.
        engine::LogCapture log;
        fs::remove(assets() / "DataFile" / "Catalogue.json");
        StartGame();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring("DataFile/Catalogue"));
        EXPECT_TRUE(gm->GetAllLevel().empty());
        EXPECT_TRUE(gm->levelsIndexDaily.empty());
        EXPECT_EQ(gm->dataInGame.lastLevel, 0);
        EXPECT_TRUE(GiftOpen());
    }
    Restart();
    {
        engine::LogCapture log;
        // Puts the catalogue back, so that the dictionary is the only thing missing in this start.
        fs::copy_file(FixtureAssets() / "DataFile" / "Catalogue.json",
                      assets() / "DataFile" / "Catalogue.json");
        fs::remove(assets() / "DataFile" / "ExtraWord" / "2_Spain_Extra_Word.txt");
        StartGame();
        // Only the current language's dictionary is read at start; Spanish's is missed when first needed.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_TRUE(gm->dataGameContainer()->GetExtraWords(0).Contains("CAT"));
        // This request is the first to need the Spanish file. It gives back an empty dictionary
        // and logs the one error counted next.
        EXPECT_TRUE(gm->dataGameContainer()->GetExtraWords(1).empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring("2_Spain_Extra_Word"));
    }
}

// ---------------------------------------------------------------------------------------------------
// Small operations of the controller.

TEST_F(GameStartTest, SettingGameModeRunsTheEntryOfTheLevelTypeWhenPresent) {
    StartGame();
    std::vector<int> ran;
    const std::vector<std::function<void()>> both = {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }};
    gm->SettingGameMode(both);  // no level yet
    EXPECT_THAT(ran, IsEmpty());
    gm->currentLevelData = gm->GetAllLevel()[1];
    gm->currentLevelData->gameMode = 1;
    // The game mode is the index into the list: mode 1 runs the second entry. The two calls after
    // it have no entry at 1 or an empty one, and calling an empty std::function would throw. Both
    // have to be skipped, so the result stays a single 1.
    gm->SettingGameMode(both);
    gm->SettingGameMode({[&] { ran.push_back(0); }});  // no entry for quote levels
    gm->SettingGameMode({[&] { ran.push_back(0); }, nullptr});
    EXPECT_THAT(ran, ElementsAre(1));
}

TEST_F(GameStartTest, PropertiesFollowTheRecordAndTheCurrentLanguage) {
    StartGame();
    // Ten levels make a chapter, by whole division: 9 gives 0, 10 gives 1, 19 still 1 and 20 gives
    // 2. The numbers may exceed the fixture's three levels because the chapter depends on
    // lastLevel alone.
    for (auto [last, chapter] : {std::pair{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}}) {
        gm->dataInGame.lastLevel = last;
        EXPECT_EQ(gm->CurrentChapter(), chapter) << last;
    }
    EXPECT_EQ(gm->GetPacksData().size(), 1u);
    EXPECT_EQ(gm->GetPacksData()[0].packName, "Farm");
    EXPECT_EQ(gm->GetAllLevelDaily().size(), 3u);
    // Compares addresses: the property hands out the language controller's own list and not a
    // copy.
    EXPECT_EQ(&gm->LanguagesData(), &gm->languageController()->languages);
    EXPECT_EQ(gm->LanguagesData().size(), 2u);
    EXPECT_EQ(gm->GetCurrentThemeData(), nullptr);  // no themes yet
    gm->GetThemeDatas = {ThemeData{.name = "Sky"}, ThemeData{.name = "Sea", .themeIndex = 1}};
    gm->dataInGame.currentTheme = 1;
    ASSERT_NE(gm->GetCurrentThemeData(), nullptr);
    EXPECT_EQ(gm->GetCurrentThemeData()->name, "Sea");
    gm->SetGameMode(GameMode::DAILY);
    EXPECT_EQ(gm->GetGameMode(), GameMode::DAILY);
    // Numbers below 10 are padded with a zero to two digits, and 12 stays as it is.
    EXPECT_EQ(GameManager::ConvertNumber(7), "07");
    EXPECT_EQ(GameManager::ConvertNumber(0), "00");
    EXPECT_EQ(GameManager::ConvertNumber(12), "12");
    EXPECT_EQ(GameManager::Instance(), gm);
}
