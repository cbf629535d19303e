/*
 * Fills the window's texts when it shows and hands both button presses to the GameManager, which
 * acts on them. Each of these steps looks the controller up again through Controller() and is
 * skipped when there is none.
 */
#include "economy/FreeGoldPopup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "localization/LanguageInfor.h"

namespace {

GameManager* Controller() {
    // Instance() is the fallback when no controller exists yet; it can still return null, so
    // callers test the result.
    if (GameManager::Exists()) return GameManager::instance;
    GameManager* gm = GameManager::Instance();
    if (!gm) engine::Log::Error("[FreeGoldPopup] No game controller");
    return gm;
}

}  // namespace

void FreeGoldPopup::Initialize() {
    // A second Initialize would add the listeners again and make one press act twice.
    if (connected_) return;
    connected_ = true;
    if (watchButton) watchButton->onClick.AddListener([this] { OnEventWatch(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnEventClose(); });
}

void FreeGoldPopup::OnShowing(const Data&) {
    GameManager* gm = Controller();
    if (!gm) return;
    if (rewardText) rewardText->SetText("+" + std::to_string(gm->GOLD_REWARD_FREE_COIN));
    if (const LanguageInfor* language = gm->GetCurrentLanguage()) {
        if (titleText) titleText->SetText(language->languageData.freeGoldTitle);
        if (inforText) inforText->SetText(language->languageData.freeGoldInfor);
    }
}

void FreeGoldPopup::Hide(bool cancelled) {
    // Read before the base Hide, which may change it; hiding a window that was not showing leaves
    // the header alone.
    const bool wasShowing = isShowing;
    Popup::Hide(cancelled);
    if (!wasShowing) return;
    if (GameManager* gm = Controller()) gm->ShowButtonHeaderScreen();
}

void FreeGoldPopup::OnEventWatch() {
    if (GameManager* gm = Controller()) gm->OnEventEarnFreeGold();
}

void FreeGoldPopup::OnEventClose() {
    if (GameManager* gm = Controller()) gm->OnEventOpenWindowFreeGold(true);
}
