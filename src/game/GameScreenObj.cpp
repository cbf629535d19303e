/*
 * Connects the game screen to the controller's events. Initialize subscribes once, after which
 * PlayGame drives the timed intro and BackHome clears the header. Hide raises BackHome itself, so
 * its own listener runs before the base class hides the screen. OnDestroy undoes the subscription,
 * using the controller remembered in subscribedTo_.
 */
#include "game/GameScreenObj.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "game/LiveInstance.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {
constexpr const char* kFreeGoldPopup = "freegold";
}

void GameScreenObj::Initialize() {
    Subscribe();
}

void GameScreenObj::Subscribe() {
    // A second Initialize must not add the listeners again: each event would then run twice, and
    // the first ids would be lost.
    if (subscribedTo_) return;
    GameManager* gm = LiveInstance<GameManager>();
    if (!gm) {
        engine::Log::Error("[GameScreenObj] No game controller: the game screen does not follow the level");
        return;
    }
    subscribedTo_ = gm;
    backHomeListener_ = gm->BackHome.AddListener([this] { OnBackHome(); });
    playGameListener_ = gm->PlayGame.AddListener([this] { OnPlayGame(); });
}

void GameScreenObj::OnDestroy() {
    // The listener ids belong to the controller that issued them, so they are removed only while
    // that same instance is still the live one.
    if (subscribedTo_ && GameManager::Exists() && GameManager::instance == subscribedTo_) {
        subscribedTo_->BackHome.RemoveListener(backHomeListener_);
        subscribedTo_->PlayGame.RemoveListener(playGameListener_);
    }
    subscribedTo_ = nullptr;
    ScreenObj::OnDestroy();
}

void GameScreenObj::OnBackHome() {
    if (GameManager* gm = LiveInstance<GameManager>()) gm->ShowHeaderInfor({""});
}

void GameScreenObj::OnPlayGame() {
    GameManager* gm = LiveInstance<GameManager>();
    if (!gm) return;
    gm->ShowButtonsHeader({0, 2});
    // A fade of an earlier start (or any tween of the screen) gives way to this one.
    for (UIAnimation* tween : gameObject()->GetComponentsInChildren<UIAnimation>(true))
        if (tween->isPlaying) tween->Stop();
    GameManager::VisibleCanvasGroup(gameScreenPlayObj, false);
    if (levelTipsText && gm->currentLevelData)
        levelTipsText->SetText(gm->currentLevelData->GetLevelName(gm->gameMode == GameMode::DAILY ? 1 : 0));
    if (levelAnimation) {
        levelAnimation->Stop();
        levelAnimation->Play();
    }
    // Drops steps still pending from an earlier start, which would otherwise reveal the playing
    // area in the middle of the new intro.
    Timer::StopSchedule(this);
    Timer::Schedule(this, START_SOUND_DELAY, [] {
        if (SoundManager* sounds = LiveInstance<SoundManager>()) sounds->SoundPlayOneShot("startlevel");
    });
    Timer::Schedule(this, PLAY_FADE_DELAY, [this] {
        if (!gameScreenPlayObj) return;
        if (UIAnimation* fade =
                UIAnimation::Alpha(gameScreenPlayObj->gameObject(), PLAY_FADE_ALPHA, PLAY_FADE_TIME)) {
            fade->OnAnimationFinished = [this](engine::GameObject*) {
                if (gameScreenPlayObj) gameScreenPlayObj->alpha = 1;
            };
            fade->Play();
        }
        // Scheduled from inside the fade step, so it runs about 1.3 + 0.3 = 1.6 s after the start.
        // It restores input even when no fade was created.
        Timer::Schedule(this, PLAY_FADE_TIME, [this] {
            if (!gameScreenPlayObj) return;
            // Only caps an overshoot: 1.3 becomes 1, while a lower alpha stays as it is.
            gameScreenPlayObj->alpha = std::min(gameScreenPlayObj->alpha, 1.0f);
            gameScreenPlayObj->interactable = true;
            gameScreenPlayObj->blocksRaycasts = true;
        });
    });
}

void GameScreenObj::Hide(bool back, bool immediate) {
    if (GameManager* gm = LiveInstance<GameManager>()) gm->BackHome.Invoke();
    ScreenObj::Hide(back, immediate);
}

void GameScreenObj::Back() {
    GameManager* gm = LiveInstance<GameManager>();
    PopupManager* popups = PopupManager::Instance();
    // A missing popup manager counts as no popup open, so back still reaches the controller.
    if (!popups || !popups->IsPopupOpen()) {
        if (gm) gm->OnEventBack();
    } else if (popups->LastPopupOpen() == kFreeGoldPopup) {
        if (gm) gm->OnEventOpenWindowFreeGold(true);
    } else {
        popups->Hide();
    }
    ScreenObj::Back();
}
