#pragma once
// The small display above the board that shows the letters being swiped. It fades in with the first
// letter, follows the selection, and when the selection ends fades out (0.1 s) and clears (0.2 s);
// a rejected selection first flashes colorWrong and shakes (0.01 s). A letter arriving before those
// steps cancels them, so the display never fades in the middle of a swipe.
//
// Object tree (WordListTemplates::CreateShowWordSelected): the root with canvasGroup and the shake
// animation > "Content" (moved by the shake clip) with bkg (a capsule sized to the text) > the label.
#include <string>

#include "engine/Math.h"
#include "base/SingletonComponent.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

class ShowWordSelected : public SingletonComponent<ShowWordSelected> {
  public:
    // ---- Fields, in declaration order.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Label* selectedWord = nullptr;
    engine::Image* bkg = nullptr;
    engine::Color colorWrong = engine::Color::White();
    engine::Animation* shake = nullptr;
    // Shown with the wrong flash, so a miss reads without its colour (hidden while a word shows).
    engine::GameObject* wrongMark = nullptr;

    // Seconds after the end of a selection.
    static constexpr float kWrongFlashDelay = 0.01f;
    static constexpr float kFadeOutDelay = 0.1f;
    static constexpr float kClearDelay = 0.2f;
    static constexpr float kFadeDuration = 0.1f;

    // Hidden (alpha 0) and active: called at level start.
    void SetUp();
    // A non-empty `word` shows the selection in the highlight colour of the board; an empty one ends
    // it (`correctWord` false: the selection was rejected).
    void ShowWord(const std::string& word, bool correctWord);
    // Fades the display to `valueAlpha` over 0.1 s.
    void ShowWordAnimation(float valueAlpha);

    std::string TypeName() const override { return "ShowWordSelected"; }
};
