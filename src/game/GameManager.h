#pragma once
// The game controller: the scene singleton every other component reaches through
// GameManager::Instance(). It holds the player's progress record, the tunable settings, the shared
// screen elements, the state of the level being played and seven multicast callbacks.
//
// The scene builds the controller's object inactive, adds the controller, sets the settings, the
// scene references, `languages` and the first-play record, then activates the object. Creating it
// (Awake) runs the start-up:
//   1. LoadData: the progress record "Data" (a first start takes the first-play record and opens
//      the daily gift; a later start applies the saved theme, brings the calendar up to date and
//      opens the gift when the last spin lies a whole day back)
//   2. LoadLanguage: the language file (through the language controller, below)
//   3. the extra-word dictionaries of every language
//   4. multi-touch off
//   5. the extra-word counter and its reward indicator
//   6. levelsIndexDaily: the daily levels not yet given to a day
//   7. extraWordsFound: the saved extra words, stamped with the current game time
// Start (after every component of the scene was created) applies the saved language.
//
// Languages. The language part of the controller is the LanguageController component, added to the
// controller's own object at creation: labels, rows and the language popup reach it directly.
// `languages` is the scene's list of rows, handed to the language controller at creation, which
// holds the live list from then on (LanguagesData); languageDataList(), GetCurrentLanguage,
// UpdateLanguage and ChangeLanguage forward to it (ChangeLanguage is raised here too).
//
// Catalogue. Levels, packs and dictionaries come from the DataGameContainer singleton, which the
// scene creates before the controller; when the scene has none the controller adds one to its own
// object.
//
// Time. Dates (daily gift, calendar) are local dates of the engine's clock (Engine::Now); the
// extra-word stamps are game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CalendarItemData.h"
#include "data/DataInGame.h"
#include "data/GameMode.h"
#include "data/GiftDate.h"
#include "data/LevelData.h"
#include "data/PackData.h"
#include "data/PackDataGroup.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "game/ExtraWordFoundTime.h"
#include "localization/LanguageInfor.h"
#include "localization/LanguageObj.h"
#include "engine/Routine.h"
#include "data/ThemeData.h"
#include "data/AchievementsType.h"
#include "data/SpinData.h"
#include "base/SingletonComponent.h"

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class Image;
class KeyValueStore;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

class DataGameContainer;
class LanguageController;
class TestModeBanner;
class WordSquareObj;

class GameManager : public SingletonComponent<GameManager> {
  public:
    // ---- Constants.
    static constexpr int MAX_LEVEL_IN_PACK = 10;
    static constexpr int MAX_WORD_ON_ONE_ROW = 16;
    static constexpr int MAX_WORD_QUOTE_ON_ONE_ROW = 24;
    static constexpr int MAX_WORD_SEARCH_ONE_ROW = 3;
    static constexpr float HEIGHT_SHOW_LEVELS_ITEM = 1000.0f;
    static constexpr float DEFAULT_SIZE_WORD_HINT = 40.0f;
    static constexpr std::string_view CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The gold a first start in test mode receives.
    static constexpr int TEST_MODE_GOLD = 100000;

    // ---- Fields, in declaration order.
    // Invisible dot for quote texts: CreateTextColorClear(".").
    std::string Space;
    // Test mode: a banner, gold on a first start, short tips and chapter thresholds.
    bool testMode = false;
    bool unlockAllLevel = false;          // in test mode: every level completed and reachable
    bool unlockAllTheme = false;          // in test mode: every theme unlocked
    DataInGame dataDefaultFirstPlayGame;  // scene: the progress record of a first start
    int COMPLETED_STAGES_EARN_GOLD = 20;
    int MAX_EXTRA_WORD_FOUND_EARN_GOLD = 10;
    int GOLD_REWARD_COMPLETED_WORD = 60;
    int GOLD_REWARD_DAILY = 10;
    int GOLD_REWARD_EXTRA_WORD = 30;
    int GOLD_REWARD_FREE_COIN = 30;
    int GOLD_BONUS_FOUND_LETTER = 5;
    int GOLD_COST_PLAY_CALENDAR = 25;
    int FONT_SIZE = 500;
    int MIN_FONT_SIZE = 55;
    int MAX_FONT_SIZE = 150;
    std::vector<int> GOLD_REWARD_CALENDAR;  // scene
    int MAX_WORD_SEARCH_ONE_ROW_LEVEL = 2;  // recomputed per level
    int MAX_WORD_ON_ONE_ROW_LEVEL = 16;     // recomputed per level
    float SIZE_WORD_HINT_TILE = 50.0f;
    float WORD_SQUARE_OBJ_SIZE = 60.0f;
    std::vector<int> DAY_COMPLETED_EARN_REWARD_CALENDAR;  // recomputed per month drawn
    int LEVEL_SHOW_TIPS_BOOSTER_HINT = 3;
    int LEVEL_SHOW_TIPS_BOOSTER_MAGNIFIER = 6;
    int LEVEL_SHOW_TIPS_BOOSTER_MAGIC_WAND = 9;
    int LEVEL_SHOW_TIPS_SPECIAL_BONUS = 5;
    int LEVEL_SHOW_TIPS_DAILY_PUZZLE = 24;
    int LEVEL_DIVISION_SHOW_RATE_US = 10;
    // Scene references (null or empty until the scene sets them; every use checks).
    engine::GameObject* winPopup = nullptr;
    engine::GameObject* settingPopup = nullptr;
    std::vector<engine::CanvasGroup*> winShowCanvasGroups;
    std::vector<engine::CanvasGroup*> winHideCanvasGroups;
    engine::Label* levelTips = nullptr;
    std::vector<engine::HorizontalOrVerticalLayoutGroup*> layoutGroups;
    std::vector<engine::Label*> textInfors;
    engine::Label* goldText = nullptr;
    engine::Label* extraWordText = nullptr;
    engine::Image* processFillExtraWord = nullptr;
    engine::RectTransform* goldContainer = nullptr;
    engine::RectTransform* goldIconPoint = nullptr;
    engine::RectTransform* extraWordPoint = nullptr;
    engine::RectTransform* freeGoldPoint = nullptr;
    engine::ParticleSystem* effEarnGold = nullptr;
    std::vector<engine::GameObject*> buttonsHeader;
    std::vector<engine::Color> levelsColor;
    std::vector<SpinData> spinReward;
    engine::GameObject* wheelExtraWord = nullptr;
    std::vector<LanguageObj> languages;  // scene: the rows, handed to the language controller
    // Play state.
    DataInGame dataInGame;
    std::string selectedWord;
    std::string prevSelectedWord;
    std::shared_ptr<LevelData> currentLevelData;
    std::vector<ExtraWordFoundTime> extraWordsFound;
    // Tiles of the current selection with their letters, in insertion order.
    std::vector<std::pair<WordSquareObj*, std::string>> wordSquareSelected;
    int countSelectWrong = 0;
    std::vector<int> levelsIndexDaily;  // daily level indices not yet given to a day
    // languageDataList: see languageDataList() below.
    int textEffectIndex = 0;
    GameMode gameMode = GameMode::NONE;
    // Callbacks (listeners subscribe once and never unsubscribe).
    engine::Event<> RefeshPackList;
    engine::Event<> BackHome;
    engine::Event<> PlayGame;
    engine::Event<> EarnWinReward;
    engine::Event<int> UpdateTheme;  // the theme position
    engine::Event<> CompleteAllLevelInMonth;
    engine::Event<> ChangeLanguage;
    // Properties with storage.
    std::vector<ThemeData> GetThemeDatas;  // filled by the themes screen
    bool PlayClick = false;                // a play request is in progress
    std::string NamePrefabDaily;           // day key of the daily puzzle being played
    CalendarItemData currentCalendarItem;  // its record
    int DayComplete = 0;
    bool IsAnimationWinPlaying() const { return isAnimationWinPlaying_; }
    int DayInMonth = 0;
    bool Play = false;  // board input is accepted
    bool WinDaily = false;
    int GoldRewardDailyIndex = 0;
    engine::Color ColorCurrentSelect;

    GameManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameManager"; }

    // ---- Properties.
    // GetThemeDatas[currentTheme]; null when there is no such theme.
    const ThemeData* GetCurrentThemeData() const;
    // The live rows of the languages (the language controller's).
    std::vector<LanguageObj>& LanguagesData();
    // The texts of every language, in file order (the language controller's).
    std::vector<LanguageInfor>& languageDataList();
    // The entry of the current language; null when none is loaded.
    const LanguageInfor* GetCurrentLanguage() const;
    int CurrentChapter() const { return dataInGame.lastLevel / MAX_LEVEL_IN_PACK; }
    engine::RectTransform* GetGoldIconPoint() const { return goldIconPoint; }
    const std::vector<PackData>& GetPacksData();
    const std::vector<std::shared_ptr<LevelData>>& GetAllLevel();
    const std::vector<std::shared_ptr<LevelData>>& GetAllLevelDaily();
    const PackDataGroup& GetMaxPacksDataLength();
    DataInGame& GetDataInGame() { return dataInGame; }
    const std::vector<engine::Color>& GetLevelsColor() const { return levelsColor; }
    std::shared_ptr<LevelData> GetCurrentLevelData() const { return currentLevelData; }
    GameMode GetGameMode() const { return gameMode; }
    std::vector<SpinData>& GetSpinReward() { return spinReward; }

    // The number of languages (rows of the scene, or entries of the language file when it has more).
    int LanguageCount() const;
    LanguageController* languageController() const { return languageController_; }
    DataGameContainer* dataGameContainer() const { return dataGameContainer_; }

    // ---- Game modes.
    void SetGameMode(GameMode mode) { gameMode = mode; }
    // Runs the action for the current level's type (0 word-search, 1 quote) when the list has it.
    void SettingGameMode(const std::vector<std::function<void()>>& actions);

    // ---- Progress record.
    // Writes the record under "Data"; with saveExtraWord, refreshes the copy of the extra words first.
    void SaveData(bool saveExtraWord);
    // The start-up load (step 1 above).
    void LoadData();
    // The record of a first start: the first-play record with yesterday as the last gift, one level 0
    // per language, and the calendar starting this month.
    void LoadDataDefault();
    // lastLevel := the current language's entry, clamped to that language's last normal level.
    void LastLevelLanguage();
    // Test-mode set-up; the gold a first start receives (0 outside test mode).
    int SetupTestMode();

    // ---- Languages.
    void LoadLanguage();
    void UpdateLanguage(int languageIndex);

    // ---- Gold, header (economy).
    // Adds `value` (negative spends) to the balance, shows it on the gold counter and saves (no lower
    // bound: callers test CanBuy first). A gain also counts the EARN_COIN quest 0.02 s later
    // (SetAchievement) and, with useSound, plays "gold_earn"; spending does neither.
    void UpdateGold(int value, bool useSound);
    // "<color=#00000000>" + infor + "</color>": text that takes its place but cannot be seen.
    static std::string CreateTextColorClear(const std::string& infor);
    // Two digits below 10 ("07"), plain decimal otherwise.
    static std::string ConvertNumber(int number);

    // ---- Themes.
    // Raises UpdateTheme with the position.
    void ChangeTheme(int position);

    // ---- Calendar.
    // The calendar starts this month; the limit is the month before.
    void RefeshCalendar();
    // Releases the daily levels of a month that has passed (see CalendarWindow) and saves.
    void UpdateCalendar();
    // The record stored under the day key `dayData` ("07-03-2021", CalendarDay::Key); defaults when
    // absent or unreadable.
    CalendarItemData LoadCalendarItemData(const std::string& dayData) const;
    // The daily level of the current language for a day played for the first time: a uniform draw
    // moved up past the indices in levelIndexDaily, wrapping to 0 (DailyLevelDraw). When every daily
    // level is in use the one handed out longest ago comes again, started afresh (its play state is
    // cleared), after a warning. Null (an error) when the language has no daily levels. The caller
    // stores the level's ID for the day (CalendarDay::AssignLevel) and saves.
    std::shared_ptr<LevelData> GetRandomLevelDaily();
    // Whether DayComplete is the count of a tier of DAY_COMPLETED_EARN_REWARD_CALENDAR: then
    // GoldRewardDailyIndex := the first such tier and GOLD_REWARD_DAILY := its gold. Otherwise (or
    // when the tier has no gold in GOLD_REWARD_CALENDAR, an error) nothing changes.
    bool CanEarnDailyReward();
    // Raises CompleteAllLevelInMonth (the reward of a calendar tier has been paid).
    void ReturnCalendarWhenEarnReward();

    // ---- Extra words.
    // The counter: fill = found / MAX_EXTRA_WORD_FOUND_EARN_GOLD (0..1), text = found.
    void ShowExtraInfor();
    // Hides the reward indicator below MAX_EXTRA_WORD_FOUND_EARN_GOLD found words, else shows it
    // 0.04 s later.
    void CheckEarnRewardExtraWord();

    // ---- Level play (GameManagerPlay.cpp).
    // The menu's play button and the win popup's next button: the player's level in NORMAL mode,
    // guarded against double taps (PlayClick, cleared 0.2 s later).
    void PlayGameLastLevel();
    // A chosen level in the mode the caller set (levels screen, calendar, how to play).
    void PlayGameSelectedLevel(int level);
    // Sets the level up (false, logged, when its record is missing or unreadable: nothing starts and
    // the screen stays as it is).
    bool SetUpGame(int level);
    bool SetCurrentLevelData(int level);
    // Judges the finished selection; wrongAction returns the selection's capsule to the pool.
    void CheckSelectWord(std::function<void()> wrongAction);
    bool IsWordInLevel();
    bool IsExtraWord(const std::string& word);
    void SelectedWrongWord(std::function<void()> wrongAction);
    void EarnRewardExtraWord(bool doubleReward);
    void WinGame();
    engine::Routine MoveWordHintTile();
    bool HighestLevel();
    bool ExtendLevel();
    // The level being played is the player's current normal level (lastLevel): only its win moves
    // the player on. A replay of an earlier level, the tutorial from the settings or a daily puzzle
    // leaves lastLevel where it is.
    bool PlayingCurrentLevel() const;
    void UpdateNextLevel();
    static std::string RemoveWhiteSpace(const std::string& word);
    // Leaving the level (the game screen's back button and back key).
    void OnEventBack();

    // ---- Gold and header (GameManagerEconomy.cpp). UpdateGold is above.
    bool CanBuy(int value);
    void EarnRewardGold(int total, engine::Vector2 position, int count);
    engine::Routine ShowGoldReward(int total, engine::Vector2 position, int count);
    void GoldMoveEffectUpdateGold(int obj);
    void OnEventOpenWindowFreeGold(bool close);
    void OnEventEarnFreeGold();
    void ExtraWordReward(bool doubleReward);
    static engine::Routine AnimationProgressSlider(engine::Image* processImage, float fillAmount,
                                                   float smoothSpeed, std::function<void()> action,
                                                   float waitTimeBegin);
    static engine::Routine ScaleAnimation(engine::RectTransform* rectTransform, float scale,
                                          float durationScale);
    static void ScaleObj(engine::RectTransform* rectTransform, float scale, float durationScale);
    void ShowHeaderInfor(const std::vector<std::string>& infors);
    void ShowButtonsHeader(const std::vector<int>& buttonsShow);
    void ShowButtonHeaderScreen();
    static void VisibleCanvasGroup(engine::CanvasGroup* canvasObj, bool visible);

    // ---- Themes and the win popup (GameManagerProgression.cpp). ChangeTheme is above.
    int CompleteStageEarnTheme(int currentIndex, int prevIndex) const;
    void UnlockTheme(int themeIndex);
    void WinReward();
    void BackToMenu();

    // ---- Menu answers (GameManagerMenu.cpp).
    void ShowQuestTips();
    void OnEventShowRateUs(bool rate);

    // ---- Services above the controller, connected by the scene when it builds them. Unset: nothing
    // happens (the quest count, the tutorial step or the booster help is skipped).
    // AchievementScreenPopup.SetAchievement(kind, amount).
    std::function<void(AchievementsType kind, int amount)> setAchievement;
    void SetAchievement(AchievementsType kind, int amount) {
        if (setAchievement) setAchievement(kind, amount);
    }
    // TutorialManager.NextTutorial and EndTutorial.
    std::function<void()> nextTutorial;
    std::function<void()> endTutorial;
    // BoosterManager.HelpWhenSelectWrong(count).
    std::function<void(int count)> helpWhenSelectWrong;

    // ---- Time.
    // Today's local date on the engine's clock.
    GiftDate Today() const;

    // The test-mode banner while there is one.
    TestModeBanner* testModeBanner() const;
    // Whether the daily gift popup is waiting for the popup manager (opened when the controller starts).
    bool dailyGiftPending() const { return dailyGiftPending_; }
    // Requests for a set of header elements so far: a gold counter shown only for flying coins goes
    // again only if no request came since.
    uint64_t HeaderRequests() const { return headerRequests_; }

  private:
    // How a miss looks to the player (it counts as a miss all the same): a bonus word reads as a
    // success, a word found before points at its entry and capsule, anything else is wrong.
    enum class MissLook { Wrong, ExtraWord, FoundBefore };
    MissLook missLook_ = MissLook::Wrong;

    engine::Engine* EngineOf() const;
    engine::KeyValueStore* Store() const;
    void FindCatalogue();
    void SetUpLanguageController();
    // Opens "gift" now when the popup manager has been created, else when the controller starts.
    void OpenDailyGift();
    void ComputeLevelsIndexDaily();
    void StampExtraWords();

    bool isAnimationWinPlaying_ = false;
    // Counts level set-ups: the delayed steps of a level's win do nothing once another level started.
    uint64_t playSerial_ = 0;
    uint64_t headerRequests_ = 0;
    engine::RoutineId slideRoutine_ = 0;  // the word list's slide of the win
    LanguageController* languageController_ = nullptr;
    DataGameContainer* dataGameContainer_ = nullptr;
    uint64_t testModeBannerId_ = 0;
    bool dailyGiftPending_ = false;
    bool started_ = false;
    bool storeMissingLogged_ = false;
};
