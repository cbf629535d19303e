/*
 * Clears the header buttons on showing and restores them on hiding only while isShowing, read
 * before Popup::Hide runs.
 */
#include "menu/HeaderHidingPopup.h"

#include "game/GameManager.h"

void HeaderHidingPopup::OnShowing(const Data& inData) {
    if (GameManager* gm = GameManager::Instance()) gm->ShowButtonsHeader({});
}

void HeaderHidingPopup::Hide(bool cancelled) {
    if (isShowing) {
        if (GameManager* gm = GameManager::Instance()) gm->ShowButtonHeaderScreen();
    }
    Popup::Hide(cancelled);
}
