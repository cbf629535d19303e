/*
 * Connects the booster buttons to the game controller, which holds the stock, the gold and the
 * tips flags; this class keeps no copy of them. A press runs through UseBooster, which buys if
 * needed, calls ApplyEffect and takes one from the stock only on success. Stock changes made
 * through AddBooster refresh the badges and save. The controller's PlayGame event sets the button
 * visibility and schedules the tips step, and BackHome cancels it. Controller, board and word list
 * are looked up again on each use, so their absence is handled at the point of the call.
 */
#include "economy/BoosterManager.h"

#include <string>

#include "board/WordSquareManager.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "data/AchievementsType.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "wordlist/WordHintTileManager.h"

namespace {

constexpr const char* kTipsPopup = "tips";
constexpr const char* kRateUsPopup = "rateus";
constexpr const char* kGameScreen = "game";

// The singletons of this scene, found without a warning when the scene has none.
template <class T>
T* Find() {
    // The registered instance wins and the scene search is only the fallback. With neither an
    // instance nor a current engine the result is null, so callers must test it.
    if (T::Exists()) return T::instance;
    if (engine::Engine* e = engine::Engine::Current()) return e->scene().template FindObjectOfType<T>(true);
    return nullptr;
}

struct BoosterQuests {
    AchievementsType buy;
    AchievementsType use;
};

BoosterQuests QuestsOf(BoosterType type) {
    switch (type) {
        case BoosterType::HINT:
            return {AchievementsType::BUY_HINT_ONE_LETTER, AchievementsType::USE_HINT_ONE_HINT_LETTER};
        case BoosterType::MAGNIFIER:
            return {AchievementsType::BUY_HINT_ONE_LETTER_ON_GAME,
                    AchievementsType::USE_HINT_ONE_LETTER_ON_GAME};
        case BoosterType::MAGIC_WAND:
            return {AchievementsType::BUY_MAGIC_WAND, AchievementsType::USE_MAGIC_WAND};
        default: return {AchievementsType::NONE, AchievementsType::NONE};
    }
}

const char* NameOf(BoosterType type) {
    switch (type) {
        case BoosterType::HINT: return "hint";
        case BoosterType::MAGNIFIER: return "magnifier";
        case BoosterType::MAGIC_WAND: return "magic wand";
        default: return "none";
    }
}

bool IsBooster(BoosterType type) {
    return type == BoosterType::HINT || type == BoosterType::MAGNIFIER || type == BoosterType::MAGIC_WAND;
}

}  // namespace

// Subscribing here already catches a PlayGame raised before Start; if no controller is found yet,
// Start tries again.
void BoosterManager::Awake() {
    SingletonComponent<BoosterManager>::Awake();
    Subscribe();
}

void BoosterManager::Start() {
    for (BoosterType type : {BoosterType::HINT, BoosterType::MAGNIFIER, BoosterType::MAGIC_WAND})
        UpdateBoosterText(type);
    if (!Subscribe())
        engine::Log::Error(
            "[BoosterManager] No game controller: the booster buttons do not follow the levels");
}

bool BoosterManager::Subscribe() {
    // A nonzero id doubles as the "already subscribed" mark. Without this test the second call
    // from Start would add both listeners again, and each event would be handled twice.
    if (gmObjectId_) return true;
    GameManager* gm = Find<GameManager>();
    if (!gm) return false;
    gmObjectId_ = gm->gameObject()->id();
    playGameListener_ = gm->PlayGame.AddListener([this] { OnPlayGame(); });
    backHomeListener_ = gm->BackHome.AddListener([this] { OnBackHome(); });
    return true;
}

void BoosterManager::OnDestroy() {
    SingletonComponent<BoosterManager>::OnDestroy();
    // A manager removed before the controller stops listening to it.
    if (!gmObjectId_ || !scene() || scene()->tearingDown()) return;
    // The id is resolved anew because a kept pointer would dangle if the controller's object went
    // first.
    engine::GameObject* object = scene()->ObjectById(gmObjectId_);
    if (!object || object->IsDestroyed()) return;
    if (GameManager* gm = object->GetComponent<GameManager>()) {
        gm->PlayGame.RemoveListener(playGameListener_);
        gm->BackHome.RemoveListener(backHomeListener_);
    }
    gmObjectId_ = 0;
}

// ---------------------------------------------------------------------------------------------------
// Stock and badges.

int* BoosterManager::Stock(BoosterType type) const {
    // The result points into the controller's live record, so AddBooster can write through it.
    // Null means either no controller or a type without a stock.
    GameManager* gm = Find<GameManager>();
    if (!gm) return nullptr;
    switch (type) {
        case BoosterType::HINT: return &gm->dataInGame.boosterHint;
        case BoosterType::MAGNIFIER: return &gm->dataInGame.boosterMagnifier;
        case BoosterType::MAGIC_WAND: return &gm->dataInGame.boosterMagicWand;
        default: return nullptr;
    }
}

int BoosterManager::BoosterCount(BoosterType type) const {
    const int* stock = Stock(type);
    return stock ? *stock : 0;
}

void BoosterManager::AddBooster(BoosterType type, int value) {
    GameManager* gm = Find<GameManager>();
    if (!gm) {
        engine::Log::Error("[BoosterManager] No game controller: the booster is not added");
        return;
    }
    if (int* stock = Stock(type)) {
        *stock = DataInGame::AddCount(*stock, value);  // saturates, never overflows
        UpdateBoosterText(type);
    }
    gm->SaveData(false);
}

void BoosterManager::UpdateBoosterText(BoosterType type) {
    if (!IsBooster(type)) return;
    // Enum value 1 maps to entry 0. A value of 0 would wrap to a huge size_t and so fail the same
    // bounds check as a list that is too short.
    const size_t at = static_cast<size_t>(type) - 1;
    if (at >= hintDatas.size()) return;
    const HintData& d = hintDatas[at];
    const int n = BoosterCount(type);
    // The two conditions are opposites, so one badge shows at a time: a stock of 0 shows "buy", a
    // stock of 3 shows "owned" with the text 3.
    if (d.buyBoosterObj) d.buyBoosterObj->SetActive(n <= 0);
    if (d.boosterOwnedObj) d.boosterOwnedObj->SetActive(n > 0);
    if (d.buyText) d.buyText->SetText(std::to_string(d.cost));
    if (d.ownedText) d.ownedText->SetText(std::to_string(n));
}

// ---------------------------------------------------------------------------------------------------
// Using a booster.

void BoosterManager::OnEventBoosterHint() {
    UseBooster(BoosterType::HINT);
}
void BoosterManager::OnEventBoosterMagnifier() {
    UseBooster(BoosterType::MAGNIFIER);
}
void BoosterManager::OnEventBoosterMagicWand() {
    UseBooster(BoosterType::MAGIC_WAND);
}

void BoosterManager::UseBooster(BoosterType type) {
    GameManager* gm = Find<GameManager>();
    const size_t at = static_cast<size_t>(type) - 1;
    if (!gm || at >= hintDatas.size()) {
        engine::Log::Error(std::string("[BoosterManager] The ") + NameOf(type) +
                           (gm ? " booster has no price" : " booster has no game controller") + ": not used");
        return;
    }
    const BoosterQuests quests = QuestsOf(type);
    // CanBuy comes first, so a refusal leaves stock, quests and gold as they were. With stock 0
    // and a cost of 50, the purchase makes the stock 1 and takes 50 gold; a successful effect then
    // brings the stock back to 0.
    if (BoosterCount(type) <= 0) {
        const int cost = hintDatas[at].cost;
        if (!gm->CanBuy(cost)) return;
        AddBooster(type, 1);
        gm->SetAchievement(quests.buy, 1);
        gm->UpdateGold(-cost, false);
    }
    // The use quest, the sound and the deduction wait for the effect's answer, so a press with
    // nothing to reveal uses up no booster.
    if (!ApplyEffect(type)) return;
    gm->SetAchievement(quests.use, 1);
    if (SoundManager* sounds = Find<SoundManager>()) sounds->SoundPlayOneShot("hint_used");
    AddBooster(type, -1);
}

// A function set in effects has the last word: its false is returned as it is and does not fall
// through to the board or word list. The error at the end is reached only when a known booster has
// neither a function nor a manager to perform it.
bool BoosterManager::ApplyEffect(BoosterType type) {
    switch (type) {
        case BoosterType::HINT:
            if (effects.hint) return effects.hint();
            if (WordHintTileManager* list = Find<WordHintTileManager>()) return list->BoosterWordHintTile();
            break;
        case BoosterType::MAGNIFIER:
            if (effects.magnifier) return effects.magnifier();
            if (WordSquareManager* board = Find<WordSquareManager>()) return board->BoosterMagnifier();
            break;
        case BoosterType::MAGIC_WAND:
            if (effects.magicWand) return effects.magicWand();
            if (WordSquareManager* board = Find<WordSquareManager>()) return board->BoosterMagicWand();
            break;
        default: return false;
    }
    engine::Log::Error(std::string("[BoosterManager] Nothing performs the ") + NameOf(type) + " booster");
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Buttons.

void BoosterManager::SetButtonVisible(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(buttonsBooster.size())) {
        engine::Log::Warning("[BoosterManager] No booster button " + std::to_string(index));
        return;
    }
    GameManager::VisibleCanvasGroup(buttonsBooster[static_cast<size_t>(index)], visible);
}

bool BoosterManager::ButtonVisible(int index) const {
    if (index < 0 || index >= static_cast<int>(buttonsBooster.size())) return false;
    const engine::CanvasGroup* group = buttonsBooster[static_cast<size_t>(index)];
    // The comparison is exact, so a group at alpha 0.99 counts as hidden, as does a null entry.
    return group && group->alpha == 1.0f;
}

void BoosterManager::ShowButtonBooster(int index) {
    SetButtonVisible(index, true);
}

void BoosterManager::VisibleButtonAction(bool visible) {
    for (engine::Button* button : buttonActions)
        if (button) button->interactable = visible;
}

// ---------------------------------------------------------------------------------------------------
// Level start and leaving.

void BoosterManager::OnPlayGame() {
    GameManager* gm = Find<GameManager>();
    if (!gm) return;
    const int count = static_cast<int>(buttonsBooster.size());
    // Daily levels leave before the timer is set, so they get no tips or rate-us step, and
    // currentBoosterHelp keeps its value.
    if (gm->GetGameMode() == GameMode::DAILY) {
        for (int i = 0; i < count; ++i) SetButtonVisible(i, true);
        return;
    }
    const DataInGame& data = gm->dataInGame;
    // IDs count from 0, so ID 6 is level 7. Without level data the number is 0.
    const int level = gm->currentLevelData ? gm->currentLevelData->ID + 1 : 0;
    for (int i = 0; i < count; ++i) SetButtonVisible(i, false);
    // With a tips level of 5, level 4 keeps the button hidden while its flag is still set; once
    // the flag is cleared, the button shows on lower levels too. The count tests allow a scene
    // with fewer than three buttons.
    if (count > 0 && (level >= gm->LEVEL_SHOW_TIPS_BOOSTER_HINT || !data.tipsHint)) SetButtonVisible(0, true);
    if (count > 1 && (level >= gm->LEVEL_SHOW_TIPS_BOOSTER_MAGNIFIER || !data.tipsMagnifier))
        SetButtonVisible(1, true);
    if (count > 2 && (level >= gm->LEVEL_SHOW_TIPS_BOOSTER_MAGIC_WAND || !data.tipsMagicWand))
        SetButtonVisible(2, true);
    currentBoosterHelp = 0;
    // The timer is registered under this object, which is the key OnBackHome passes to stop it.
    Timer::Schedule(this, TIPS_DELAY, [this] { ShowTipsAndRateUs(); });
}

void BoosterManager::OnBackHome() {
    Timer::StopSchedule(this);
}

void BoosterManager::ShowTipsAndRateUs() {
    GameManager* gm = Find<GameManager>();
    if (!gm) return;
    DataInGame& data = gm->dataInGame;
    PopupManager* popups = PopupManager::Instance();
    ScreenObjManager* screens = Find<ScreenObjManager>();

    // 1. The tips window of this level, on the game screen only.
    if (screens && screens->CurrentScreenId() == kGameScreen) {
        // The level number comes from the saved progress here, not from currentLevelData as in
        // OnPlayGame.
        const int tipsLevel = data.lastLevel + 1;
        struct Row {
            bool& flag;
            int level;
            std::vector<int> pages;
        };
        // Each row holds a reference to its flag, so clearing row.flag changes the progress record
        // itself.
        Row rows[] = {
            {data.tipsHint, gm->LEVEL_SHOW_TIPS_BOOSTER_HINT, {0, 1}},
            {data.tipsMagnifier, gm->LEVEL_SHOW_TIPS_BOOSTER_MAGNIFIER, {2, 3}},
            {data.tipsMagicWand, gm->LEVEL_SHOW_TIPS_BOOSTER_MAGIC_WAND, {4, 5}},
            {data.tipsSpecialBonus, gm->LEVEL_SHOW_TIPS_SPECIAL_BONUS, {10, 11}},
        };
        bool shown = false;
        for (Row& row : rows) {
            // The level must match exactly: with lastLevel 9 only a row for level 10 qualifies.
            // The loop stops at the first match, so if two rows shared a level, the later one
            // would keep its flag.
            if (!row.flag || tipsLevel != row.level) continue;
            // Written with the next save.
            row.flag = false;
            if (popups)
                popups->ShowQueued(kTipsPopup, {row.pages}, nullptr, true);  // it explains this level
            else
                engine::Log::Error("[BoosterManager] No popup manager: the tips window cannot open");
            shown = true;
            break;
        }
        if (!shown) gm->SaveData(false);
    }

    // 2. The rate-us offer every LEVEL_DIVISION_SHOW_RATE_US levels, until the player answered it.
    const int division = gm->LEVEL_DIVISION_SHOW_RATE_US;
    const std::shared_ptr<LevelData> level = gm->currentLevelData;
    // With a division of 5, IDs 4, 9 and 14 qualify. A division of 0 turns the offer off, and
    // testing it first keeps the modulo from dividing by zero. ID 0 is excluded even with a
    // division of 1.
    if (!data.showRateUs && level && level->ID != 0 && division != 0 && (level->ID + 1) % division == 0) {
        if (popups)
            popups->ShowQueued(kRateUsPopup);  // after the level, not over it
        else
            engine::Log::Error("[BoosterManager] No popup manager: the rate-us window cannot open");
    }
}

// ---------------------------------------------------------------------------------------------------
// Help after wrong selections.

void BoosterManager::HelpWhenSelectWrong(int wrongCount) {
    // Counts 5, 10 and 15 pass. Zero needs its own test because 0 % 5 is also 0.
    if (wrongCount <= 0 || wrongCount % WRONG_SELECTIONS_FOR_HELP != 0) return;
    GameManager* gm = Find<GameManager>();
    if (!gm || gm->dataInGame.lastLevel < gm->LEVEL_SHOW_TIPS_BOOSTER_HINT) return;
    const int count = static_cast<int>(buttonsBooster.size());
    if (count == 0) return;
    // The field is public, so its value is brought into range first: with three buttons, -1
    // becomes (-1 + 3) % 3 = 2 and 7 becomes 1.
    const int start = ((currentBoosterHelp % count) + count) % count;
    // One full round at most, skipping hidden buttons. Starting at 1 with button 1 hidden and 2
    // visible, button 2 plays and the next start is 0; if none is visible, the position stays.
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (!ButtonVisible(i)) continue;
        if (i < static_cast<int>(btnBoosterAnimation.size()) && btnBoosterAnimation[static_cast<size_t>(i)])
            btnBoosterAnimation[static_cast<size_t>(i)]->Play(ATTENTION_CLIP);
        // The position advances even when the button has no animation set, so such a button cannot
        // block the cycle.
        currentBoosterHelp = (i + 1) % count;
        return;
    }
}
