#pragma once
// One letter cell of a word entry. In a word-search level the cell is a rounded tile whose letter
// (wordText) shows once revealed, with a coin on cells of the bonus word; in a quote level the cell
// is an underline over the invisible quotation letter, and the letter (characterSizeText, coloured)
// fades in when revealed.
//
// The board aims a letter flying from the board at Positiontext() and calls VisibleWord(true) when it
// lands; the hint booster calls ShowHintWord().
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
class LayoutElement;
class RectTransform;
}  // namespace engine

class WordHintTile : public MonoHandler {
  public:
    // ---- Fields, in declaration order (the template wires them).
    engine::Label* wordText = nullptr;               // the letter in word-search levels
    engine::Label* numText = nullptr;                // the length of the whole word
    engine::RectTransform* pointTextMove = nullptr;  // where a flying letter lands
    engine::RectTransform* rectText = nullptr;       // the letter's rect, pulsed by the hint reveal
    engine::GameObject* goldObj = nullptr;           // the bonus coin
    engine::GameObject* lineObj = nullptr;           // the underline of a hidden quote letter
    engine::GameObject* hintObj = nullptr;  // the length badge on the last cell of a hidden quote word
    engine::GameObject* bkgObj = nullptr;   // the tile behind the letter (word-search levels)
    engine::LayoutElement* layoutElement = nullptr;
    engine::RectTransform* rectSizeText = nullptr;        // the sizing label's rect (quote levels)
    engine::Label* characterSizeText = nullptr;           // the letter in quote levels
    engine::CanvasGroup* characterCanvasGroup = nullptr;  // its alpha: 1 once revealed
    engine::RectTransform* rectT = nullptr;               // the cell's rect, taken on first use
    bool goldBonus = false;
    int gameMode = 0;
    // Quote levels: the width the cell takes, its share of the invisible word it lies over (set by
    // its entry after set-up); 0 leaves it as wide as its letter.
    float quoteWidth = 0;

    // Seconds after a hint reveal starts until the letter shows (the sparkle plays meanwhile).
    static constexpr float kHintRevealDelay = 0.52f;
    // Seconds after a quote cell is set up until it takes its width (quoteWidth, else its letter's).
    static constexpr float kQuoteWidthDelay = 0.2f;

    // `word` is one letter; `visible` whether it is revealed already; `bonus` whether the word pays
    // gold per revealed letter; `lengthWordFull` the word's length in letters.
    void SetUp(const std::string& word, bool visible, bool bonus, int lengthWordFull);
    // Quote level (1): underline on, tile off. Word-search level: tile on, underline and badge off.
    void SetGameModeImage(int gameMode);

    // The largest font size of the letter label of the current mode (a flying letter shrinks to it).
    float GetFontSize() const;
    // World position of pointTextMove (where a flying letter lands).
    engine::Vector2 Positiontext() const;
    engine::LayoutElement* GetLayoutElement() const { return layoutElement; }
    // The quote letter is showing (its alpha is 1).
    bool ShowTextQuoteMode() const;

    // Shows or hides the letter. A word-search cell with the bonus coin pays it at its first reveal.
    void VisibleWord(bool visible);
    // The hint reveal: a sparkle at the cell now, the letter 0.52 s later with a pulse of 1.35.
    void ShowHintWord();
    void VisibleNumWordFull(bool visible);
    void SetColorQuoteMode(engine::Color color);

    void Awake() override;
    std::string TypeName() const override { return "WordHintTile"; }

  private:
    void TakeRect();
    void FitQuoteWidth();
};
