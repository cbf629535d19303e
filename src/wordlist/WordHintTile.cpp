#include "wordlist/WordHintTile.h"

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "base/Timer.h"
#include "wordlist/WordHintTileManager.h"
#include "wordlist/WordListTweens.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The size a label is drawn at most: its auto-size ceiling, or its fixed size.
float MaxFontSize(const engine::Label* label) {
    if (!label) return 0;
    return label->autoSize() ? label->fontSizeMax() : label->fontSize();
}

}  // namespace

void WordHintTile::Awake() {
    TakeRect();
}

void WordHintTile::TakeRect() {
    if (!rectT) rectT = rectTransform();
}

void WordHintTile::SetUp(const std::string& word, bool visible, bool bonus, int lengthWordFull) {
    // 1. The quote letter starts hidden; both letter labels get the letter. A reused cell carries no
    //    coin into its new word (only this set-up decides it, below).
    if (characterCanvasGroup) characterCanvasGroup->alpha = 0;
    TakeRect();
    goldBonus = false;
    quoteWidth = 0;
    if (wordText) wordText->SetText(word);
    if (characterSizeText) characterSizeText->SetText(word);
    // 2.
    VisibleWord(visible);
    // 3.
    if (numText) numText->SetText(std::to_string(lengthWordFull));
    // 4. The coin stays on a letter that is still to be revealed.
    goldBonus = bonus && !visible;
    SetActive(goldObj, goldBonus);
    // 5. A quote cell takes its width once the sizing label has been laid out.
    if (gameMode == 1) {
        Timer::StopSchedule(this);
        Timer::Schedule(this, kQuoteWidthDelay, [this] { FitQuoteWidth(); });
    }
}

void WordHintTile::FitQuoteWidth() {
    if (!rectT) return;
    if (quoteWidth > 0) {
        rectT->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, quoteWidth);
        return;
    }
    if (rectSizeText) rectT->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, rectSizeText->rect().width);
}

void WordHintTile::SetGameModeImage(int mode) {
    if (mode == 1) {
        SetActive(lineObj, true);
        SetActive(bkgObj, false);
    } else {
        SetActive(lineObj, false);
        SetActive(bkgObj, true);
        SetActive(hintObj, false);
    }
    gameMode = mode;
}

float WordHintTile::GetFontSize() const {
    return MaxFontSize(gameMode == 1 ? characterSizeText : wordText);
}

engine::Vector2 WordHintTile::Positiontext() const {
    if (pointTextMove) return pointTextMove->position();
    if (rectT) return rectT->position();
    return {};
}

bool WordHintTile::ShowTextQuoteMode() const {
    return characterCanvasGroup && characterCanvasGroup->alpha == 1.0f;
}

void WordHintTile::VisibleWord(bool visible) {
    if (gameMode == 1) {
        // Revealing only: a quote letter, once shown, stays shown.
        if (visible) {
            SetActive(lineObj, false);
            if (characterCanvasGroup) characterCanvasGroup->alpha = 1;
        }
        SetActive(wordText ? wordText->gameObject() : nullptr, false);
        SetActive(hintObj, false);
        return;
    }
    SetActive(wordText ? wordText->gameObject() : nullptr, visible);
    if (goldBonus && visible) {
        goldBonus = false;
        SetActive(goldObj, false);
        const int amount = GameManager::Exists() ? GameManager::Instance()->GOLD_BONUS_FOUND_LETTER : 5;
        if (WordHintTileManager* manager = WordHintTileManager::Instance())
            manager->EarnRewardGold(amount, Positiontext(), 1);
    }
}

void WordHintTile::ShowHintWord() {
    // 1. The sparkle, just below the cell's centre.
    if (WordHintTileManager* manager = WordHintTileManager::Instance()) {
        if (engine::GameObject* sparkle = manager->RegisterEffectHint()) {
            engine::Vector2 at = rectT ? rectT->position() : Positiontext();
            at.y -= 0.02f;
            sparkle->rectTransform()->SetPosition(at);
        }
    }
    // 2. The letter, with a pulse.
    Timer::Schedule(this, kHintRevealDelay, [this] {
        VisibleWord(true);
        if (rectText) StartRoutine(WordListTweens::ScaleAnimation(rectText, 1.35f, 0.3f));
    });
}

void WordHintTile::VisibleNumWordFull(bool visible) {
    SetActive(hintObj, visible);
}

void WordHintTile::SetColorQuoteMode(engine::Color color) {
    if (characterSizeText) characterSizeText->SetColor(color);
}
