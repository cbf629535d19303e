/*
 * Lays out one word as a strip of letter cells and changes that strip as the word is hinted, found
 * or selected again. SetUp has to run first: it takes the mode from the current level, frees the
 * cells of the previous word, draws new ones from the entry's own pool and fills the two in-game
 * lists that the other methods index. Steps that differ by mode are put in actionsGameMode,
 * word-search first and quote second, and Dispatch picks one. A quote entry also measures its
 * parent label to find the room for its cells, and finishes its layout with timers that run up to
 * 0.2 s after set-up.
 */
#include "wordlist/WordHintContainer.h"

#include <cmath>
#include <string>

#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "base/Timer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordListTweens.h"

namespace {

// Cells are laid out at this size in the entry's own units; a word-search entry reaches its real
// size by scaling its whole rect.
constexpr float kSize = 40.0f;  // the reference cell size

// Runs the action of `mode` (0 word-search, 1 quote) through the controller, as every mode step does.
void Dispatch(const std::vector<std::function<void()>>& actions, int mode) {
    // With a controller the whole list goes to SettingGameMode and `mode` is not used. Without one
    // the action is picked here by index, and a mode outside the list or an empty function does
    // nothing.
    if (GameManager::Exists()) {
        GameManager::Instance()->SettingGameMode(actions);
        return;
    }
    if (mode >= 0 && mode < static_cast<int>(actions.size()) && actions[static_cast<size_t>(mode)])
        actions[static_cast<size_t>(mode)]();
}

// Without a controller the size equals kSize, so the scale computed in SetUp is 1.
float SizeWordHintTile() {
    return GameManager::Exists() ? GameManager::Instance()->SIZE_WORD_HINT_TILE : kSize;
}

}  // namespace

void WordHintContainer::SetUp(const WordContainer& container, const WordData* wordData) {
    if (!rectT) rectT = rectTransform();
    // 1.
    {
        GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
        // With no controller or no current level, the entry keeps the mode it already had.
        gameMode = gm && gm->currentLevelData ? gm->currentLevelData->gameMode : gameMode;
    }
    // Reset switches the old cells off, which is what marks them as free for RegisterWordHintTile
    // below.
    Reset();
    // The actions below read the member and not the parameter, so the copy has to be made before
    // the first Dispatch.
    wordContainer = container;
    if (wordShowContainer) wordShowContainer->SetLocalScale(0.0f);
    const float scale = SizeWordHintTile() / kSize;
    rectT->SetLocalScale(1.0f);
    if (layoutElement) layoutElement->SetMinHeight(kSize);
    if (eff_complete) eff_complete->gameObject()->SetActive(false);

    // 2.
    actionsGameMode.clear();
    // First word-search stage. The scale is the real cell size over 40: with SIZE_WORD_HINT_TILE
    // at 60 the entry is scaled by 1.5, and a 40-unit cell is drawn 60 wide.
    actionsGameMode.push_back([this, scale] {
        rectT->SetLocalScale(scale);
        if (wordShowBKG) {
            wordShowBKG->gameObject()->SetActive(true);
            wordShowBKG->rectTransform()->SetLocalScale(0.0f);
        }
        if (wordFull) wordFull->SetText(wordContainer.wordFull);
        VisibleLayout(true);
        if (horizontal) {
            horizontal->padding.left = 0;
            horizontal->padding.right = 0;
            // Holds for a word without cells; the cell loop sets the spacing to spacingNormalMode
            // as soon as it has a cell.
            horizontal->spacing = 0;
            horizontal->SetDirty();
        }
        UpdateColor();
    });
    // First quote stage: no overlay, no scaling and cells that keep their own width. The padding
    // of 2 set here stays only if LayCellsOverHiddenWord returns early; otherwise that method
    // replaces it.
    actionsGameMode.push_back([this] {
        if (wordShowBKG) {
            wordShowBKG->gameObject()->SetActive(false);
            wordShowBKG->rectTransform()->SetLocalScale(1.0f);
        }
        if (wordFull) wordFull->SetText("");
        VisibleLayout(false);
        if (horizontal) {
            horizontal->padding.left = 2;
            horizontal->padding.right = 2;
            horizontal->spacing = 1;
            horizontal->childAlignment = engine::TextAnchor::MiddleLeft;
            horizontal->SetDirty();
        }
    });
    Dispatch(actionsGameMode, gameMode);

    // 3. One cell per letter.
    const std::string& shown =
        wordContainer.cellLetters.empty() ? wordContainer.wordFull : wordContainer.cellLetters;
    // Cells are made per character and not per byte, so an accented letter takes one cell.
    const std::vector<std::string> letters = engine::Utf8::Split(shown);
    const int length = static_cast<int>(letters.size());
    // An apostrophe or hyphen of a quotation word is no letter to find: its cell shows from the start,
    // and the letters the board sends (and the hints reveal) skip it.
    int letterCount = 0;
    // Counted before the cells are made, because every cell is given the total. For "aujourd'hui"
    // there are 11 cells but the count is 10.
    for (const std::string& letter : letters)
        if (IsLetter(letter)) ++letterCount;
    int letterIndex = 0;
    for (int k = 0; k < length; ++k) {
        WordHintTile* cell = RegisterWordHintTile();
        if (!cell) {
            engine::Log::Error("[WordHintContainer] No cell for letter " + std::to_string(k) + " of " +
                               wordContainer.wordFull);
            continue;
        }
        // The quote colours are applied in order and the last one wins: colorHint first, then
        // colorNomal for an apostrophe or hyphen, then colorFound for a completed word.
        if (gameMode == 1) {
            cell->SetColorQuoteMode(colorHint);
        } else {
            if (cell->layoutElement) cell->layoutElement->SetMinWidth(kSize);
            if (horizontal) {
                horizontal->spacing = static_cast<float>(spacingNormalMode);
                horizontal->SetDirty();
            }
        }
        const bool letter = IsLetter(letters[static_cast<size_t>(k)]);
        // Hints reveal from the front: with hintShow at 2, the cells of CAN show C and A and hide
        // N. With null wordData just the non-letters show.
        bool visible = !letter || (wordData && letterIndex < wordData->hintShow);
        if (gameMode == 1 && !letter) cell->SetColorQuoteMode(colorNomal);  // part of the running text
        // A completed quote word has no overlay to cover it, so its cells themselves must all be
        // shown. A completed word-search word is handled by the overlay in the second stage.
        if (gameMode == 1 && wordData && wordData->completed) {
            cell->SetColorQuoteMode(colorFound);
            visible = true;
        }
        const bool bonus = wordData && wordData->bonus;
        // The cell must know its mode before its SetUp, which reads it to choose between the two
        // letter displays and to schedule the quote width.
        cell->SetGameModeImage(gameMode);
        cell->SetUp(letters[static_cast<size_t>(k)], visible, bonus, letterCount);
        wordHintTilesInGame.push_back(cell);
        if (letter) {
            // The index in this list skips non-letters. In "aujourd'hui" letter 7 is the h, which
            // is cell 8 of wordHintTilesInGame.
            letterTilesInGame.push_back(cell);
            ++letterIndex;
        }
    }

    // 4.
    const float size = (horizontal ? horizontal->spacing : 0.0f) + kSize;

    // 5.
    actionsGameMode.clear();
    // Second word-search stage. It needs the finished cells, so it cannot be merged with the first
    // one.
    actionsGameMode.push_back([this, wordData, size, length] {
        rectT->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The width is in unscaled units: with a spacing of 4 a cell takes 44, so a three-letter
        // word is 132 wide before the entry's scale is applied.
        rectT->SetSizeDelta({size * static_cast<float>(length), kSize});
        if (!wordHintTilesInGame.empty() && wordHintTilesInGame.back()->hintObj)
            wordHintTilesInGame.back()->hintObj->SetActive(false);
        if (wordData) {
            // A word that was completed before this build starts in its end state: cells off and
            // overlay at full scale, without the pop animation.
            VisibleWordHint(!wordData->completed);
            if (wordShowContainer) wordShowContainer->SetLocalScale(wordData->completed ? 1.0f : 0.0f);
        }
    });
    actionsGameMode.push_back([this, wordData] {
        if (!wordHintTilesInGame.empty()) {
            WordHintTile* last = wordHintTilesInGame.back();
            // The length badge goes on the last cell while that letter is hidden. If the last
            // character already shows, the badge stays off, as the cell's own SetUp left it.
            if (!last->ShowTextQuoteMode() && last->hintObj) last->hintObj->SetActive(true);
        }
        if (wordData && wordData->completed) VisibleWordHint(true);
        // Must come after the cells' SetUp, which sets quoteWidth back to 0, and before their 0.2
        // s timer, which reads it.
        LayCellsOverHiddenWord();
        // The entry covers its quotation label, then lays its cells out from the left.
        Timer::Schedule(this, kQuoteStretchDelay, [this] { rectT->StretchToParent(); });
        // Width expansion is on from 0.15 s to 0.2 s after set-up and then off again, after the
        // entry has been stretched over its label at 0.1 s. The cells take their own widths at 0.2
        // s too.
        Timer::Schedule(this, kQuoteExpandOnDelay, [this] {
            if (!horizontal) return;
            horizontal->childForceExpandWidth = true;
            horizontal->SetDirty();
        });
        Timer::Schedule(this, kQuoteExpandOffDelay, [this] {
            if (!horizontal) return;
            horizontal->childForceExpandWidth = false;
            horizontal->SetDirty();
        });
    });
    Dispatch(actionsGameMode, gameMode);
}

// Finds the invisible word in the parent label, then turns its start into left padding and its
// width into cell widths. The parent must be the quotation label with its text already set. If a
// return comes before the widths are shared, quoteWidth stays 0 and the cells fall back to the
// width of their sizing label.
void WordHintContainer::LayCellsOverHiddenWord() {
    engine::GameObject* parent = gameObject()->parent();
    engine::Label* label = parent ? parent->GetComponent<engine::Label>() : nullptr;
    const std::string& hidden = wordContainer.wordHidden;
    if (!label || hidden.empty() || wordHintTilesInGame.empty()) return;
    // Where the invisible word starts in its label: the runs before it, measured as the label does.
    float start = 0;
    bool found = false;
    for (const engine::RichTextSpan& span : engine::RichText::Parse(label->text())) {
        // A prefix match also accepts a run in which more invisible text follows the word, as the
        // panel puts its spacer directly behind a word without punctuation.
        if (span.color && span.color->a == 0 && span.text.starts_with(hidden)) {
            found = true;
            break;
        }
        start += label->MeasureWidth(span.text);
    }
    if (!found) {
        engine::Log::Warning("[WordHintContainer] The invisible word \"" + hidden + "\" is not in its label");
        return;
    }
    // The cells cover the invisible word. After punctuation drawn before it (a quotation mark, which the
    // invisible text repeats) they leave that character's width free at the end: the gap to the next
    // word. They share their width in proportion to their letters, less the spacing between them.
    float width = label->MeasureWidth(hidden);
    const std::string first = engine::Utf8::Encode(engine::Utf8::Decode(hidden).front());
    // For "«chat" the « is drawn visibly and repeated in the invisible text, so one « is taken off
    // the width. A non-zero start alone is not enough: after an elided "l'" the hidden text begins
    // with a letter and the full width is kept.
    if (start > 0 && !IsLetter(first)) width -= label->MeasureWidth(first);
    auto letterWidth = [label](const WordHintTile* cell) {
        return cell->characterSizeText ? cell->characterSizeText->preferredWidth() : label->MeasureWidth("M");
    };
    float letters = 0;
    for (const WordHintTile* cell : wordHintTilesInGame) letters += letterWidth(cell);
    const float spacing = horizontal ? horizontal->spacing : 0.0f;
    // Example: an invisible word 62 wide with three cells and a spacing of 1 leaves 60. Letters
    // measuring 10, 20 and 10 then get 15, 30 and 15, which with the two gaps is 62 again.
    const float room = width - spacing * static_cast<float>(wordHintTilesInGame.size() - 1);
    if (letters <= 0 || room <= 0) return;
    for (WordHintTile* cell : wordHintTilesInGame) cell->quoteWidth = letterWidth(cell) * room / letters;
    if (horizontal) {
        // The padding is a whole number, so the start is rounded to the nearest unit: 12.6 becomes
        // 13.
        horizontal->padding.left = static_cast<int>(std::lround(start));
        horizontal->padding.right = 0;
        horizontal->SetDirty();
    }
}

// Uses the same search key that the panel uses to look words up; a character that leaves nothing
// in the key is not a letter to find.
bool WordHintContainer::IsLetter(const std::string& character) {
    return !LevelDataJson::SearchText(character).empty();
}

WordHintTile* WordHintContainer::GetLetterTile(int letterIndex) const {
    if (letterIndex < 0 || letterIndex >= static_cast<int>(letterTilesInGame.size())) return nullptr;
    return letterTilesInGame[static_cast<size_t>(letterIndex)];
}

WordHintTile* WordHintContainer::GetWordHintTile(int index) const {
    if (index < 0 || index >= static_cast<int>(wordHintTilesInGame.size())) return nullptr;
    return wordHintTilesInGame[static_cast<size_t>(index)];
}

// Counts the characters of wordFull, including apostrophes and hyphens.
float WordHintContainer::Width() const {
    const float spacing = horizontal ? horizontal->spacing : 0.0f;
    return (SizeWordHintTile() + spacing) * static_cast<float>(engine::Utf8::Length(wordContainer.wordFull));
}

// Hands out the first inactive cell of the pool and makes a new one if there is none. Being
// inactive is the sole sign that a cell is free, and VisibleWordHint(false) also makes cells
// inactive while they are still in use. Calls are therefore valid during SetUp, after Reset, and
// not on a finished entry.
WordHintTile* WordHintContainer::RegisterWordHintTile() {
    for (WordHintTile* cell : wordHintTiles) {
        if (cell && !cell->IsDestroyed() && !cell->gameObject()->activeSelf()) {
            cell->gameObject()->SetActive(true);
            return cell;
        }
    }
    if (!wordHintTilePrefab) {
        engine::Log::Error("[WordHintContainer] No cell template (wordHintTilePrefab)");
        return nullptr;
    }
    engine::GameObject* parent = rectTContainer ? rectTContainer->gameObject() : gameObject();
    engine::GameObject* object = wordHintTilePrefab(parent);
    WordHintTile* cell = object ? object->GetComponent<WordHintTile>() : nullptr;
    if (!cell) {
        engine::Log::Error("[WordHintContainer] The cell template made no WordHintTile");
        // An object without the component would stay under the entry with no pointer to it, so it
        // is destroyed at once.
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    if (object->parent() != parent) object->SetParent(parent);
    object->rectTransform()->SetLocalScale(1.0f);
    wordHintTiles.push_back(cell);
    return cell;
}

// The cells are switched off but stay in wordHintTiles, so the next SetUp reuses them in the same
// order.
void WordHintContainer::Reset() {
    wordHintTilesInGame.clear();
    letterTilesInGame.clear();
    for (WordHintTile* cell : wordHintTiles)
        if (cell && !cell->IsDestroyed()) cell->gameObject()->SetActive(false);
}

// `visible` decides who sets the cell widths: true lets the row control and expand them
// (word-search), false leaves them to the cells, which size themselves in quote levels. The height
// is controlled by the row in both cases.
void WordHintContainer::VisibleLayout(bool visible) {
    if (!horizontal) return;
    horizontal->childForceExpandWidth = visible;
    horizontal->childForceExpandHeight = true;
    horizontal->childControlHeight = true;
    horizontal->childControlWidth = visible;
    horizontal->SetDirty();
}

// In a quote level this changes colours and reveals nothing; the letters must already have been
// shown through their cells.
void WordHintContainer::ShowWordComplete() {
    actionsGameMode.clear();
    actionsGameMode.push_back([this] { StartRoutine(ShowAnimationWordComplete()); });
    actionsGameMode.push_back([this] { ShowWordCompleteQuote(); });
    Dispatch(actionsGameMode, gameMode);
}

engine::Routine WordHintContainer::ShowAnimationWordComplete() {
    // The overlay grows past its size, the cells go, it settles, and the burst plays.
    WordListTweens::ScaleObj(wordShowContainer, 1.2f, 0.1f);
    co_await engine::Wait(0.2f);
    // The cells go after the overlay has had 0.2 s to grow over them, so no gap shows between the
    // two.
    VisibleWordHint(false);
    WordListTweens::ScaleObj(wordShowContainer, 1.0f, 0.04f);
    // The burst starts 0.02 s into the 0.04 s settling, about 0.22 s after the word was completed.
    co_await engine::Wait(0.02f);
    if (eff_complete) {
        eff_complete->gameObject()->SetActive(true);
        eff_complete->Play();
    }
}

void WordHintContainer::ShowWordCompleteQuote() {
    for (WordHintTile* cell : wordHintTilesInGame) cell->SetColorQuoteMode(colorFound);
}

// `position` counts letters, not cells. The panel passes the word's hintShow from before it is
// raised, which is the first hidden letter.
void WordHintContainer::ShowHint(int position) {
    WordHintTile* cell = GetLetterTile(position);
    if (!cell) {
        engine::Log::Error("[WordHintContainer] No letter " + std::to_string(position) + " in " +
                           wordContainer.wordFull);
        return;
    }
    cell->ShowHintWord();
}

void WordHintContainer::Shake() {
    if (shake) shake->Play();
}

void WordHintContainer::Pulse() {
    // In a word-search level the cells of a found word are off, so the overlay is what can be seen
    // to pulse. A quote entry has no overlay and pulses as a whole.
    engine::RectTransform* target = wordShowContainer && gameMode != 1 ? wordShowContainer : rectT;
    if (target && gameObject()->activeInHierarchy())
        StartRoutine(WordListTweens::ScaleAnimation(target, 1.25f, 0.15f));
}

void WordHintContainer::UpdateColor() {
    if (!wordShowBKG || !GameManager::Exists()) return;
    // Without a theme the overlay keeps the colour it has.
    if (const ThemeData* theme = GameManager::Instance()->GetCurrentThemeData())
        wordShowBKG->SetColor(theme->colorButton);
}

void WordHintContainer::VisibleWordHint(bool visible) {
    for (WordHintTile* cell : wordHintTilesInGame) cell->gameObject()->SetActive(visible);
}
