#pragma once
// One letter tile of the board. The tile's own object is a cell of the board's grid layout; its
// background image `wordImage` (with the letter, the magnifier mark and its sparkle under it) carries
// the physics body, so a thrown letter falls while its cell keeps its place in the grid.
//
// A tile goes through: on the board and selectable (Clicked) -> selected -> part of a found word
// (letter in the selected colour, isHighLight) -> letter sent to the word list (IsSelected); or, as a
// filler tile, on the board -> thrown (Clicked false, falling for 5 s, then still). SetUp makes any
// pooled tile a fresh one.
#include <string>

#include "board/LetterCellRef.h"
#include "engine/Gradient.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
class Rigidbody2D;
}  // namespace engine

class WordSquareObj : public MonoHandler {
  public:
    // Thrown letters: impulse and spin, gravity, and how long they fall before they stop.
    static constexpr float JUMP_GRAVITY_SCALE = 4.0f;
    static constexpr float JUMP_TIME = 5.0f;
    // Magnifier mark with animation: the mark shows this long after the sparkle starts.
    static constexpr float HINT_SHOW_DELAY = 1.0f;
    // Selection pop: up to 1.2 x over 0.1 s, back over 0.1 s.
    static constexpr float CLICK_SCALE = 1.2f;
    static constexpr float CLICK_TIME = 0.1f;

    // ---- Fields, in order (the first eight and `shake` are set by the tile template).
    engine::Image* wordImage = nullptr;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    engine::Label* wordText = nullptr;
    engine::Color textColorNormal = engine::Color::White();
    engine::Color textColorSelected = engine::Color::White();
    bool isHighLight = false;  // the letter keeps textColorSelected when deselected
    engine::Image* hintImage = nullptr;
    engine::GameObject* hintObj = nullptr;
    engine::ParticleSystem* effectHint = nullptr;
    engine::Animation* shake = nullptr;  // clip "shake", played on a wrong selection
    int x = 0;                           // row
    int y = 0;                           // column
    int wordPosition = 0;                // word-list entry the letter flies to
    int positionWordHintTile = 0;        // not used
    engine::Gradient colorHintParticle;  // colour over lifetime of effectHint
    engine::RectTransform* rectT = nullptr;
    bool isShowHint = false;           // shows a magnifier mark
    engine::Vector2 originPosition{};  // never set: the grid places the tile again from here
    // Properties.
    float ScaleOrigin = 1;
    bool Clicked = false;     // on the board and selectable
    bool IsSelected = false;  // the letter has been sent to the word list
    bool HighLight = false;   // not used
    int Connect = 0;          // level words that occupy the tile
    int ColorIndex = -1;      // highlight colour of the magnifier mark, -1 none
    LetterCellRef Target;     // the word-list cell the letter flies to (invalid: none)

    // ---- Set-up and state.
    // A fresh tile showing `letter` at row x, column y: no words, not sent, at rest scale, body
    // kinematic and back in its cell, selectable, no mark, letter in the normal colour, letter size
    // limited to the controller's FONT_SIZE / gridWidth within [MIN_FONT_SIZE, MAX_FONT_SIZE].
    void SetUp(const std::string& letter, int x, int y);
    // Selectable or not; the letter shows only while selectable (a dropped cell is empty).
    void SetClicked(bool clicked);
    // The letter in textColorSelected (and isHighLight) or in textColorNormal.
    void SetTextColor(bool selected);
    // Selected: "word_selected", a pop and the selected colour. Deselected: back to rest, the
    // letter in the selected colour only while it belongs to a found word or mark.
    void SetSelected(bool selected);
    // Selected: scale to ScaleOrigin x 1.2 over 0.1 s and 0.1 s later back over 0.1 s; else to
    // ScaleOrigin over 0.1 s.
    void ClickAnimation(bool selected);
    // The tile lies under a found word's capsule. Capsules are drawn below the tiles, so a tile that
    // is selected or under a found word lets its background give way and shows its letter on the
    // capsule.
    void SetOnCapsule(bool onCapsule);
    bool OnCapsule() const { return onCapsule_; }
    // The cell of a letter thrown earlier, shown as the hole it left in play: no letter and no
    // background (SetUp fills it again).
    void SetHole(bool hole);
    bool IsHole() const { return hole_; }
    // The maximum letter size (auto-size shrinks it to fit the tile).
    void SetFontSize(float fontSize);
    void SetPosition(engine::Vector2 anchoredPosition);

    // ---- Found words, thrown letters, wrong selections.
    // Sends the letter to its word-list cell (the mark goes; the tile stays, its letter found).
    void Destroy();
    // Throws the tile off the board with real physics; it stops 5 s later wherever it fell.
    void Jump();
    // Shakes the tile (a wrong selection).
    void WrongSelected();

    // ---- Magnifier mark.
    // Marks the tile in `colour` (highlight colour number colorIndex). Without animation the mark
    // shows at once; with it the sparkle plays and 1 s later the mark shows with a pop.
    void ShowHint(int colorIndex, engine::Color colour, bool playAnimation);
    bool CanShowHint() const { return !isShowHint; }

    // ---- Screen change: back to the origin, so that the grid places the tile again.
    void OnScreenChangedStart();

    // ---- Accessors.
    engine::RectTransform* GetRectT() const { return rectT; }
    const std::string& GetWord() const { return letter_; }
    // The letter's current size (after auto-size).
    float GetFontSize() const;
    int GetX() const { return x; }
    int GetY() const { return y; }
    int PositionWordInLevel() const { return wordPosition; }
    void SetPositionWordInLevel(int position) { wordPosition = position; }
    // The world position of the tile (its cell).
    engine::Vector2 WorldPosition() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "WordSquareObj"; }

  private:
    void ShowHintNow();
    void StopFalling();
    // Background back in its cell, upright, not moving.
    void ResetBackground();
    void RefreshBackground();

    std::string letter_;
    bool onCapsule_ = false;
    bool hole_ = false;
    bool selectedNow_ = false;
    float backgroundAlpha_ = -1;  // the template's, read on first use
    int screenListener_ = 0;
};
