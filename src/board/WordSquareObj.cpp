/*
 * Runs one letter tile of the board: its letter, its looks when selected, found, hinted or
 * dropped, and its pop, shake, flight to a word cell and fall. SetUp brings a pooled tile back to
 * rest, so it has to run before the tile is used again for another letter. The selected, capsule
 * and hole flags all feed RefreshBackground, which alone decides the background's alpha, while
 * isHighLight decides which colour the letter returns to after a selection. Delayed steps run
 * through Timer on the tile itself. The flight in Destroy depends on Target, which SetUp empties
 * and which must be filled in before the call.
 */
#include "board/WordSquareObj.h"

#include <algorithm>

#include "board/WordSquareManager.h"
#include "data/LevelData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/EffectManager.h"
#include "ui/TextMoveEffect.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

// Null when the scene has no board, so callers test the result before using it.
WordSquareManager* Board() {
    return WordSquareManager::Exists() ? WordSquareManager::instance : nullptr;
}
GameManager* Controller() {
    return GameManager::Exists() ? GameManager::instance : nullptr;
}

}  // namespace

void WordSquareObj::Awake() {
    rectT = rectTransform();
}

void WordSquareObj::Start() {
    if (DeviceScreenChanged* watcher = DeviceScreenChanged::instance)
        screenListener_ = watcher->OnScreenChangedStart.AddListener([this] { OnScreenChangedStart(); });
}

void WordSquareObj::OnDestroy() {
    // Listeners are kept for the life of the tile; a tile that goes before the watcher leaves it.
    if (screenListener_ && DeviceScreenChanged::instance)
        DeviceScreenChanged::instance->OnScreenChangedStart.RemoveListener(screenListener_);
    screenListener_ = 0;
}

void WordSquareObj::SetUp(const std::string& letter, int x_, int y_) {
    Connect = 0;
    IsSelected = false;
    ScaleOrigin = 1;
    x = x_;
    y = y_;
    Target = {};
    rectT = rectTransform();
    ResetBackground();
    isShowHint = false;
    Clicked = true;
    if (hintObj) hintObj->SetActive(false);
    if (effectHint) {
        effectHint->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        effectHint->gameObject()->SetActive(false);
    }
    letter_ = letter;
    if (wordText) {
        wordText->SetText(letter);
        wordText->gameObject()->SetActive(true);
    }
    // These flags are cleared before SetSelected(false) below, which reads them: left set, the
    // background would stay at alpha 0 or the letter would keep the selected colour.
    isHighLight = false;
    onCapsule_ = false;
    hole_ = false;
    // A tile reused in the middle of its pop or shake starts from rest.
    for (auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY})
        if (UIAnimation* a = UIAnimation::GetAnimation(gameObject(), type)) a->Stop();
    if (shake) shake->Stop();
    // The rest scale is set before SetSelected(false), so ClickAnimation finds the tile already at
    // its target size.
    rectT->SetLocalScale(ScaleOrigin);
    rectT->SetLocalRotation(0);
    SetSelected(false);

    int fontSize = 500, minSize = 55, maxSize = 150, gridWidth = 0;
    if (GameManager* gm = Controller()) {
        fontSize = gm->FONT_SIZE;
        minSize = gm->MIN_FONT_SIZE;
        maxSize = gm->MAX_FONT_SIZE;
    }
    if (WordSquareManager* board = Board()) gridWidth = board->GridWidth();
    if (gridWidth <= 0) {
        if (GameManager* gm = Controller(); gm && gm->currentLevelData)
            gridWidth = gm->currentLevelData->gridWidth;
    }
    // Integer division, then limited to the range. With the fallback settings, 8 columns give 500
    // / 8 = 62, 12 columns give 41, raised to 55, and 3 columns give 166, lowered to 150. With no
    // known width the largest size is used.
    const int size = gridWidth > 0 ? fontSize / gridWidth : maxSize;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    SetFontSize(static_cast<float>(std::clamp(size, minSize, std::max(minSize, maxSize))));
    ColorIndex = -1;
}

// Undoes what Jump leaves behind: the body stops obeying gravity and the image returns upright to
// the tile's centre.
void WordSquareObj::ResetBackground() {
    if (rigidbody2D) {
        rigidbody2D->SetType(engine::RigidbodyType2D::Kinematic);
        rigidbody2D->SetVelocity({0, 0});
        rigidbody2D->SetAngularVelocity(0);
    }
    if (wordImage) {
        engine::RectTransform* rt = wordImage->rectTransform();
        rt->SetLocalRotation(0);
        rt->SetAnchoredPosition({0, 0});
    }
}

// Ties the letter's visibility to whether the tile can be picked. Jump sets the field directly
// instead, because its letter must remain visible.
void WordSquareObj::SetClicked(bool clicked) {
    Clicked = clicked;
    if (wordText) wordText->gameObject()->SetActive(clicked);
}

// A lasting change, unlike the colour set by SetSelected: isHighLight is stored, so a later
// deselection returns to this colour.
void WordSquareObj::SetTextColor(bool selected) {
    if (wordText) wordText->SetColor(selected ? textColorSelected : textColorNormal);
    isHighLight = selected;
}

void WordSquareObj::SetOnCapsule(bool onCapsule) {
    onCapsule_ = onCapsule;
    RefreshBackground();
}

// Clearing the hole brings back only the background; the letter stays hidden until
// SetClicked(true).
void WordSquareObj::SetHole(bool hole) {
    hole_ = hole;
    if (hole) SetClicked(false);
    RefreshBackground();
}

void WordSquareObj::RefreshBackground() {
    if (!wordImage) return;
    // A negative value means the image's own alpha has not been read yet. It is read once, before
    // the first write, since a later read could take a hidden 0 for the normal value.
    if (backgroundAlpha_ < 0) backgroundAlpha_ = wordImage->color().a;
    // One reason is enough to hide the background, so deselecting a tile that lies on a capsule
    // leaves it hidden.
    const float alpha = (selectedNow_ || onCapsule_ || hole_) ? 0.0f : backgroundAlpha_;
    if (wordImage->color().a != alpha) wordImage->SetAlpha(alpha);
}

// Each call with true plays the sound and the pop again, even if the tile was already selected.
void WordSquareObj::SetSelected(bool selected) {
    selectedNow_ = selected;
    RefreshBackground();
    if (selected) {
        if (WordSquareManager* board = Board()) board->PlaySound("word_selected");
        ClickAnimation(true);
        if (wordText) wordText->SetColor(textColorSelected);
    } else {
        ClickAnimation(false);
        if (wordText) wordText->SetColor(isHighLight ? textColorSelected : textColorNormal);
    }
}

void WordSquareObj::ClickAnimation(bool selected) {
    engine::GameObject* object = gameObject();
    if (!object->activeInHierarchy()) {
        // Tweens and timers need a live object; an inactive tile just takes its rest scale.
        rectT->SetLocalScale(ScaleOrigin);
        return;
    }
    const float to = selected ? ScaleOrigin * CLICK_SCALE : ScaleOrigin;
    if (!selected && rectT->localScale() == engine::Vector2{to, to}) {
        // Already at rest: nothing to animate (a pending pop-back would only restate it).
        bool moving = false;
        // The scale can equal the rest size while a tween is still running, for instance at its
        // very start, so the running tweens are checked too before returning.
        for (auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY})
            if (UIAnimation* a = UIAnimation::GetAnimation(object, type); a && a->isPlaying) moving = true;
        if (!moving) return;
    }
    auto tween = [this](float target) {
        for (UIAnimation* a : {UIAnimation::ScaleX(rectT, target, CLICK_TIME),
                               UIAnimation::ScaleY(rectT, target, CLICK_TIME)}) {
            if (!a) continue;
            a->style = UIAnimation::Style::EaseOut;
            a->destroyOnFinish = false;
            a->Play();
        }
    };
    tween(to);
    // The pop is brief: the tile returns to its rest scale after CLICK_TIME even while it stays
    // selected.
    if (selected) Timer::Schedule(this, CLICK_TIME, [this, tween] { tween(ScaleOrigin); });
}

void WordSquareObj::SetFontSize(float fontSize) {
    if (!wordText) return;
    // The given size is the upper limit for auto sizing; the lower limit is reduced when it would
    // exceed it.
    wordText->SetAutoSize(true, std::min(wordText->fontSizeMin(), fontSize), fontSize);
    wordText->SetFontSizeMax(fontSize);
}

// originPosition is not updated here, so a screen change puts the tile back at originPosition, not
// at this position.
void WordSquareObj::SetPosition(engine::Vector2 anchoredPosition) {
    rectT->SetAnchoredPosition(anchoredPosition);
}

// Reads the size from the laid-out text, as auto sizing may have settled below the maximum.
float WordSquareObj::GetFontSize() const {
    if (!wordText) return 0;
    return wordText->Layout().fontSize;
}

engine::Vector2 WordSquareObj::WorldPosition() const {
    return rectT->position();
}

// Marks the tile as found and sends a copy of its letter to the word's cell; the tile object
// itself stays. The arrival callback runs only when there is a valid Target, a board and a known
// cell position.
void WordSquareObj::Destroy() {
    // 1. The mark goes; the letter stays on the board in the found colour.
    if (effectHint) effectHint->gameObject()->SetActive(false);
    if (hintObj) hintObj->SetActive(false);
    // Only the flag changes here; the letter's colour follows at the next SetSelected call.
    isHighLight = true;
    IsSelected = true;
    SetOnCapsule(true);
    // 2. Only letters with a cell fly.
    if (!Target.valid()) return;
    WordSquareManager* board = Board();
    if (!board) return;
    const WordSquareHooks& hooks = board->hooks;
    std::optional<engine::Vector2> to;
    if (hooks.letterCellPosition) to = hooks.letterCellPosition(Target.entry, Target.cell);
    if (!to) return;
    // 3. The letter, lower-cased for a quote level.
    std::string text = letter_;
    if (board->currentLevelData && board->currentLevelData->gameMode == 1) text = engine::Utf8::ToLower(text);
    // 4-5. From the tile's size to the cell's; on arrival the cell shows it.
    const float fromSize = GetFontSize();
    const float toSize =
        hooks.letterCellFontSize ? hooks.letterCellFontSize(Target.entry, Target.cell) : fromSize;
    // Copies are taken because the tile may be set up again during the flight, which empties
    // Target. For the same reason the callback does not capture the tile, and it looks the board
    // up anew on arrival.
    const LetterCellRef target = Target;
    const int entry = wordPosition;
    auto arrive = [target, entry] {
        WordSquareManager* b = Board();
        if (!b) return;
        if (b->hooks.letterCellShow) b->hooks.letterCellShow(target.entry, target.cell);
        if (b->hooks.showFoundWord) b->hooks.showFoundWord(entry);
    };
    if (hooks.flyLetter) {
        hooks.flyLetter(text, fromSize, toSize, WorldPosition(), *to, arrive);
        return;
    }
    TextMoveEffect* effect = EffectManager::Exists() ? EffectManager::instance->RegisterTextMove() : nullptr;
    if (!effect) {
        arrive();  // no effects in this scene: the letter appears in its cell at once
        return;
    }
    effect->SetWord(text, fromSize, toSize);
    effect->Move(*to, WorldPosition(), arrive);
}

void WordSquareObj::Jump() {
    // No longer selectable; the letter stays visible while it falls.
    Clicked = false;
    if (!rigidbody2D) return;
    rigidbody2D->SetType(engine::RigidbodyType2D::Dynamic);
    rigidbody2D->SetGravityScale(JUMP_GRAVITY_SCALE);
    // The push is up to 2 to either side and 6 to 12 upwards, so the letter rises first and then
    // gravity pulls it down.
    const float ix = engine::Random::Range(-2.0f, 2.0f);
    const float iy = engine::Random::Range(6.0f, 12.0f);
    rigidbody2D->AddForce({ix, iy}, engine::ForceMode2D::Impulse);
    rigidbody2D->AddTorque(engine::Random::Range(-30.0f, 30.0f), engine::ForceMode2D::Impulse);
    Timer::Schedule(this, JUMP_TIME, [this] { StopFalling(); });
}

// Ends the fall after JUMP_TIME. The velocities are cleared as well, since a kinematic body would
// keep drifting with them. The image is not moved back; ResetBackground does that.
void WordSquareObj::StopFalling() {
    if (!rigidbody2D) return;
    rigidbody2D->SetType(engine::RigidbodyType2D::Kinematic);
    rigidbody2D->SetVelocity({0, 0});
    rigidbody2D->SetAngularVelocity(0);
}

void WordSquareObj::WrongSelected() {
    if (shake && gameObject()->activeInHierarchy()) shake->Play("shake");
}

// The colour index and isShowHint are set at once, even when the visible mark waits for
// HINT_SHOW_DELAY, so a reader during the delay already sees the tile as hinted.
void WordSquareObj::ShowHint(int colorIndex, engine::Color colour, bool playAnimation) {
    if (hintImage) hintImage->SetColor(colour);
    ColorIndex = colorIndex;
    isShowHint = true;
    if (!playAnimation) {
        ShowHintNow();
        return;
    }
    // The particles fade from the hint colour to the same colour fully transparent.
    colorHintParticle = engine::Gradient::Between(colour, colour.WithAlpha(0));
    if (effectHint) {
        effectHint->colorOverLifetime.enabled = true;
        effectHint->colorOverLifetime.color = colorHintParticle;
        effectHint->gameObject()->SetActive(true);
        effectHint->Play();
    }
    if (gameObject()->activeInHierarchy()) {
        Timer::Schedule(this, HINT_SHOW_DELAY, [this] {
            ShowHintNow();
            ClickAnimation(true);
        });
    } else {
        // An inactive tile cannot wait on a timer, so its mark appears immediately and without a
        // pop.
        ShowHintNow();
    }
}

void WordSquareObj::ShowHintNow() {
    if (hintObj) hintObj->SetActive(true);
    // Stores the highlight as well, so the hinted letter keeps this colour after being selected
    // and released.
    SetTextColor(true);
}

void WordSquareObj::OnScreenChangedStart() {
    if (!rectT) return;
    rectT->SetAnchoredPosition(originPosition);
    rectT->MarkLayoutDirty();
}
