#pragma once
// The guided first level. While the controller plays in TUTORIAL mode, a tip panel above the board
// names the word to find and a pointing hand traces that word on the board, from its first letter to
// its last, again and again, until the player finds a word; then the tip moves on to the next word in
// level order (whichever word was found).
//
//   board.hooks.tutorialSetup          -> Setup(tiles)          the board is built in tutorial mode
//   board.hooks.tutorialVisibleClicked -> VisibleClicked(bool)  hidden while the player swipes
//   gm->nextTutorial                   -> NextTutorial()        a level word was found
//   gm->endTutorial                    -> EndTutorial()         won, left, or the levels screen opened
//
// States: idle (hand inactive) -> set up (1.2 s pause) -> tracing word k <-> hidden while swiping ->
// next word (1.2 s pause) -> ... -> all words done (panel hidden); EndTutorial at any time. Every
// pending step is a scheduled task of this manager, so hiding, the next word and the end cancel it.
//
// Scene: `handObj` carries an Image and its own CanvasGroup (the fades tween that group), pivoted at
// the fingertip; `boardTutorial` is the tip panel with the rich-text label `tipInforText`. The
// manager's own object must stay active while the game runs (its tasks are routines on it).
#include <string>
#include <vector>

#include "data/WordData.h"
#include "engine/Math.h"
#include "base/SingletonComponent.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

class WordSquareObj;

class TutorialManager : public SingletonComponent<TutorialManager> {
  public:
    // Pause before the hand starts on a word, the panel's scale-in and the hand's fades.
    static constexpr float SHOW_DELAY = 1.2f;
    static constexpr float FADE_TIME = 0.2f;
    // The hand has reached a letter within this many world units.
    static constexpr float ARRIVE_DISTANCE = 0.1f;

    // ---- Fields, in order.
    engine::GameObject* handObj = nullptr;
    float smoothTime = 0.3f;
    engine::RectTransform* boardTutorial = nullptr;
    engine::Label* tipInforText = nullptr;
    engine::Vector2 velocity{};
    int currentTutorialIndex = 0;
    bool isUpdate = false;
    int positionIndex = 0;
    std::vector<WordSquareObj*> wordsTutorial;
    std::vector<WordData> wordDatas;
    std::vector<std::vector<WordSquareObj*>> gridWords;
    std::vector<std::string> tipsInfor;
    std::string sb;

    // Where on a tile the fingertip points, from its centre in tile sizes: a little below and to the
    // right, so the letter stays readable under the hand.
    engine::Vector2 handOffset{0.12f, -0.3f};
    // Optional: the board's area. Each set-up puts the panel centred above it, its bottom panelGap
    // above the board's top edge (room for the panel's pointer).
    engine::RectTransform* boardArea = nullptr;
    float panelGap = 40;
    // Optional: what lies above the board (the word list's card). The panel then fills the band
    // between the two, panelTopGap below the card, as tall as the band allows within
    // [panelMinHeight, panelMaxHeight] (a taller panel lets a long tip take two lines); when even
    // panelMinHeight does not fit, it keeps that height just above the board. Without it the panel
    // keeps the height it was built with.
    engine::RectTransform* aboveBoard = nullptr;
    float panelTopGap = 10;
    float panelMinHeight = 64;
    float panelMaxHeight = 150;
    // The panel is as wide as the screen allows, panelSideMargin from each edge, up to panelMaxWidth.
    float panelSideMargin = 24;
    float panelMaxWidth = 1100;

    // The board has built the tutorial level; `words` are its tiles that belong to level words.
    void Setup(const std::vector<WordSquareObj*>& words);
    // Shows (true: the panel scales in, the hand fades in on the first letter and starts tracing) or
    // hides (false: both vanish at once) the tip; a pending step is cancelled either way.
    void VisibleClicked(bool visible);
    // A level word was found: the tip moves on to the next word, shown 1.2 s later.
    void NextTutorial();
    // The tutorial is over: panel and hand hidden, the hand deactivated.
    void EndTutorial();
    // Fades the hand in or out (over 0.2 s with `animation`, else at once).
    void VisibleHand(bool visible, bool animation);

    // The word being taught and its tip (empty when none).
    std::string CurrentTip() const;
    // The point the hand's fingertip goes to on a tile, in world units.
    engine::Vector2 HandPoint(const WordSquareObj* tile) const;
    bool IsTracing() const { return isUpdate; }

    void Awake() override;
    void Update() override;
    std::string TypeName() const override { return "TutorialManager"; }

  private:
    // The tile the hand is heading for, or null.
    WordSquareObj* TileOf(int word, int letter) const;
    // Puts the hand on the first letter of the current word (nothing when it has no tile).
    void PutHandOnFirstLetter();
    void ShowTip();
    void PlacePanel();
    void SetHandAlpha(float alpha);
    void StopPanelScale();
    // Word k of the level has been found on the board.
    bool WordFound(int k) const;
};
