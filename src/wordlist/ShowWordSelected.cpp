/*
 * Shows the word being selected: a non-empty word fades the display in, while an empty one
 * schedules its fade-out, with the wrong colour and mark if the word was not correct. Both fades
 * use one alpha tween on the canvas group's object, or on the component's own object when no group
 * is set.
 */
#include "wordlist/ShowWordSelected.h"

#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

void ShowWordSelected::SetUp() {
    gameObject()->SetActive(true);
    // A fade still running from the last level must not bring the display back.
    engine::GameObject* target = canvasGroup ? canvasGroup->gameObject() : gameObject();
    if (UIAnimation* fade = UIAnimation::GetAnimation(target, UIAnimation::Type::Alpha)) fade->Stop();
    if (canvasGroup) canvasGroup->alpha = 0;
    if (wrongMark) wrongMark->SetActive(false);
}

void ShowWordSelected::ShowWord(const std::string& word, bool correctWord) {
    // A fade-out or clear still pending from the previous word would otherwise hide or blank the
    // new one.
    Timer::StopSchedule(this);
    if (!word.empty()) {
        if (wrongMark) wrongMark->SetActive(false);
        if (selectedWord) selectedWord->SetText(word);
        if (bkg && GameManager::Exists())
            bkg->SetColor(GameManager::Instance()->ColorCurrentSelect.WithAlpha(1));
        ShowWordAnimation(1);
        return;
    }
    if (!correctWord) {
        Timer::Schedule(this, kWrongFlashDelay, [this] {
            if (bkg) bkg->SetColor(colorWrong);
            if (wrongMark) wrongMark->SetActive(true);
            if (shake) {
                shake->Stop();
                shake->Play();
            }
        });
    }
    Timer::Schedule(this, kFadeOutDelay, [this] { ShowWordAnimation(0); });
    // The word is empty on this path, so this blanks the label.
    Timer::Schedule(this, kClearDelay, [this, word] {
        if (selectedWord) selectedWord->SetText(word);
    });
}

void ShowWordSelected::ShowWordAnimation(float valueAlpha) {
    engine::GameObject* target = canvasGroup ? canvasGroup->gameObject() : gameObject();
    // No start value is given, so a fade that interrupts another continues from the current alpha
    // without a jump.
    if (UIAnimation* fade = UIAnimation::Alpha(target, valueAlpha, kFadeDuration)) fade->Play();
}
