#pragma once
// One word entry of the panel: a strip of letter cells, one per letter of the word, with the "found"
// overlay (a capsule in the theme's button colour showing the whole word) that pops in over the cells
// when the word is found. In a quote level the entry lies over the quotation word's label and has no
// overlay: found letters take colorFound.
//
// Object tree (WordListTemplates::WordHintContainerPrefab): the entry's rect (layoutElement, the
// shake animation) > "Shake" (moved by the shake clip) > "Cells" (rectTContainer with `horizontal`)
// and "Found" (wordShowContainer, whose image is wordShowBKG, with the wordFull label); "Effect"
// (eff_complete) beside "Shake".
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "base/MonoHandler.h"
#include "ui/Template.h"
#include "wordlist/WordContainer.h"

namespace engine {
class Animation;
class HorizontalLayoutGroup;
class Image;
class Label;
class LayoutElement;
class ParticleSystem;
class RectTransform;
}  // namespace engine

struct WordData;
class WordHintTile;

class WordHintContainer : public MonoHandler {
  public:
    // ---- Fields, in declaration order (the template wires them).
    engine::Label* wordFull = nullptr;                   // the whole word on the found overlay
    engine::ParticleSystem* eff_complete = nullptr;      // burst when the word is completed
    engine::RectTransform* wordShowContainer = nullptr;  // the found overlay: scale 0 open, 1 found
    engine::Image* wordShowBKG = nullptr;                // its background (theme colour)
    engine::RectTransform* rectTContainer = nullptr;     // parent of the cells
    engine::RectTransform* rectT = nullptr;              // the entry's own rect
    int spacingNormalMode = 4;                           // between cells in word-search levels
    engine::Color colorNomal = engine::Color::White();
    engine::Color colorHint = engine::Color::White();   // quote letters hidden or hinted
    engine::Color colorFound = engine::Color::White();  // quote letters of a found word
    engine::HorizontalLayoutGroup* horizontal = nullptr;
    engine::LayoutElement* layoutElement = nullptr;
    engine::Animation* shake = nullptr;
    std::vector<WordHintTile*> wordHintTiles;        // every cell this entry made
    std::vector<WordHintTile*> wordHintTilesInGame;  // one per character of the word, in order
    std::vector<WordHintTile*> letterTilesInGame;    // those of them that hold a letter or digit
    WordContainer wordContainer;
    std::vector<std::function<void()>> actionsGameMode;
    int gameMode = 0;

    // The cell template (the prefab container's; set by the panel when it makes the entry).
    Template wordHintTilePrefab;

    // Quote entries: seconds after set-up of the three layout steps.
    static constexpr float kQuoteStretchDelay = 0.1f;
    static constexpr float kQuoteExpandOnDelay = 0.15f;
    static constexpr float kQuoteExpandOffDelay = 0.2f;

    // Builds the entry for one position; `wordData` is the level's record of the word (may be null).
    void SetUp(const WordContainer& wordContainer, const WordData* wordData);
    const std::string& GetWordFull() const { return wordContainer.wordFull; }
    // In-game cell `index` (of every character of the word); null when out of range.
    WordHintTile* GetWordHintTile(int index) const;
    // The cell of letter `letterIndex` as the board spells the word (a flying letter's target, the
    // hint's position): apostrophes and hyphens are skipped. Null when out of range.
    WordHintTile* GetLetterTile(int letterIndex) const;
    // A character the player finds: a letter or digit.
    static bool IsLetter(const std::string& character);
    // (SIZE_WORD_HINT_TILE + cell spacing) x word length.
    float Width() const;
    WordHintTile* RegisterWordHintTile();
    void Reset();
    void VisibleLayout(bool visible);

    // The found presentation: the overlay pops (word-search) or the letters take colorFound (quote).
    void ShowWordComplete();
    // Hint reveal of in-game cell `position`.
    void ShowHint(int position);
    void Shake();
    // A word found before and selected again: the entry grows a little and comes back.
    void Pulse();
    void UpdateColor();
    void VisibleWordHint(bool visible);

    std::string TypeName() const override { return "WordHintContainer"; }

  private:
    engine::Routine ShowAnimationWordComplete();
    void ShowWordCompleteQuote();
    // Quote levels: sizes the cells and pads the row so that the cells lie exactly over the invisible
    // word of the parent label.
    void LayCellsOverHiddenWord();
};
