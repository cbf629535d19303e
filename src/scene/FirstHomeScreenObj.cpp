/*
 * Swaps the shared header to this screen's elements before the base class shows it, and lets back
 * unwind popups one press at a time; without a game manager the header is left alone.
 */
#include "scene/FirstHomeScreenObj.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"

void FirstHomeScreenObj::Show(bool back, bool immediate) {
    if (GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr) {
        gm->ShowButtonsHeader({1, 2});
        gm->ShowHeaderInfor({""});
    }
    ScreenObj::Show(back, immediate);
}

void FirstHomeScreenObj::Back() {
    PopupManager* popups = PopupManager::Instance();
    if (popups && popups->IsPopupOpen()) {
        GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr;
        if (popups->LastPopupOpen() == "freegold" && gm)
            gm->OnEventOpenWindowFreeGold(true);
        else
            popups->Hide();
        // Ends the press here, so closing a popup never also quits.
        return;
    }
    engine::Log::Info("Quit Game");
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}
