// The controller's level play: starting a level, judging every finished selection (a level word, an
// extra word or a miss), the extra-word counter's reward, the win sequence and the player's level.
//
// Quote levels keep a word's written form ("WORLD'S") while the board spells its letters only
// ("WORLDS"): a selection is compared with the letters and digits of each word (SearchText), and the
// board and the word list are handed the word's own text where they key by it.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "calendar/CalendarDay.h"
#include "data/DataGameContainer.h"
#include "data/LevelDataJson.h"
#include "data/LevelSetupContext.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "game/LiveInstance.h"
#include "localization/LanguageController.h"
#include "ui/EffectManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "ui/TextMoveEffect.h"
#include "ui/TextShowEffect.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"
#include "wordlist/ShowWordSelected.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTileManager.h"

namespace {

constexpr float kPlayClickGuard = 0.2f;
constexpr float kBoardSetUpDelay = 0.02f;
constexpr int kWordListTopPadding = 5;
constexpr int kWordListWinTopPadding = 230;
constexpr int kWordListSlideStep = 6;
constexpr float kWordListSlideTime = 0.5f;  // of half-frame time: about one second
constexpr float kShowFoundWordDelay = 0.3f;
constexpr float kPraiseDelay = 0.02f;
constexpr float kShowWrongWordDelay = 0.02f;
constexpr float kShowExtraInforDelay = 0.45f;
constexpr float kExtraWordTipsDelay = 0.2f;
constexpr float kExtraWordRepeatPulseAfter = 2.0f;
constexpr float kExtraWordPulseScale = 1.2f;
constexpr float kExtraWordRepeatPulseTime = 0.3f;
constexpr float kExtraWordArrivalPulseTime = 0.1f;
constexpr float kExtraWordLetterSize = 40.0f;
constexpr int kExtraWordRewardPieces = 3;
// The drop, slide and popup delays all count from the moment WinGame schedules them, while the
// header, fade and end delays count from the step that starts them. The whole sequence therefore
// ends at 2.9 + 0.3 = 3.2 s.
constexpr float kWinDropDelay = 1.2f;
constexpr float kWinSlideDelay = 2.0f;
constexpr float kWinHeaderDelay = 0.02f;
constexpr float kWinFadeTime = 0.2f;
constexpr float kWinPopupDelay = 2.9f;
constexpr float kWinEndDelay = 0.3f;
constexpr const char* kGameScreen = "game";
constexpr const char* kMenuScreen = "menu";
constexpr const char* kCalendarScreen = "calendar";
constexpr const char* kWinPopup = "win";
constexpr const char* kTipsPopup = "tips";
const std::vector<int> kExtraWordTipsPages = {6, 7};

void PlaySound(const std::string& name) {
    if (SoundManager* sounds = LiveInstance<SoundManager>()) sounds->SoundPlayOneShot(name);
}

// A missing screen manager is logged and otherwise ignored, so a level that was already set up
// stays set up.
void ShowScreen(const std::string& id) {
    if (ScreenObjManager* screens = LiveInstance<ScreenObjManager>()) {
        screens->Show(id);
        return;
    }
    engine::Log::Error("[GameManager] No screen manager: the screen \"" + id + "\" cannot show");
}

// The letters and digits of a word, upper-cased (what it spells on the board).
std::string Spelled(const std::string& word) {
    return LevelDataJson::SearchText(word);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Starting a level.

void GameManager::PlayGameLastLevel() {
    // A second tap within 0.2 s is dropped, so the level is not set up twice. The timer lifts the
    // guard even when the level fails to start, and OnEventBack lifts it early.
    if (PlayClick) return;
    PlayClick = true;
    Timer::Schedule(this, kPlayClickGuard, [this] { PlayClick = false; });
    gameMode = GameMode::NORMAL;
    if (SetUpGame(dataInGame.lastLevel)) ShowScreen(kGameScreen);
}

// Plays in whatever gameMode holds at the call, so a caller picking a daily puzzle must set the
// mode first. The screen changes only when the set-up succeeded.
void GameManager::PlayGameSelectedLevel(int level) {
    if (SetUpGame(level)) ShowScreen(kGameScreen);
}

// Picks the record from the daily or the normal list, sets it up and publishes it as
// currentLevelData. Every failing path returns before the publication, so the previous level's
// record stays in place. gameMode may still have changed from NORMAL to TUTORIAL by then.
bool GameManager::SetCurrentLevelData(int level) {
    const int language = dataInGame.currentLanguage;
    // The first level is always played as the tutorial.
    if (level == 0 && gameMode == GameMode::NORMAL) gameMode = GameMode::TUTORIAL;
    const bool daily = gameMode == GameMode::DAILY;
    // NONE counts as the tutorial here: both modes play index 0, whatever level was passed.
    const bool tutorial = gameMode == GameMode::TUTORIAL || gameMode == GameMode::NONE;
    const auto& levels = daily ? GetAllLevelDaily() : GetAllLevel();
    const int index = tutorial ? 0 : level;
    // The sign is tested before the index is cast to an unsigned type, and an empty slot in the
    // list is refused like an index out of range.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)]) {
        engine::Log::Error(std::string("[GameManager] No ") + (daily ? "daily" : "normal") + " level " +
                           std::to_string(index) + " in the language " + std::to_string(language) +
                           ": the level does not start");
        return false;
    }
    std::shared_ptr<LevelData> record = levels[static_cast<size_t>(index)];
    // The tutorial drops its stored progress on every start, so its steps do not meet words found
    // in an earlier run.
    if (tutorial) record->ClearDataWhenReplay(language);

    LevelSetupContext context;
    context.lastLevel = dataInGame.lastLevel;
    context.gameMode = gameMode;
    context.levelShowTipsSpecialBonus = LEVEL_SHOW_TIPS_SPECIAL_BONUS;
    context.language = language;
    if (!record->SetUp(context)) return false;  // the reason is logged
    currentLevelData = record;

    const int width = record->gridWidth;
    // Limits for the word rows, derived from the board's width: a width of 2 gives 4, raised to 6,
    // and a width of 5 gives 10 unless the general maximum is lower. std::clamp needs its lower
    // bound not to exceed the upper one, so the two maximums must be at least 6 and 2.
    MAX_WORD_ON_ONE_ROW_LEVEL = std::clamp(2 * width, 6, MAX_WORD_ON_ONE_ROW);
    MAX_WORD_SEARCH_ONE_ROW_LEVEL = std::clamp(width - 1, 2, MAX_WORD_SEARCH_ONE_ROW);

    // A level completed earlier starts over with nothing found; an unfinished one gets its found
    // words back. This must come before the word list and the board are built from the record.
    if (record->IsLevelCompleted(language))
        record->ClearDataWhenReplay(language);
    else
        record->LoadFoundWord(language);
    return true;
}

// Resets the state of the last play, loads the record, then rebuilds header, word list, board and
// win groups. It returns false when the record cannot be used, and the callers then keep the
// current screen.
bool GameManager::SetUpGame(int level) {
    // A win cut short by a new level cannot clear this flag itself, since its timers stop once the
    // serial changes. Left set, it would block OnEventBack and the next win.
    isAnimationWinPlaying_ = false;
    countSelectWrong = 0;
    textEffectIndex = 0;
    prevSelectedWord.clear();
    if (!SetCurrentLevelData(level)) return false;
    // From here on, the delayed win steps of the previous play see a different serial and do
    // nothing.
    ++playSerial_;
    // A slide still running from the last win would keep pushing the padding towards 230 after it
    // is put back to 5 below.
    if (slideRoutine_) StopRoutine(slideRoutine_);
    slideRoutine_ = 0;
    wordSquareSelected.clear();
    Play = true;
    selectedWord.clear();

    // The header: the level's title and name.
    static const LanguageData english;
    // Without a language controller the header falls back to the texts of a default-constructed
    // LanguageData. The level number is shown counting from one, so level 0 reads as 1.
    const LanguageData& texts = languageController_ ? languageController_->CurrentTexts() : english;
    if (gameMode == GameMode::DAILY)
        ShowHeaderInfor({texts.titleDailyPuzzle, currentLevelData->GetLevelName(1)});
    else
        ShowHeaderInfor({texts.level + " " + std::to_string(level + 1), currentLevelData->GetLevelName(0)});

    SetAchievement(AchievementsType::PLAYED, 1);

    if (WordHintTileManager* wordList = LiveInstance<WordHintTileManager>())
        wordList->SetUp();
    else
        engine::Log::Error("[GameManager] No word list panel: the level's words are not shown");
    // The board is looked up when the timer fires, not now, so a board that comes to life in the
    // meantime is still found.
    Timer::Schedule(this, kBoardSetUpDelay, [] {
        if (WordSquareManager* board = LiveInstance<WordSquareManager>())
            board->SetUp();
        else
            engine::Log::Error("[GameManager] No letter board: the level cannot be played");
    });

    // Undoes the win's fades: what the win hid is visible and takes input again, and what it
    // showed is hidden.
    for (engine::CanvasGroup* group : winHideCanvasGroups) VisibleCanvasGroup(group, true);
    for (engine::CanvasGroup* group : winShowCanvasGroups) VisibleCanvasGroup(group, false);
    for (engine::HorizontalOrVerticalLayoutGroup* group : layoutGroups) {
        if (!group) continue;
        group->padding.top = kWordListTopPadding;
        group->childControlHeight = false;
        group->childControlHeight = true;
        group->SetDirty();
    }
    if (ShowWordSelected* display = LiveInstance<ShowWordSelected>()) display->SetUp();

    SaveData(false);
    // Listeners are told last, when record, header and word list are in place. The letter board is
    // not built yet, because its timer is still waiting.
    PlayGame.Invoke();
    return true;
}

// Leaving is refused while the win sequence runs. A daily puzzle returns to the calendar and keeps
// its mode; any other play ends the tutorial, falls back to NORMAL, closes an open popup and shows
// the menu.
void GameManager::OnEventBack() {
    if (isAnimationWinPlaying_) return;
    PlayClick = false;
    if (gameMode == GameMode::DAILY) {
        ShowScreen(kCalendarScreen);
        return;
    }
    if (endTutorial) endTutorial();
    gameMode = GameMode::NORMAL;
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsPopupOpen()) popups->Hide();
    ShowScreen(kMenuScreen);
}

// ---------------------------------------------------------------------------------------------------
// Judging a selection.

bool GameManager::IsWordInLevel() {
    // Matches only words still open, by what they spell: a selection of WORLDS finds the record
    // WORLD'S. A word already found gives false here and is picked up later in CheckSelectWord as
    // found before.
    if (!currentLevelData || selectedWord.empty()) return false;
    return std::any_of(currentLevelData->wordsOnLevel.begin(), currentLevelData->wordsOnLevel.end(),
                       [this](const WordData& w) { return !w.completed && Spelled(w.word) == selectedWord; });
}

// A word belonging to the level is ruled out before the language's extra words are asked, so it
// cannot earn the bonus as well. Without a data container the answer is no.
bool GameManager::IsExtraWord(const std::string& word) {
    if (currentLevelData && currentLevelData->FindWordData(word)) return false;
    const int language = dataInGame.currentLanguage;
    engine::Log::Info("Language " + std::to_string(language));
    return dataGameContainer_ && dataGameContainer_->GetExtraWords(language).Contains(word);
}

// Sorts a finished selection into one of four outcomes. An open level word is handled here and
// returns early, without running wrongAction. A new or repeated extra word, a level word found
// before and a plain miss all end in SelectedWrongWord, which learns the kind through missLook_.
void GameManager::CheckSelectWord(std::function<void()> wrongAction) {
    WordSquareManager* board = LiveInstance<WordSquareManager>();
    const int language = dataInGame.currentLanguage;

    if (IsWordInLevel()) {
        // The record found: the first open one that spells the selection.
        std::string recordWord = selectedWord;
        for (const WordData& w : currentLevelData->wordsOnLevel)
            if (!w.completed && Spelled(w.word) == selectedWord) {
                // From here the written form stands for the record, while selectedWord keeps the
                // plain letters. The first open match wins if two records spell the same.
                recordWord = w.word;
                break;
            }
        countSelectWrong = 0;
        PlaySound("word_correct");
        if (board) {
            // The list is a copy of its own, and both board calls that need the tiles come before
            // the loop that destroys them.
            const std::vector<WordSquareObj*> tiles = board->SelectedTiles();
            board->UpdateDataWhenSelectWrongPosition(tiles, recordWord);
            board->SetTargetMoveWordSquareObj(tiles, selectedWord);
            for (WordSquareObj* tile : tiles)
                if (tile) tile->Destroy();
        }
        Timer::Schedule(this, kShowFoundWordDelay, [this] {
            if (ShowWordSelected* display = LiveInstance<ShowWordSelected>())
                display->ShowWord(selectedWord, true);
        });
        // The praise climbs with each level word in a row: the first shows index 0, the next 1,
        // and so on. Any selection that goes through SelectedWrongWord, and any new level, takes
        // it back to 0.
        Timer::Schedule(this, kPraiseDelay, [this] {
            if (TextShowEffect* praise = LiveInstance<TextShowEffect>())
                praise->ShowTextEffect(textEffectIndex);
            ++textEffectIndex;
        });
        if (board) board->FoundWord();
        if (gameMode == GameMode::TUTORIAL && nextTutorial) nextTutorial();
        // The record must be marked before WinGame runs, because WinGame asks the level whether
        // all words are complete. The other way round, the last word would not trigger the win.
        currentLevelData->FoundWord(recordWord, language);
        WinGame();
        wordSquareSelected.clear();
        selectedWord.clear();
        return;
    }

    if (IsExtraWord(selectedWord)) {
        const std::string word = selectedWord;
        // Two lists track extra words: the saved one decides whether the word is new, the runtime
        // one adds the time it was found.
        if (std::find(dataInGame.extraWordFound.begin(), dataInGame.extraWordFound.end(), word) !=
            dataInGame.extraWordFound.end()) {
            // Found before: the counter pulses when the word was found more than 2 s ago.
            auto entry = std::find_if(extraWordsFound.begin(), extraWordsFound.end(),
                                      [&](const ExtraWordFoundTime& e) { return e.word == word; });
            // The time is that of the first find and is not renewed by repeats. A word found at 10
            // s gives no pulse when repeated at 11 s, but does at 12.5 s. With no runtime entry
            // there is no pulse either.
            if (entry != extraWordsFound.end() &&
                engine::Time::time() - entry->time > kExtraWordRepeatPulseAfter && extraWordPoint)
                StartRoutine(ScaleAnimation(extraWordPoint, kExtraWordPulseScale, kExtraWordRepeatPulseTime));
        } else {
            SetAchievement(AchievementsType::EXTRA_WORD, 1);
            PlaySound("word_extra");
            EffectManager* effects = LiveInstance<EffectManager>();
            const engine::Vector2 target = extraWordPoint ? extraWordPoint->position() : engine::Vector2{};
            // Each letter gets its own flight from its tile to the counter, with its own callback,
            // so a five-letter word can pulse the counter five times. A missing tile or effect
            // skips that flight, and the word still counts.
            for (const auto& [tile, letter] : wordSquareSelected) {
                if (!tile || !effects) continue;
                TextMoveEffect* flying = effects->RegisterTextMove();
                if (!flying) continue;
                flying->SetWord(letter, tile->GetFontSize(), kExtraWordLetterSize);
                flying->Move(target, tile->WorldPosition(), [this] {
                    if (extraWordPoint)
                        StartRoutine(
                            ScaleAnimation(extraWordPoint, kExtraWordPulseScale, kExtraWordArrivalPulseTime));
                });
            }
            // Both lists receive the word at the end, before the reward check. ExtraWordReward
            // removes paid words from the front, so the oldest ones are used up first.
            extraWordsFound.push_back({word, engine::Time::time()});
            dataInGame.extraWordFound.push_back(word);
            CheckEarnRewardExtraWord();
            if (dataInGame.tipsExtraWord) {
                Timer::Schedule(this, kExtraWordTipsDelay, [this] {
                    // The flag is cleared and saved before the pages are queued, so the tips are
                    // not asked for again by later extra words.
                    dataInGame.tipsExtraWord = false;
                    SaveData(false);
                    if (PopupManager* popups = PopupManager::Instance())
                        popups->ShowQueued(kTipsPopup, Popup::Data{kExtraWordTipsPages}, nullptr, true);
                });
            }
            SaveData(true);
        }
        // Refreshed for new and repeated words alike, with a delay that gives the flying letters
        // time to travel.
        Timer::Schedule(this, kShowExtraInforDelay, [this] { ShowExtraInfor(); });
        missLook_ = MissLook::ExtraWord;
    } else if (currentLevelData &&
               std::any_of(
                   currentLevelData->wordsOnLevel.begin(), currentLevelData->wordsOnLevel.end(),
                   [this](const WordData& w) { return w.completed && Spelled(w.word) == selectedWord; })) {
        missLook_ = MissLook::FoundBefore;
    }

    // Extra words and words found before also pass through here, so they too raise
    // countSelectWrong and restart the praise.
    SelectedWrongWord(std::move(wrongAction));
}

// Closes every selection that did not find an open level word: releases the tiles, gives the
// feedback that fits the look, clears the selection and tells the tutorial help and the caller.
void GameManager::SelectedWrongWord(std::function<void()> wrongAction) {
    // The look is valid for one call. It is taken and reset at once, so the next selection starts
    // as a plain miss unless CheckSelectWord says otherwise.
    const MissLook look = missLook_;
    missLook_ = MissLook::Wrong;
    // A bonus word has played its own sound; a word found before gets its pulse instead of a buzz.
    if (look == MissLook::Wrong) PlaySound("word_wrong");
    for (const auto& [tile, letter] : wordSquareSelected) {
        if (!tile) continue;
        tile->SetSelected(false);
        if (look == MissLook::Wrong) tile->WrongSelected();
    }
    wordSquareSelected.clear();
    if (WordHintTileManager* wordList = LiveInstance<WordHintTileManager>()) {
        // Board and word list are asked by the record's written form, so WORLDS has to be turned
        // back into WORLD'S first. An extra word gets neither pulse nor shake here.
        if (look == MissLook::FoundBefore) {
            std::string recordWord = selectedWord;
            if (currentLevelData)
                for (const WordData& w : currentLevelData->wordsOnLevel)
                    if (w.completed && Spelled(w.word) == selectedWord) {
                        recordWord = w.word;
                        break;
                    }
            if (WordSquareManager* board = LiveInstance<WordSquareManager>())
                board->PulseFoundWord(recordWord);
            if (WordHintContainer* entry = wordList->FindWordHintContainer(recordWord)) entry->Pulse();
        } else if (look == MissLook::Wrong) {
            if (WordHintContainer* entry = wordList->FindWordHintContainer(selectedWord)) entry->Shake();
        }
    }
    // Cleared only after the lookups above, which still compare against it.
    selectedWord.clear();
    // The look is captured because missLook_ has already been reset, whereas the text is read from
    // the member when the timer fires.
    Timer::Schedule(this, kShowWrongWordDelay, [this, look] {
        if (ShowWordSelected* display = LiveInstance<ShowWordSelected>())
            display->ShowWord(selectedWord, look != MissLook::Wrong);
    });
    // Counts selections since the last level word, which sets it back to 0, as does a new level.
    ++countSelectWrong;
    if (helpWhenSelectWrong) helpWhenSelectWrong(countSelectWrong);
    textEffectIndex = 0;
    if (wrongAction) wrongAction();
}

// Only pays: taking the paid words off the lists and saving is left to ExtraWordReward.
// ShowGoldReward splits the total into thirds with the remainder in the last coin, so a total of
// 20 would fly as 6, 6 and 8.
void GameManager::EarnRewardExtraWord(bool doubleReward) {
    const int total = doubleReward ? 2 * GOLD_REWARD_EXTRA_WORD : GOLD_REWARD_EXTRA_WORD;
    const engine::Vector2 from = extraWordPoint ? extraWordPoint->position() : engine::Vector2{};
    StartRoutine(ShowGoldReward(total, from, kExtraWordRewardPieces));
}

// ---------------------------------------------------------------------------------------------------
// The win.

void GameManager::WinGame() {
    // Called after every level word found, so most calls end here with words still open.
    if (!currentLevelData || !currentLevelData->CompleteAllWordLevel()) return;
    // The board's own check 2 s after building may come while the win of the last find still plays.
    if (isAnimationWinPlaying_) return;

    PlaySound("levelprecomplete");
    // Set before anything is scheduled: it turns away a second win and blocks OnEventBack until
    // the last timer clears it.
    isAnimationWinPlaying_ = true;
    // Empties the header, except that a gold counter with coins still flying to it stays until
    // they have landed.
    ShowButtonsHeader({});
    if (WordHintTileManager* wordList = LiveInstance<WordHintTileManager>()) wordList->WinGame();

    if (gameMode == GameMode::TUTORIAL) {
        if (endTutorial) endTutorial();
    } else if (gameMode == GameMode::DAILY) {
        // Marked before saving, so the stored day carries the completion.
        currentCalendarItem.complete = true;
        if (NamePrefabDaily.empty())
            engine::Log::Error("[GameManager] A daily puzzle won without its day key: the day is not stored");
        else
            CalendarDay::Save(Store(), NamePrefabDaily, currentCalendarItem);
        ++DayComplete;
    }
    if (levelTips) levelTips->SetText(currentLevelData->GetLevelName(gameMode == GameMode::DAILY ? 1 : 0));

    // Each delayed step carries the serial of the play that was won. If the player starts another
    // level at 1.5 s, the steps due at 2.0 and 2.9 s find a higher playSerial_ and leave the new
    // level alone.
    const uint64_t serial = playSerial_;
    Timer::Schedule(this, kWinDropDelay, [this, serial] {
        if (serial != playSerial_) return;
        if (WordSquareManager* board = LiveInstance<WordSquareManager>()) board->WinGame();
    });
    Timer::Schedule(this, kWinSlideDelay, [this, serial] {
        if (serial != playSerial_) return;
        Timer::Schedule(this, kWinHeaderDelay, [this, serial] {
            if (serial != playSerial_) return;
            // The title is copied first, because ShowHeaderInfor hides all labels and then shows
            // as many as it is given. With one text, the level's name disappears and the title
            // stays.
            const std::string title =
                !textInfors.empty() && textInfors[0] ? textInfors[0]->text() : std::string();
            ShowHeaderInfor({title});
        });
        for (engine::CanvasGroup* group : winShowCanvasGroups) {
            if (!group) continue;
            if (UIAnimation* fade = UIAnimation::Alpha(group->gameObject(), 1, kWinFadeTime)) fade->Play();
        }
        // Groups that are not active in the scene need no fade, but the timer below still sets
        // them hidden.
        for (engine::CanvasGroup* group : winHideCanvasGroups) {
            if (!group || !group->gameObject()->activeInHierarchy()) continue;
            if (UIAnimation* fade = UIAnimation::Alpha(group->gameObject(), 0, kWinFadeTime)) fade->Play();
        }
        // Once the fade is over, the groups also stop being interactable and blocking touches,
        // which the alpha animation is not relied on to do.
        Timer::Schedule(this, kWinFadeTime, [this, serial] {
            if (serial != playSerial_) return;
            for (engine::CanvasGroup* group : winHideCanvasGroups) VisibleCanvasGroup(group, false);
        });
        // The handle is kept so that SetUpGame can stop the slide when a new level starts before
        // it ends.
        slideRoutine_ = StartRoutine(MoveWordHintTile());
    });
    Timer::Schedule(this, kWinPopupDelay, [this, serial] {
        if (serial != playSerial_) return;
        if (PopupManager* popups = PopupManager::Instance())
            popups->Show(kWinPopup);
        else
            engine::Log::Error("[GameManager] No popup manager: the win popup \"win\" cannot open");
        if (WordSquareManager* board = LiveInstance<WordSquareManager>()) board->Reset();
        Timer::Schedule(this, kWinEndDelay, [this, serial] {
            // The serial is checked here too: otherwise an old win could unlock the back button in
            // the middle of a newer play's win.
            if (serial == playSerial_) isAnimationWinPlaying_ = false;
        });
    });
}

// Slides the word list down by raising the top padding a fixed step per frame, then sets the end
// value after about a second.
engine::Routine GameManager::MoveWordHintTile() {
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime() / 2;
        // Groups are read from the controller each frame: the scene may change them meanwhile.
        for (engine::HorizontalOrVerticalLayoutGroup* group : layoutGroups) {
            if (!group) continue;
            // From 5 the padding goes 11, 17 and so on, reaching 227 after 37 frames and 230 on
            // the 38th, where MoveTowards stops it from overshooting.
            const float moved = engine::Mathf::MoveTowards(static_cast<float>(group->padding.top),
                                                           static_cast<float>(kWordListWinTopPadding),
                                                           static_cast<float>(kWordListSlideStep));
            group->padding.top = static_cast<int>(std::floor(moved));
            group->childControlHeight = false;
            group->childControlHeight = true;
            group->SetDirty();
        }
        // The steps count frames while the end counts time. At 30 frames per second the list has
        // gone only about 180 of the 225 units by now, so the final value is set outright.
        if (elapsed > kWordListSlideTime) {
            for (engine::HorizontalOrVerticalLayoutGroup* group : layoutGroups) {
                if (!group) continue;
                group->padding.top = kWordListWinTopPadding;
                group->childControlHeight = true;
                group->SetDirty();
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------------------------------------------
// The player's level.

bool GameManager::HighestLevel() {
    // True when the current language's level equals the furthest one over all languages: with 4
    // and 9 stored, a lastLevel of 9 gives true and 4 gives false. The start value lies below any
    // real level, so an empty list gives false.
    int highest = -99;
    for (int level : dataInGame.lastLevelLanguage) highest = std::max(highest, level);
    return highest == dataInGame.lastLevel;
}

bool GameManager::ExtendLevel() {
    // True once lastLevel lies past the end of the list: with 100 levels, 99 gives false and 100
    // true. The size is cast before the subtraction, so an empty list yields -1 instead of
    // wrapping round.
    return dataInGame.lastLevel > static_cast<int>(GetAllLevel().size()) - 1;
}

// Tells the level the player has reached from a replay of an earlier one. Daily puzzles never
// count, nor does having no level loaded.
bool GameManager::PlayingCurrentLevel() const {
    if (gameMode == GameMode::DAILY || !currentLevelData) return false;
    // Normal levels (and the tutorial, level 0) carry their position in the list as their ID.
    return currentLevelData->ID == dataInGame.lastLevel;
}

void GameManager::UpdateNextLevel() {
    const int last = static_cast<int>(GetAllLevel().size()) - 1;
    // Stops at the last level: with 100 levels, 98 becomes 99 and 99 stays. For an empty list the
    // minimum is -1, which the outer bound lifts to 0.
    dataInGame.lastLevel = std::max(0, std::min(dataInGame.lastLevel + 1, last));
    // Each language keeps its own level, by index. A negative language uses slot 0, and a list
    // that is too short grows with zeros, so languages not played yet start at the first level.
    const size_t at = static_cast<size_t>(std::max(dataInGame.currentLanguage, 0));
    if (dataInGame.lastLevelLanguage.size() <= at) dataInGame.lastLevelLanguage.resize(at + 1, 0);
    dataInGame.lastLevelLanguage[at] = dataInGame.lastLevel;
    dataInGame.SaveLastLevelLanguage();
}

std::string GameManager::RemoveWhiteSpace(const std::string& word) {
    std::string out;
    out.reserve(word.size());
    // Works on whole code points rather than bytes, so letters of several bytes come through
    // intact.
    for (char32_t cp : engine::Utf8::Decode(word))
        if (!engine::Utf8::IsWhiteSpace(cp)) engine::Utf8::AppendCodePoint(out, cp);
    return out;
}
