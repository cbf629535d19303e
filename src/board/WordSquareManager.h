#pragma once
// The letter board: builds the current level's grid of tiles from the pool, restores its progress
// (found words under capsules, magnifier marks, dropped cells), turns the player's drag into a
// straight selection with its capsule, brings its bookkeeping up to date when a word is found, throws
// filler letters off the board, and performs the magnifier and the magic wand.
//
// Scene: the board's own object is the board area (`rectT`) and catches the pointer (it needs a
// raycast-target graphic, see BoardTemplates::CreateBoard). Under it: `bkg`, the grid container
// `wordSquareContainer` with `gridLayout`, and `highLightsContainer` with the same rect as the grid
// container, so that a capsule's anchored position is in the tiles' own frame.
//
// The controller (GameManager) holds the level being played, the selected word and its tile map,
// the letter-size settings and `Play`; the board reads and writes those fields directly. The
// controller's ShowWord and ResetWordSquareSelected, which keep the selected word in step with the
// tiles, are carried out here (ShowWord / ResetWordSquareSelected below) on those fields, and
// SetTargetMoveWordSquareObj as well, because they work on tiles. Everything else the board calls
// goes through `hooks` (WordSquareHooks.h).
//
// Randomness: colours and thrown tiles are drawn from the engine's seeded generator, always from
// 0 to count - 2 of the list (the last entry is drawn only when it is the only one).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/SelectedType.h"
#include "board/WordSquareHooks.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Routine.h"
#include "base/SingletonComponent.h"
#include "ui/Template.h"

namespace engine {
class Animation;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
}  // namespace engine

class GameManager;
class LevelData;
class WordSquareObj;

class WordSquareManager : public SingletonComponent<WordSquareManager>,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler,
                          public engine::IInitializePotentialDragHandler {
  public:
    // Pick radius of a tile, in world units.
    static constexpr float PICK_DISTANCE = 0.45f;
    // Delay between laying out the tiles and restoring the level's progress on them.
    static constexpr float RESTORE_DELAY = 0.2f;
    // Delay of the win check after building (a level found complete before the game was closed).
    static constexpr float WIN_CHECK_DELAY = 2.0f;
    // Capsule thickness: (S - S/5) / CAPSULE_SCALE_DIVISOR of the cell size S.
    static constexpr float CAPSULE_SCALE_DIVISOR = 1.05f;

    // ---- Fields, in order.
    engine::RectTransform* wordSquareContainer = nullptr;
    engine::RectTransform* bkg = nullptr;
    engine::Animation* shakeBooster = nullptr;  // clip "shake", played by the magic wand
    engine::RectTransform* touchPoint = nullptr;
    // The keyboard cursor, in the tiles' frame (hidden until a key is used).
    engine::RectTransform* keyboardCursor = nullptr;
    std::vector<engine::Color> highLightColors;               // scene
    std::vector<WordSquareObj*> wordSquareObjs;               // the tile pool, in creation order
    std::vector<engine::Image*> highLightObjs;                // the capsule pool, in creation order
    std::vector<WordSquareObj*> wordSquareObjsWrongInGame;    // filler tiles
    std::vector<WordSquareObj*> wordSquareObjsCorrectInGame;  // tiles of level words
    std::vector<WordSquareObj*> wordSquareSelectedContainer;  // the selection, in order
    SelectedType selectedType = SelectedType::None;
    engine::GridLayoutGroup* gridLayout = nullptr;
    std::unordered_map<std::string, std::vector<WordSquareObj*>> wordsDictionary;
    engine::RectTransform* highLightsContainer = nullptr;
    engine::RectTransform* rectT = nullptr;
    WordSquareObj* WordSquareSelected = nullptr;
    WordSquareObj* WordSquareSelectedStart = nullptr;
    std::vector<std::vector<WordSquareObj*>> gridWordsSquare;  // [x][y]
    SelectedType prevSelectedType = SelectedType::None;
    engine::Image* currentHighLight = nullptr;
    std::vector<engine::Image*> highLights;  // not used
    bool firstSelect = false;
    std::shared_ptr<LevelData> currentLevelData;
    float currentWordSquareSize = 0;
    int numWordDrop = 0;
    int numWordDropBooster = 0;
    engine::Color CurrentHighLightColor;
    float width = 0;
    // Index in highLightColors of the current selection's capsule (kept in the found word's record,
    // so that a resumed level shows each capsule in its colour), -1 before any selection.
    int currentHighLightColorIndex = -1;
    // The least frame of board background kept round the tiles on every side (scene; on tall
    // screens the layout step would otherwise size the background to the grid itself).
    float minFrameMargin = 0;

    // Templates of a tile and of a capsule (the scene's; BoardTemplates makes the defaults).
    Template wordSquareObjPrefab;
    Template highLightImage;
    // Calls into the rest of the game.
    WordSquareHooks hooks;

    WordSquareManager() = default;

    // ---- Building (set-up, reset, pool, layout).
    // Builds the board for the controller's current level (called 0.02 s after the level set-up).
    void SetUp();
    // No tile under the pointer, no level lists, every pooled tile and capsule hidden; a selection in
    // progress is dropped.
    void Reset();
    // Leaving the game screen: every delayed task of the board cancelled, then Reset.
    void BackHome();
    // The step-by-step build started by SetUp.
    engine::Routine CreateLevel();
    WordSquareObj* RegisterWordSquare();
    engine::Image* RegisterHighLight(engine::Color colour);
    void RefeshBGContainerWordSize();
    void OnScreenChangedUpdate();
    void UpdateFontSize(float fontSize);
    int CountWordSquareInGame() const { return static_cast<int>(wordSquareObjsCorrectInGame.size()); }
    const std::vector<engine::Color>& GetHighLightColors() const { return highLightColors; }
    // A word found before and selected again: its tiles pop and its capsule flashes, so the player
    // sees where it already is (recordWord as written in the level's word list).
    void PulseFoundWord(const std::string& recordWord);
    // Switches to another palette of as many colours: every capsule on the board, every magnifier
    // mark and the colour of the selection take the colour at the same place in the new list.
    void SetHighLightColors(std::vector<engine::Color> colours);
    // Registers tile under word (its list in wordsDictionary) and counts the word on the tile.
    void AddDictionaryWord(const std::string& word, WordSquareObj* tile);

    // ---- Selection: a drag along a line, or a tap on the first letter and a tap on the last.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The board follows the finger from the first pixel.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {}
    // The world point under a canvas point of the pointer (touchPoint is moved there).
    engine::Vector2 GetTouchPosition(engine::Vector2 pointerCanvasPosition);
    // The tile nearest to the world point within PICK_DISTANCE (the first in x-then-y order among
    // equals), or null.
    WordSquareObj* GetWordSquare(engine::Vector2 worldPoint) const;
    void SelectWordSquare(engine::Vector2 worldPoint);
    // Whether tile lies on a straight line from the start with nothing dropped on the way; sets
    // selectedType.
    bool CheckConnect(WordSquareObj* tile);
    bool CheckEmptyBetweenTwoWord(SelectedType type, WordSquareObj* end) const;
    // Walks from the start to end by prevSelectedType, adding the tiles not yet in the selection
    // (shown selected when notify is given); false when a dropped tile stops the walk.
    bool ResetWordSelectedContainer(WordSquareObj* end, const std::function<void()>& notify,
                                    bool clearSelectedList);
    // Stretches currentHighLight from start to end.
    void UpdateLineHighLight(WordSquareObj* start, WordSquareObj* end);
    // Hands the selection to the word check (as a release does) and ends it.
    void JudgeSelection();
    // Lets the selection go without judging it: its tiles and capsule unselected, the word emptied.
    void CancelSelection();
    // The start marked by a tap, waiting for the tap on the last letter (null when none).
    WordSquareObj* TapStart() const { return tapStart_; }
    // The second tap (or Confirm with a start marked) at end.
    void EndAtSecondTap(WordSquareObj* end);

    // ---- Keyboard play.
    void OnKey(engine::Key key);
    // Moves the cursor to the neighbouring tile that lies in direction on screen (y up).
    void MoveCursor(engine::Vector2 direction);
    bool CursorShown() const { return cursorShown_; }
    std::pair<int, int> Cursor() const { return {cursorX_, cursorY_}; }

    // ---- The controller's selected word (GameManager.selectedWord and wordSquareSelected).
    // Appends tile's letter to the selected word and shows it.
    void ShowWord(WordSquareObj* tile);
    // Rebuilds the selected word from tiles (never empty).
    void ResetWordSquareSelected(const std::vector<WordSquareObj*>& tiles);
    // The tiles of the controller's selection, in selection order.
    std::vector<WordSquareObj*> SelectedTiles() const;

    // ---- Found words and thrown letters.
    // The word was found at another place than the level file put it: the bookkeeping and the word's
    // record follow the find.
    void UpdateDataWhenSelectWrongPosition(const std::vector<WordSquareObj*>& words,
                                           const std::string& selectedWord);
    // Gives every selected tile its word-list cell (the last matching entry wins).
    void SetTargetMoveWordSquareObj(const std::vector<WordSquareObj*>& words,
                                    const std::string& selectedWord);
    // The selection's capsule stays as the word's mark; numWordDrop filler letters are thrown.
    void FoundWord();
    // Every remaining filler letter is thrown (1.2 s after the win).
    void WinGame();
    // Throws up to numWord filler letters and saves the dropped cells; false (nothing saved) when
    // no filler tile is left.
    bool MagicWand(int numWord);

    // ---- Boosters.
    bool BoosterMagnifier();
    bool BoosterMagicWand();

    // ---- Helpers for the controller and the scene.
    // The tile at (x, y) of the current level, or null outside the board.
    WordSquareObj* TileAt(int x, int y) const;
    int GridWidth() const;
    // Plays a sound through the hooks (tiles use it too).
    void PlaySound(const std::string& name) const;
    // The capsule geometry between two tiles (the capsule is left inactive or active as it was).
    void PlaceHighLight(engine::Image* capsule, WordSquareObj* start, WordSquareObj* end) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "WordSquareManager"; }

  private:
    struct CapsuleEnds {
        engine::Image* capsule = nullptr;
        WordSquareObj* start = nullptr;
        WordSquareObj* end = nullptr;
    };

    GameManager* Controller() const;
    int Language() const;
    bool IsTutorial() const;
    // Index drawn from 0 to count - 2 (0 for a list of one or none).
    static int DrawIndex(int count);
    engine::Color HighLightColor(int index) const;
    // Visits the tiles from the start to end (both included) by type; stops and returns false when
    // visit returns false.
    template <class Visit>
    bool Walk(SelectedType type, WordSquareObj* end, Visit&& visit) const;
    void EndSelection();
    void HoldBackKey() const;
    void ShowCursor(bool show);
    void PlaceCursor();
    void RememberCapsule(engine::Image* capsule, WordSquareObj* start, WordSquareObj* end);

    std::vector<CapsuleEnds> capsuleEnds_;      // where each drawn capsule lies, for a screen change
    engine::RoutineId createLevelRoutine_ = 0;  // the build in progress
    int backHomeListener_ = 0;
    GameManager* backHomeSource_ = nullptr;
    int screenListener_ = 0;
    bool missingCheckLogged_ = false;
    // Tap selection: the marked start, the tile under this press, whether the press reached another
    // tile, whether it began with a start marked, and whether the board saw a press this frame.
    WordSquareObj* tapStart_ = nullptr;
    WordSquareObj* pressTile_ = nullptr;
    bool pressMoved_ = false;
    bool pressOnMarkedStart_ = false;
    bool pressedThisFrame_ = false;
    // Keyboard play: the cursor's tile, whether it shows, and whether the selection was begun by a key.
    int cursorX_ = -1;  // -1: not placed on this board yet
    int cursorY_ = -1;
    bool cursorShown_ = false;
    bool keyboardSelecting_ = false;
};
