#pragma once
// The screen "game": the playing area of a level (word list, board, extra-word counter, boosters) and
// the level's intro. Every level start (the controller's PlayGame) shows header elements 0 and 2,
// hides the playing area, plays the intro (levelAnimation with the level name in levelTipsText),
// plays "startlevel" 0.04 s later, fades the playing area in from 1.3 s (0.3 s) and gives it the
// pointer again 0.3 s after that. Hiding the screen raises BackHome first (the header clears, the
// board resets). Back (the header's back button and the back key): leave the level when no popup is
// open; close the free-gold window when it is the top popup; otherwise close the top popup.
#include <string>

#include "ui/ScreenObj.h"

namespace engine {
class Animation;
class CanvasGroup;
class Label;
}  // namespace engine

class GameManager;

class GameScreenObj : public ScreenObj {
  public:
    static constexpr const char* ID = "game";
    static constexpr float START_SOUND_DELAY = 0.04f;
    static constexpr float PLAY_FADE_DELAY = 1.3f;
    static constexpr float PLAY_FADE_TIME = 0.3f;
    // The fade aims past full alpha (it saturates at 1), so the area is fully there before its end.
    static constexpr float PLAY_FADE_ALPHA = 1.3f;

    // ---- Fields, in order.
    engine::Animation* levelAnimation = nullptr;       // played when a level starts (its default clip)
    engine::Label* levelTipsText = nullptr;            // the level name of the intro
    engine::CanvasGroup* gameScreenPlayObj = nullptr;  // the playing area

    void Initialize() override;
    void Hide(bool back, bool immediate) override;
    void Back() override;

    // The controller's PlayGame and BackHome.
    void OnPlayGame();
    void OnBackHome();

    void OnDestroy() override;
    std::string TypeName() const override { return "GameScreenObj"; }

  private:
    void Subscribe();
    GameManager* subscribedTo_ = nullptr;
    int playGameListener_ = 0;
    int backHomeListener_ = 0;
};
