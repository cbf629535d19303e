#pragma once
// Switches between the full-screen views by id, with a back stack and the hardware back key.
//
// The scene fills `screens` (and `homeScreenId`) before the manager's object becomes active: build the
// object inactive, set the fields, then activate it. On creation every screen gets a canvas group, is
// initialised, activated and hidden at once, and the home screen is shown at once.
#include <functional>
#include <string>
#include <vector>

#include "base/SingletonComponent.h"

class ScreenObj;

class ScreenObjManager : public SingletonComponent<ScreenObjManager> {
  public:
    std::string homeScreenId = "main";
    std::vector<ScreenObj*> screens;
    std::vector<std::string> backStack;
    ScreenObj* currentScreen = nullptr;
    // Optional hooks: (fromId, toId) when the current screen is replaced, (id) when a screen shows.
    std::function<void(const std::string&, const std::string&)> OnSwitchingScreens;
    std::function<void(const std::string&)> OnShowingScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    std::string CurrentScreenId() const;
    bool MainScreen() const { return CurrentScreenId() == "menu"; }

    // Shows the screen as a forward move; nothing when it is already current.
    void Show(const std::string& screenId);
    void Show(const std::string& screenId, bool back, bool immediate);
    // Back to the given screen (a back move), dropping the last back-stack entry.
    void Back(const std::string& screenId);
    // Back to the home screen, clearing the back stack.
    void Home();
    // The registered screen with that id (first match), or null.
    ScreenObj* FindScreen(const std::string& screenId) const;
    // The screen is being destroyed: it leaves the list (and stops being the current one).
    void ForgetScreen(ScreenObj* screen);

    void Awake() override;
    void Update() override;
    std::string TypeName() const override { return "ScreenObjManager"; }
};
