/*
 * Starts the game controller and answers the questions the rest of the game asks it about levels,
 * languages, themes, the calendar and extra words. Awake finds the catalogue and the language
 * controller first, because loading the progress record already needs the language count and the
 * level lists; Start then finishes what had to wait for the other components. Most methods work on
 * the shared record dataInGame, whose currentLanguage selects the packs and levels handed out.
 * SaveData writes that record to the engine's key-value store, and a missing store, catalogue or
 * language controller leads to an empty answer or a skipped step.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "calendar/CalendarDay.h"
#include "calendar/CalendarRewardTiers.h"
#include "calendar/CalendarWindow.h"
#include "calendar/DailyLevelDraw.h"
#include "data/DataGameContainer.h"
#include "data/PersistentKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/TestModeBanner.h"
#include "localization/LanguageController.h"
#include "ui/PopupManager.h"
#include "base/Timer.h"

namespace {

constexpr const char* kGiftPopup = "gift";
constexpr float kShowWheelExtraWordDelay = 0.04f;
// GetThemeDatas is filled by the themes screen, so the unlocking in test mode waits this long
// before reading it.
constexpr float kUnlockAllThemeDelay = 0.1f;

}  // namespace

GameManager::GameManager() : Space(CreateTextColorClear(".")) {}

// ---------------------------------------------------------------------------------------------------
// Start-up.

void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    // These two come before LoadData, which reaches both through LanguageCount, GetAllLevel and
    // GetAllLevelDaily.
    FindCatalogue();
    SetUpLanguageController();
    // The banner is remembered by object id, not by pointer; testModeBanner() looks it up again
    // for each use.
    if (testMode && !testModeBanner()) testModeBannerId_ = TestModeBanner::Create()->gameObject()->id();

    // 1. The progress record (theme, calendar and daily gift with it).
    LoadData();
    // 2. The language list; the record is saved.
    LoadLanguage();
    // 3. The dictionary of the current language (another is read when the language changes).
    if (dataGameContainer_) dataGameContainer_->LoadExtraWord(LanguageCount(), dataInGame.currentLanguage);
    // 4. One pointer drives the board.
    if (engine::Engine* e = EngineOf()) e->input().multiTouchEnabled = false;
    // 5. The extra-word counter.
    ShowExtraInfor();
    // Awake has no wheel state to keep: the saved word count alone decides whether the indicator
    // is hidden or scheduled to appear.
    CheckEarnRewardExtraWord();
    // 6. Daily levels still free for a new day.
    ComputeLevelsIndexDaily();
    // 7. The saved extra words, found "now".
    StampExtraWords();
}

void GameManager::Start() {
    // Set before OpenDailyGift is called below, which would otherwise put the gift off again with
    // no later Start to open it.
    started_ = true;
    // Every component of the scene exists now: the labels take the saved language.
    UpdateLanguage(dataInGame.currentLanguage);
    if (dailyGiftPending_) OpenDailyGift();
}

void GameManager::OnDestroy() {
    SingletonComponent<GameManager>::OnDestroy();
    // The banner goes with the controller (with the whole scene, it goes anyway).
    const bool sceneGoing = scene() && scene()->tearingDown();
    // While the scene is being torn down the banner is left to it; only when the controller goes
    // alone is it destroyed here.
    if (TestModeBanner* banner = testModeBanner(); banner && !sceneGoing)
        engine::GameObject::Destroy(banner->gameObject());
    testModeBannerId_ = 0;
}

// Tries the registered singleton, then a search of the scene, and only then adds a catalogue to
// this object, so an existing one is not doubled.
void GameManager::FindCatalogue() {
    if (DataGameContainer::Exists()) {
        dataGameContainer_ = DataGameContainer::instance;
        return;
    }
    if (engine::Scene* s = scene()) dataGameContainer_ = s->FindObjectOfType<DataGameContainer>(true);
    if (!dataGameContainer_) dataGameContainer_ = gameObject()->AddComponent<DataGameContainer>();
}

void GameManager::SetUpLanguageController() {
    languageController_ = gameObject()->GetOrAddComponent<LanguageController>();
    // An empty scene list does not overwrite rows the language controller already has. The list is
    // copied, so later changes to `languages` do not reach the controller.
    if (!languages.empty()) languageController_->languages = languages;
    // The language controller works on this record through these callbacks: currentLanguage
    // returns a reference, so what it assigns there lands directly in dataInGame. They capture
    // this controller and must not be called after it is gone.
    languageController_->bindings = {
        .currentLanguage = [this]() -> int& { return dataInGame.currentLanguage; },
        .saveData = [this] { SaveData(false); },
        .lastLevelLanguage = [this] { LastLevelLanguage(); },
        .refeshPackList = [this] { RefeshPackList.Invoke(); },
    };
    // Adds a listener on each call, so running this set-up twice would raise ChangeLanguage twice
    // per change.
    languageController_->ChangeLanguage.AddListener([this] { ChangeLanguage.Invoke(); });
}

// Fills dataInGame from the store, or from the first-play record when nothing usable is stored.
// The record has to be in place before the theme, calendar and gift steps, which all read it.
void GameManager::LoadData() {
    engine::KeyValueStore* store = Store();
    const GiftDate today = Today();
    DataInGame loaded;
    // Stays FirstStart without a store, so the game still starts, with default progress.
    DataInGame::StoredState state = DataInGame::StoredState::FirstStart;
    if (store) {
        state = DataInGame::ReadStored(*store, LanguageCount(), loaded);
    } else {
        engine::Log::Error("[GameManager] No save store: the progress is neither loaded nor saved");
        storeMissingLogged_ = true;
    }

    if (state == DataInGame::StoredState::Loaded) {
        dataInGame = std::move(loaded);
        dataInGame.ReduceProgressEarnReward(COMPLETED_STAGES_EARN_GOLD);
        SetupTestMode();  // a later start keeps the gold it has
        // Adding 0 changes no balance; the call is there to put the loaded gold on the counter.
        UpdateGold(0, false);
        ChangeTheme(dataInGame.currentTheme);
        UpdateCalendar();
        if (dataInGame.DaysSinceGift(today) >= 1) OpenDailyGift();
    } else {
        // A first start, also when the saved text could not be read (it was kept aside).
        LoadDataDefault();
        // SetupTestMode returns TEST_MODE_GOLD, 100000, in test mode and 0 otherwise, so a normal
        // first start keeps the gold of the first-play record.
        UpdateGold(SetupTestMode(), false);
        OpenDailyGift();
    }
    // Comes after both branches because SetupTestMode may just have rewritten the per-language
    // levels that it reads.
    LastLevelLanguage();
}

void GameManager::LoadDataDefault() {
    // The whole record is replaced first; the next two calls then adjust the copy, and the scene's
    // first-play record stays as it was.
    dataInGame = dataDefaultFirstPlayGame;
    dataInGame.SetUpFirstStart(LanguageCount(), Today());
    RefeshCalendar();
}

void GameManager::LastLevelLanguage() {
    // -1 when the current language has no normal levels or there is no catalogue.
    const int lastIndex = static_cast<int>(GetAllLevel().size()) - 1;
    dataInGame.ApplyLastLevelLanguage(lastIndex, LanguageCount());
}

void GameManager::SaveData(bool saveExtraWord) {
    // The flag only decides whether the record's Save step runs first; the record is written to
    // the store either way.
    if (saveExtraWord) dataInGame.Save();
    engine::KeyValueStore* store = Store();
    if (!store) {
        if (!storeMissingLogged_)
            engine::Log::Error("[GameManager] No save store: the progress is neither loaded nor saved");
        // Saves are frequent, so the missing store is logged once; LoadData sets the same flag.
        storeMissingLogged_ = true;
        return;
    }
    dataInGame.WriteStored(*store);
}

// Does nothing and returns 0 outside test mode. It changes settings and the record but adds no
// gold itself: the caller decides whether to use the returned amount.
int GameManager::SetupTestMode() {
    if (!testMode) return 0;
    engine::KeyValueStore* store = Store();
    if (unlockAllLevel && dataGameContainer_) {
        dataInGame.lastLevelLanguage.clear();
        const int count = LanguageCount();
        for (int i = 0; i < count; ++i) {
            const int levels = static_cast<int>(dataGameContainer_->NormalLevels(i).size());
            // The entry is the number of levels, one past the last index: with 30 levels it is 30,
            // and LastLevelLanguage brings it down to 29 when it is applied.
            dataInGame.lastLevelLanguage.push_back(levels);
            engine::Log::Info("Last Level " + std::to_string(levels));
            if (store)
                for (int j = 0; j < levels; ++j) store->SetInt(PersistentKeys::LevelCompleted(j, 0, i), 1);
        }
        dataInGame.SaveLastLevelLanguage();
    }
    if (unlockAllTheme) {
        Timer::Schedule(this, kUnlockAllThemeDelay, [this] {
            const int count = static_cast<int>(GetThemeDatas.size());
            if (count == 0) {
                engine::Log::Warning("[GameManager] Test mode: no themes to unlock");
                return;
            }
            // With 5 themes this becomes 4 and the loop sets the keys of positions 0 to 3. Each
            // key is built from the theme's own themeIndex, which need not equal its position.
            dataInGame.themeIndexEarn = count - 1;
            if (engine::KeyValueStore* s = Store())
                for (int i = 0; i + 1 < count; ++i)
                    s->SetInt(PersistentKeys::Theme(GetThemeDatas[static_cast<size_t>(i)].themeIndex), 1);
            SaveData(false);
        });
    }
    // These replace the scene's settings for the rest of the run, so the daily puzzle tip and the
    // chapter reward come early.
    LEVEL_SHOW_TIPS_DAILY_PUZZLE = 0;
    COMPLETED_STAGES_EARN_GOLD = 3;
    return TEST_MODE_GOLD;
}

// Has three outcomes: the popup is queued now, left pending until Start, or, once started with no
// manager to be had, given up with an error.
void GameManager::OpenDailyGift() {
    // The manager is usable once it has been created: its creation initialises the popups and
    // clears the open-popup stack. Before that, the popup waits for this controller's Start.
    PopupManager* manager = PopupManager::instance;
    // The static pointer may belong to another scene or to a destroyed manager, so both are ruled
    // out before it is used.
    if (manager && !manager->IsDestroyed() && manager->scene() == scene()) {
        dailyGiftPending_ = false;
        manager->ShowQueued(kGiftPopup);
        return;
    }
    if (!started_) {
        dailyGiftPending_ = true;
        return;
    }
    dailyGiftPending_ = false;
    // Reached only after Start, when waiting longer would not help.
    if (PopupManager* late = PopupManager::Instance()) {
        late->ShowQueued(kGiftPopup);
        return;
    }
    engine::Log::Error("[GameManager] No popup manager: the daily gift popup \"gift\" cannot open");
}

// Rebuilds the list from scratch for the current language: with 5 daily levels and 1 and 3 already
// given out, it ends as 0, 2, 4. A used index that is repeated or out of range removes nothing.
void GameManager::ComputeLevelsIndexDaily() {
    const int count = static_cast<int>(GetAllLevelDaily().size());
    levelsIndexDaily.clear();
    for (int i = 0; i < count; ++i) levelsIndexDaily.push_back(i);
    for (int used : dataInGame.levelIndexDaily) std::erase(levelsIndexDaily, used);
}

void GameManager::StampExtraWords() {
    // Read once, so all saved words carry the same stamp.
    const float now = engine::Time::time();
    extraWordsFound.clear();
    extraWordsFound.reserve(dataInGame.extraWordFound.size());
    for (const std::string& word : dataInGame.extraWordFound) extraWordsFound.push_back({word, now});
}

TestModeBanner* GameManager::testModeBanner() const {
    // An id of 0 means no banner. Looking the object up by id gives null once it has been
    // destroyed, where a stored pointer would dangle.
    if (!testModeBannerId_ || !scene()) return nullptr;
    engine::GameObject* object = scene()->ObjectById(testModeBannerId_);
    return object && !object->IsDestroyed() ? object->GetComponent<TestModeBanner>() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Properties.

const ThemeData* GameManager::GetCurrentThemeData() const {
    // currentTheme is a position in GetThemeDatas, which is empty until the themes screen fills
    // it, so callers must expect null. The pointer goes into the vector and does not survive a
    // refill.
    const int at = dataInGame.currentTheme;
    if (at < 0 || at >= static_cast<int>(GetThemeDatas.size())) return nullptr;
    return &GetThemeDatas[static_cast<size_t>(at)];
}

// Before the language controller is set up this is the scene's own list; afterwards it is the
// controller's copy, so callers should ask again and not keep the reference across start-up.
std::vector<LanguageObj>& GameManager::LanguagesData() {
    return languageController_ ? languageController_->languages : languages;
}

std::vector<LanguageInfor>& GameManager::languageDataList() {
    // Callers get a reference they can write to, so the shared empty list is cleared on each call
    // and nothing added earlier shows up again.
    static std::vector<LanguageInfor> none;
    if (!languageController_) {
        none.clear();
        return none;
    }
    return languageController_->languageDataList;
}

const LanguageInfor* GameManager::GetCurrentLanguage() const {
    return languageController_ ? languageController_->GetCurrentLanguage() : nullptr;
}

int GameManager::LanguageCount() const {
    if (languageController_) return languageController_->LanguageCount();
    return static_cast<int>(languages.size());
}

const std::vector<PackData>& GameManager::GetPacksData() {
    // A static empty list gives the returned reference something to refer to when there is no
    // catalogue; the level and pack getters below do the same.
    static const std::vector<PackData> none;
    return dataGameContainer_ ? dataGameContainer_->Packs(dataInGame.currentLanguage) : none;
}

const std::vector<std::shared_ptr<LevelData>>& GameManager::GetAllLevel() {
    static const std::vector<std::shared_ptr<LevelData>> none;
    return dataGameContainer_ ? dataGameContainer_->NormalLevels(dataInGame.currentLanguage) : none;
}

const std::vector<std::shared_ptr<LevelData>>& GameManager::GetAllLevelDaily() {
    static const std::vector<std::shared_ptr<LevelData>> none;
    return dataGameContainer_ ? dataGameContainer_->DailyLevels(dataInGame.currentLanguage) : none;
}

const PackDataGroup& GameManager::GetMaxPacksDataLength() {
    static const PackDataGroup none;
    return dataGameContainer_ ? dataGameContainer_->MaxPacksDataLength() : none;
}

// ---------------------------------------------------------------------------------------------------
// Game modes.

void GameManager::SettingGameMode(const std::vector<std::function<void()>>& actions) {
    // Without a current level, or with a type outside the list, no action runs.
    if (!currentLevelData) return;
    const int type = currentLevelData->gameMode;
    if (type < 0 || type >= static_cast<int>(actions.size())) return;
    // An empty std::function is skipped, since calling one throws.
    if (const auto& action = actions[static_cast<size_t>(type)]) action();
}

// ---------------------------------------------------------------------------------------------------
// Languages.

void GameManager::LoadLanguage() {
    if (languageController_) languageController_->LoadLanguage();
}

void GameManager::UpdateLanguage(int languageIndex) {
    // The dictionary is prepared before the language controller is told of the index. Each half is
    // skipped when its component is missing.
    if (dataGameContainer_) dataGameContainer_->PrepareExtraWord(languageIndex);
    if (languageController_) languageController_->UpdateLanguage(languageIndex);
}

// ---------------------------------------------------------------------------------------------------
// Gold.

// ---------------------------------------------------------------------------------------------------
// Themes.

// ---------------------------------------------------------------------------------------------------
// Calendar.

void GameManager::RefeshCalendar() {
    CalendarWindow::Refesh(dataInGame, Today());
}

// Needs a loaded record, because the daily levels are looked up by its currentLanguage. The record
// is saved only when the calendar step released something.
void GameManager::UpdateCalendar() {
    const CalendarWindow::Release release =
        CalendarWindow::Update(dataInGame, Today(), dataInGame.currentLanguage, GetAllLevelDaily(), Store());
    if (release != CalendarWindow::Release::None) SaveData(false);
}

CalendarItemData GameManager::LoadCalendarItemData(const std::string& dayData) const {
    return CalendarDay::Load(Store(), dayData);
}

// Only picks a level: levelIndexDaily is not changed here, so until the caller stores the choice,
// a second call may return the same level.
std::shared_ptr<LevelData> GameManager::GetRandomLevelDaily() {
    const auto& levels = GetAllLevelDaily();
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        engine::Log::Error("[Calendar] The language " + std::to_string(dataInGame.currentLanguage) +
                           " has no daily levels: no level for the day");
        return nullptr;
    }
    // From the engine's seeded generator, so that a run can be replayed.
    const int draw = engine::Random::Range(0, count);
    const DailyLevelDraw::Result pick = DailyLevelDraw::Pick(count, dataInGame.levelIndexDaily, draw);
    std::shared_ptr<LevelData> level = levels[static_cast<size_t>(pick.index)];
    if (!level) {
        engine::Log::Error("[Calendar] The daily level " + std::to_string(pick.index) + " is missing");
        return nullptr;
    }
    if (pick.reused) {
        engine::Log::Warning("[Calendar] Every daily level is given to a day; the level " +
                             std::to_string(pick.index) + ", handed out longest ago, is played again");
        // The level object is shared with the catalogue, so clearing it affects each holder of
        // that level and not a private copy.
        level->ClearDataWhenReplay(dataInGame.currentLanguage);
    }
    return level;
}

bool GameManager::CanEarnDailyReward() {
    // Compares DayComplete with the day counts of the month drawn last, so both must be up to date
    // before the call.
    const int tier = CalendarRewardTiers::TierReached(DAY_COMPLETED_EARN_REWARD_CALENDAR, DayComplete);
    if (tier < 0) return false;
    if (tier >= static_cast<int>(GOLD_REWARD_CALENDAR.size())) {
        engine::Log::Error("[Calendar] The reward tier " + std::to_string(tier) +
                           " has no gold in GOLD_REWARD_CALENDAR");
        return false;
    }
    // Both fields are written only after the checks, so they stay a matching pair: with gold
    // values 20 and 40, tier 1 sets the index to 1 and the gold to 40.
    GoldRewardDailyIndex = tier;
    GOLD_REWARD_DAILY = GOLD_REWARD_CALENDAR[static_cast<size_t>(tier)];
    return true;
}

void GameManager::ReturnCalendarWhenEarnReward() {
    CompleteAllLevelInMonth.Invoke();
}

// ---------------------------------------------------------------------------------------------------
// Extra words.

void GameManager::ShowExtraInfor() {
    const int count = static_cast<int>(dataInGame.extraWordFound.size());
    if (processFillExtraWord) {
        // 4 words with a goal of 10 fill 0.4, and 13 are clamped to 1. A goal of 0 or less would
        // divide by zero or turn negative, so then one word counts as full and none as empty.
        float fill = MAX_EXTRA_WORD_FOUND_EARN_GOLD > 0
                         ? static_cast<float>(count) / static_cast<float>(MAX_EXTRA_WORD_FOUND_EARN_GOLD)
                         : (count > 0 ? 1.0f : 0.0f);
        processFillExtraWord->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    if (extraWordText) extraWordText->SetText(std::to_string(count));
}

void GameManager::CheckEarnRewardExtraWord() {
    const int count = static_cast<int>(dataInGame.extraWordFound.size());
    // Reaching the goal exactly is enough: 9 of 10 hides the indicator at once, 10 of 10 schedules
    // it.
    if (count < MAX_EXTRA_WORD_FOUND_EARN_GOLD) {
        if (wheelExtraWord) wheelExtraWord->SetActive(false);
        return;
    }
    Timer::Schedule(this, kShowWheelExtraWordDelay, [this] {
        // Checked when the timer fires, not when it is scheduled.
        if (wheelExtraWord) wheelExtraWord->SetActive(true);
    });
}

// ---------------------------------------------------------------------------------------------------
// Services.

GiftDate GameManager::Today() const {
    engine::Engine* e = EngineOf();
    // Without an engine the date falls back to the system clock's epoch, a fixed day, not the
    // device's present date.
    return GiftDate::FromLocalTime(e ? e->Now() : std::chrono::system_clock::time_point{});
}

// The engine that owns this scene is preferred; the current one serves while the controller has no
// scene or the scene has no engine.
engine::Engine* GameManager::EngineOf() const {
    if (engine::Scene* s = scene())
        if (s->engine()) return s->engine();
    return engine::Engine::Current();
}

engine::KeyValueStore* GameManager::Store() const {
    engine::Engine* e = EngineOf();
    // The engine keeps ownership of the store, so callers use the pointer at once, test it for
    // null and do not keep it.
    return e ? e->store.get() : nullptr;
}
