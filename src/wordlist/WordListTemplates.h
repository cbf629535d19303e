#pragma once
// The object templates of the word list panel and the builders of its scene objects: the look of the
// panel. Rounded light cells with bold dark letters; found words on a capsule in the theme colour
// (the colour of the board's capsules); a coin on the cells of the bonus word; quote levels as dark
// running text on a white card, hidden letters underlined, hinted letters in colorHint, letters of
// found words in colorFound.
//
// The templates match the Template signature (build under `parent`, return the root) and are the
// defaults of WordHintTileManager's template fields; the scene may keep them or hand in its own.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class QuotePopUp;
class ShowWordSelected;
class WordHintTileManager;

class WordListTemplates {
  public:
    // Colours of the look.
    static constexpr engine::Color kCellColor = engine::Color(0.882f, 0.910f, 0.953f);  // #E1E8F3
    // The word list's card (opaque, under the rows) and the quotation's card.
    static constexpr engine::Color kPanelColor = engine::Color(0.992f, 0.992f, 1.0f);        // #FDFDFF
    static constexpr engine::Color kQuoteCardColor = engine::Color(1.0f, 1.0f, 1.0f);        // #FFFFFF
    static constexpr engine::Color kLetterColor = engine::Color(0.122f, 0.165f, 0.267f);     // #1F2A44
    static constexpr engine::Color kCapsuleColor = engine::Color(0.239f, 0.482f, 0.878f);    // #3D7BE0
    static constexpr engine::Color kQuoteTextColor = engine::Color(0.169f, 0.196f, 0.271f);  // #2B3245
    static constexpr engine::Color kUnderlineColor = engine::Color(0.396f, 0.439f, 0.529f);  // #657087
    static constexpr engine::Color kHintColor = engine::Color(0.902f, 0.494f, 0.133f);       // #E67E22
    static constexpr engine::Color kFoundColor = engine::Color(0.176f, 0.498f, 0.976f);      // #2D7FF9
    // A miss flashes a dark slate no capsule has (capsules are bright), with a cross beside the word.
    static constexpr engine::Color kWrongColor = engine::Color(0.149f, 0.165f, 0.2f);  // #262A33
    // The quotation's font size: the labels and the quote letters of the cells must agree, so that
    // the cells are as wide as the invisible word under them.
    static constexpr float kQuoteFontSize = 54.0f;
    static constexpr float kQuoteLineHeight = 72.0f;

    // ---- Templates.
    // A row: a horizontal layout group (entries keep their size and scale) and a layout element.
    static engine::GameObject* RowContainerPrefab(engine::GameObject* parent);
    // A word entry (WordHintContainer) with its cells' group, found overlay, shake and burst.
    static engine::GameObject* WordHintContainerPrefab(engine::GameObject* parent);
    // A letter cell (WordHintTile), drawn at the 40-unit reference size.
    static engine::GameObject* WordHintTilePrefab(engine::GameObject* parent);
    // A quotation label, as wide as its text.
    static engine::GameObject* TextGameModeLinePrefab(engine::GameObject* parent);
    // The hint sparkle: a burst that hides itself when done (reused by a pool).
    static engine::GameObject* EffectHintPrefab(engine::GameObject* parent);

    // ---- Scene objects.
    // The panel (its rect centred in parent, of `size`) with its layout group and background.
    static WordHintTileManager* CreatePanel(engine::GameObject* parent, engine::Vector2 size);
    // The selected-word display, centred in parent at `position`.
    static ShowWordSelected* CreateShowWordSelected(engine::GameObject* parent, engine::Vector2 position);
    // The quote popup over the whole of parent, inactive until the popup manager shows it.
    static QuotePopUp* CreateQuotePopUp(engine::GameObject* parent);
};
