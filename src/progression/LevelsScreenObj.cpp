/*
 * Feeds the chapter list and moves the player in and out of its screen. A delayed first refresh
 * creates the list handler; later refreshes, also those raised by the controller's event, reuse it
 * and only change which rows show. Show opens the current chapter before the base class brings the
 * screen in.
 */
#include "progression/LevelsScreenObj.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace {

engine::Routine StartAfter(LevelsScreenObj* screen, float delay) {
    co_await engine::Wait(delay);
    screen->RefeshPackList();
}

}  // namespace

void LevelsScreenObj::Start() {
    StartRoutine(StartAfter(this, START_DELAY));
}

void LevelsScreenObj::OnDestroy() {
    // The controller still holds the listener; without the token it returns before using this
    // screen.
    alive_.reset();
    expandableListHandler.reset();
}

void LevelsScreenObj::CreateList() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!subscribed_) {
        subscribed_ = true;
        std::weak_ptr<bool> alive = alive_;
        gm->RefeshPackList.AddListener([this, alive] {
            if (!alive.expired()) RefeshPackList();
        });
    }
    // Each refresh comes through here, so the handler is built once and kept.
    if (expandableListHandler) return;
    if (!packItemPrefab || !packListContainer) {
        engine::Log::Error(
            "[LevelsScreenObj] No pack row template or list container: the chapters cannot be listed");
        return;
    }
    expandableListHandler = std::make_unique<ExpandableListHandler<PackData>>(
        gm->GetMaxPacksDataLength().packsData, packItemPrefab, packListContainer, packScrollRect,
        expandAnimDuration);
    expandableListHandler->Setup();
}

void LevelsScreenObj::RefeshPackList() {
    CreateList();
    GameManager* gm = GameManager::Instance();
    if (!expandableListHandler || !gm) return;
    const int longest = static_cast<int>(expandableListHandler->dataObjects.size());
    const int packs = static_cast<int>(gm->GetPacksData().size());
    // Hiding comes first: with 30 rows made and 20 packs in the language, the whole list is hidden
    // and then the first 20 are shown. The other way round would leave none visible.
    expandableListHandler->VisibleListItem(0, longest, false);
    expandableListHandler->VisibleListItem(0, packs, true);
    expandableListHandler->Reset();
}

void LevelsScreenObj::Show(bool back, bool immediate) {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->ShowButtonsHeader({0});
    if (gm && expandableListHandler) {
        const int chapter = gm->CurrentChapter();
        // Checked against this language's packs, not the longer row list, so a hidden row is not
        // opened.
        if (chapter >= 0 && chapter < static_cast<int>(gm->GetPacksData().size()))
            expandableListHandler->ExpandListItem(chapter, GameManager::HEIGHT_SHOW_LEVELS_ITEM);
        expandableListHandler->Refresh();
    }
    ScreenObj::Show(back, immediate);
}

void LevelsScreenObj::Hide(bool back, bool immediate) {
    ScreenObj::Hide(back, immediate);
}

void LevelsScreenObj::Back() {
    PopupManager* popups = PopupManager::Instance();
    GameManager* gm = GameManager::Instance();
    // With a popup open, back is handed to the controller and the screen stays; otherwise it leads
    // to the menu.
    if (popups && popups->IsPopupOpen()) {
        if (gm) gm->OnEventOpenWindowFreeGold(true);
        return;
    }
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("menu");
}
