#pragma once
// The booster controller: owns the three booster buttons of the game screen (hint, magnifier, magic
// wand; index = BoosterType - 1), keeps their "buy" and "owned" badges up to date, buys a booster for
// gold when the player has none and uses one when its effect applies, reveals the buttons level by
// level with their one-time tips windows, offers the rate-us window every LEVEL_DIVISION_SHOW_RATE_US
// levels, and draws the player's eye to a booster after every fifth wrong selection.
//
//   BoosterManager::Instance()->AddBooster(BoosterType::HINT, 2);   // a reward: two hints, saved
//   BoosterManager::Instance()->ShowButtonBooster(0);                // the hint tips window closed
//
// The stock and the tips flags live in the controller's progress record (boosterHint,
// boosterMagnifier, boosterMagicWand; tipsHint, tipsMagnifier, tipsMagicWand, tipsSpecialBonus,
// showRateUs). Level numbers here are the level's ID + 1.
//
// Using a booster:
//   1. none in stock: CanBuy(cost) or stop (the gold counter pulses); one is added to the stock, the
//      buy quest counted and the price taken (no sound);
//   2. the effect (WordHintTileManager.BoosterWordHintTile, WordSquareManager.BoosterMagnifier or
//      BoosterMagicWand); when it applied: the use quest, the sound "hint_used", one less in stock.
//      When it did not, nothing more happens (a booster bought in step 1 stays in stock).
//
// Level start (the controller's PlayGame): a daily level shows all three buttons; otherwise a button
// shows from its tips level on, or once its tips were shown; 1.8 s later the tips window (popup
// "tips" with its pages) of the level lastLevel + 1 if it has one, then the rate-us offer (popup
// "rateus"). BackHome cancels that pending step.
//
// Scene: the buttons, badges and animations are set by the scene before the object becomes active;
// the effects default to the board and word list singletons and may be replaced through `effects`
// (a scene without a board, tests).
#include <cstdint>
#include <functional>
#include <vector>

#include "data/BoosterType.h"
#include "data/HintData.h"
#include "base/SingletonComponent.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
}  // namespace engine

class BoosterManager : public SingletonComponent<BoosterManager> {
  public:
    // Seconds from a normal level's start to its tips and rate-us step.
    static constexpr float TIPS_DELAY = 1.8f;
    // Every this many wrong selections of a level, a booster button is animated.
    static constexpr int WRONG_SELECTIONS_FOR_HELP = 5;
    // The clip of a button's attention animation played by HelpWhenSelectWrong.
    static constexpr const char* ATTENTION_CLIP = "Booster_Attention";

    // ---- Fields, in order (scene).
    std::vector<HintData> hintDatas;                      // 0 hint, 1 magnifier, 2 magic wand
    std::vector<engine::Button*> buttonActions;           // the board's action buttons
    std::vector<engine::CanvasGroup*> buttonsBooster;     // the three booster buttons
    std::vector<engine::Animation*> btnBoosterAnimation;  // their attention animations
    BoosterType boosterType = BoosterType::NONE;          // not used
    int currentBoosterHelp = 0;                           // next button to draw attention to

    // ---- The effects of the three boosters: true when applied, false when there is nothing to apply
    // (nothing changed). Unset: the word list's and the board's singletons (false, logged, without).
    struct Effects {
        std::function<bool()> hint;
        std::function<bool()> magnifier;
        std::function<bool()> magicWand;
    };
    Effects effects;

    // Adds value (may be negative) to the stock of that booster, refreshes its badges and saves the
    // progress record. Any other type only saves.
    void AddBooster(BoosterType type, int value);
    // The stock of that booster (0 for NONE or without a controller).
    int BoosterCount(BoosterType type) const;
    // The badges of that booster: "buy" with the price at stock 0, "owned" with the count above.
    void UpdateBoosterText(BoosterType type);

    // The button handlers.
    void OnEventBoosterHint();
    void OnEventBoosterMagnifier();
    void OnEventBoosterMagicWand();

    // Makes booster button `index` visible (its tips window closed).
    void ShowButtonBooster(int index);
    // Sets every action button interactable or not (the board while it builds or animates).
    void VisibleButtonAction(bool visible);
    // After each wrong selection with the level's running count: every fifth one (from the hint tips
    // level on) animates the next visible booster button, cycling through them.
    void HelpWhenSelectWrong(int wrongCount);

    // Event handlers of the controller's PlayGame and BackHome.
    void OnPlayGame();
    void OnBackHome();
    // The tips and rate-us step, 1.8 s after a normal level starts.
    void ShowTipsAndRateUs();

    // Whether booster button `index` shows (alpha 1).
    bool ButtonVisible(int index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "BoosterManager"; }

  private:
    // Listens to the controller's PlayGame and BackHome once (when created if the controller exists
    // already, else when started).
    bool Subscribe();
    void UseBooster(BoosterType type);
    bool ApplyEffect(BoosterType type);
    void SetButtonVisible(int index, bool visible);
    int* Stock(BoosterType type) const;

    // The controller this manager listens to (by object id: it may go first) and the listener ids.
    uint64_t gmObjectId_ = 0;
    int playGameListener_ = 0;
    int backHomeListener_ = 0;
};
