/*
 * Keeps one screen current and moves between screens by id. Every switch goes through the
 * three-argument Show, which hides the old screen, records its id on the back stack for forward
 * moves, and then shows the new one. Back and Home use the same path with back set, so they add
 * nothing to the stack and shorten it afterwards.
 */
#include "ui/ScreenObjManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/ScreenObj.h"

void ScreenObjManager::Awake() {
    SingletonComponent<ScreenObjManager>::Awake();
    backStack.clear();
    for (ScreenObj* screen : screens) {
        if (!screen || !scene()->IsLive(screen)) {
            engine::Log::Error("[ScreenController] An empty entry in the screen list was skipped");
            continue;
        }
        screen->CG();
        screen->Initialize();
        screen->gameObject()->SetActive(true);
        // An immediate hide, so no screen is visible when the home screen is shown below.
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

void ScreenObjManager::Update() {
    engine::Scene* s = scene();
    engine::Engine* e = s && s->engine() ? s->engine() : engine::Engine::Current();
    // Destroyed screens can stay in memory for a while, so the pointer is checked before Back is
    // called on it.
    if (currentScreen && !(s && s->IsLive(currentScreen))) currentScreen = nullptr;
    if (e && e->input().GetBackKeyDown() && currentScreen) currentScreen->Back();
}

std::string ScreenObjManager::CurrentScreenId() const {
    engine::Scene* s = scene();
    return currentScreen && s && s->IsLive(currentScreen) ? currentScreen->id : std::string();
}

ScreenObj* ScreenObjManager::FindScreen(const std::string& screenId) const {
    // The list holds plain pointers: a screen destroyed since is skipped.
    engine::Scene* s = scene();
    for (ScreenObj* screen : screens)
        if (screen && s && s->IsLive(screen) && screen->id == screenId) return screen;
    return nullptr;
}

// Runs from the screen's destructor, so the pointer is compared and not followed.
void ScreenObjManager::ForgetScreen(ScreenObj* screen) {
    if (!screen) return;
    std::erase(screens, screen);
    if (currentScreen == screen) currentScreen = nullptr;
}

void ScreenObjManager::Show(const std::string& screenId) {
    if (screenId == CurrentScreenId()) return;
    Show(screenId, false, false);
}

void ScreenObjManager::Show(const std::string& screenId, bool back, bool immediate) {
    ScreenObj* screen = FindScreen(screenId);
    if (!screen) {
        engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + screenId);
        engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    engine::Scene* s = scene();
    if (currentScreen && !(s && s->IsLive(currentScreen))) currentScreen = nullptr;
    if (currentScreen) {
        // Copied first, because the id is still needed after Hide has run subclass code and
        // transition hooks.
        std::string currentId = currentScreen->id;
        currentScreen->Hide(back, immediate);
        // An id is stacked once, at its first place: going main, a, main, b leaves {main, a}.
        if (!back && std::find(backStack.begin(), backStack.end(), currentId) == backStack.end())
            backStack.push_back(currentId);
        if (OnSwitchingScreens) OnSwitchingScreens(currentId, screenId);
    }
    screen->Show(back, immediate);
    // Set after Show, so while the new screen's Show override runs, CurrentScreenId still gives
    // the old id.
    currentScreen = screen;
    if (OnShowingScreen) OnShowingScreen(screenId);
}

void ScreenObjManager::Back(const std::string& screenId) {
    if (backStack.empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    if (screenId.empty()) return;
    Show(screenId, true, false);
    // Checked again, since code run by Show may have emptied the stack, and pop_back on an empty
    // vector is undefined.
    if (!backStack.empty()) backStack.pop_back();
}

void ScreenObjManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    Show(homeScreenId, true, false);
    // Cleared last, so entries added by hooks during the move go too.
    backStack.clear();
}
