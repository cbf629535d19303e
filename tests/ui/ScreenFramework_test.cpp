// Scene singletons, and screens switched by id: start-up, back stack, transitions and the back key.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"
#include "base/SingletonComponent.h"

using engine::GameObject;
using engine::LogCapture;

// Tests two things that live in a scene: singleton components found through Instance and Exists,
// and screens switched by id through ScreenObjManager. The singleton tests add components, destroy
// or deactivate their objects, and check what the lookup returns and logs. The screen tests first
// call Build, which sets up a manager with its screens and starts it, then move with Show, Back,
// Home or the back key. Results are read from the back stack, the recorded switches, the canvas
// groups and the anchored positions, with engine ticks moving the transitions along.
class TestSingleton : public SingletonComponent<TestSingleton> {};

namespace {

// ---- Singletons ----

class SingletonTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    LogCapture log;
};

TEST_F(SingletonTest, MissingInstanceWarnsWithTheTypeName) {
    EXPECT_EQ(TestSingleton::Instance(), nullptr);
    EXPECT_FALSE(TestSingleton::Exists());
    // One line after both calls: Instance warns about the missing component, while Exists answers
    // silently.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "[SingletonComponent] Returning null instance for component of type TestSingleton.");
}

TEST_F(SingletonTest, FirstInstanceWinsAndASecondIsReported) {
    auto* first = GameObject::Create("first")->AddComponent<TestSingleton>();
    EXPECT_TRUE(TestSingleton::Exists());
    auto* second = GameObject::Create("second")->AddComponent<TestSingleton>();
    EXPECT_NE(first, second);
    EXPECT_TRUE(log.Contains("[SingletonComponent] Instance already set for type TestSingleton"));
    EXPECT_EQ(TestSingleton::Instance(), first);

    // Once the first goes, the lookup finds the other one.
    GameObject::Destroy(first->gameObject());
    // The tick lets the destruction go through, with no time passing, so that the lookup no longer
    // meets the first one.
    engine.Tick(0);
    EXPECT_EQ(TestSingleton::Instance(), second);
}

TEST_F(SingletonTest, LookupFindsAnInactiveOneAndNothingOutlivesItsScene) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    auto* s = holder->AddComponent<TestSingleton>();  // not awoken: found by the lookup
    // Exists only tells whether an instance is already known, whereas Instance on the next line
    // searches the scene and so reaches inactive objects too.
    EXPECT_FALSE(TestSingleton::Exists());
    EXPECT_EQ(TestSingleton::Instance(), s);
    {
        // The outer engine's instance was looked up just before, so this shows that a known
        // instance is not carried over into another scene.
        engine::Engine other;  // becomes current
        EXPECT_FALSE(TestSingleton::Exists());
        auto* there = GameObject::Create("there")->AddComponent<TestSingleton>();
        EXPECT_EQ(TestSingleton::Instance(), there);
    }
    // With the inner engine gone its instance is gone too, and the outer one is not found again
    // until its engine is made current.
    EXPECT_FALSE(TestSingleton::Exists());
    engine.MakeCurrent();
    EXPECT_EQ(TestSingleton::Instance(), s);
}

// ---- Screens ----

class TestScreen : public ScreenObj {
  public:
    // The overrides only count, so tests can tell one call from none or several.
    void Initialize() override { ++initialized; }
    void Back() override { ++backs; }
    int initialized = 0;
    int backs = 0;
};

class ScreenTest : public ::testing::Test {
  protected:
    // Builds the manager with the screens "menu", "levels" and "game" (no transition animations).
    void Build(const std::vector<std::string>& ids = {"menu", "levels", "game"}) {
        GameObject* root = GameObject::Create("screens");
        GameObject* managerObject = GameObject::Create("manager");
        // The manager stays inactive while its home id and screen list are filled in. Activating
        // it further down runs its start-up, which needs both.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<ScreenObjManager>();
        manager->homeScreenId = "menu";
        for (const std::string& id : ids) {
            GameObject* o = GameObject::Create(id, root);
            // Screens begin inactive, and start-up is expected to switch them on.
            o->SetActive(false);
            o->rectTransform()->StretchToParent();
            auto* s = o->AddComponent<TestScreen>();
            s->id = id;
            screens[id] = s;
            manager->screens.push_back(s);
        }
        // Runs when all screens exist but before start-up, so transition settings are in force
        // from the first showing. A test must therefore assign it before calling Build.
        configure();
        managerObject->SetActive(true);
        // Installed after start-up, so the first showing of home is not recorded and `switches`
        // holds only the moves a test makes.
        manager->OnSwitchingScreens = [this](const std::string& from, const std::string& to) {
            switches.push_back(from + ">" + to);
        };
    }
    float Alpha(const std::string& id) { return screens[id]->CG()->alpha; }
    float X(const std::string& id) { return screens[id]->RectT()->anchoredPosition().x; }
    // Alpha and both input flags must agree. A screen half-way through a fade is neither Visible
    // nor Invisible, so the two checks are not opposites.
    bool Visible(const std::string& id) {
        auto* cg = screens[id]->CG();
        return cg->alpha == 1 && cg->interactable && cg->blocksRaycasts;
    }
    bool Invisible(const std::string& id) {
        auto* cg = screens[id]->CG();
        return cg->alpha == 0 && !cg->interactable && !cg->blocksRaycasts;
    }
    using Stack = std::vector<std::string>;

    engine::Engine engine;
    LogCapture log;
    ScreenObjManager* manager = nullptr;
    std::map<std::string, TestScreen*> screens;
    std::vector<std::string> switches;
    // Does nothing by default, so Build can call it without testing for an empty function.
    std::function<void()> configure = [] {};
};

TEST_F(ScreenTest, StartUpInitialisesEveryScreenAndShowsHome) {
    Build();
    EXPECT_EQ(ScreenObjManager::Instance(), manager);
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    EXPECT_TRUE(manager->MainScreen());
    EXPECT_TRUE(manager->backStack.empty());
    for (auto& [id, s] : screens) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s->initialized, 1);
        // Hidden screens stay active objects; only their canvas group hides them and turns their
        // input off.
        EXPECT_TRUE(s->gameObject()->activeSelf());
        EXPECT_TRUE(id == "menu" ? Visible(id) : Invisible(id));
    }
}

TEST_F(ScreenTest, ShowingTheCurrentScreenDoesNothing) {
    Build();
    manager->Show("menu");
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(manager->backStack.empty());
    EXPECT_TRUE(Visible("menu"));
}

TEST_F(ScreenTest, ForwardMovesPushEachPreviousScreenOnce) {
    Build();
    for (const char* id : {"levels", "menu", "levels", "menu", "game"}) manager->Show(id);
    // The first move pushes "menu" and the second pushes "levels". The later moves leave screens
    // that are already on the stack, so they add nothing and the order stays as it was.
    EXPECT_EQ(manager->backStack, (Stack{"menu", "levels"}));
    EXPECT_EQ(switches, (Stack{"menu>levels", "levels>menu", "menu>levels", "levels>menu", "menu>game"}));
    EXPECT_EQ(manager->CurrentScreenId(), "game");
    EXPECT_FALSE(manager->MainScreen());
    EXPECT_TRUE(Visible("game"));
    EXPECT_TRUE(Invisible("menu"));
    EXPECT_TRUE(Invisible("levels"));
}

TEST_F(ScreenTest, UnknownScreenIsLoggedAndChangesNothing) {
    Build();
    manager->Show("levels");
    // Drops the lines logged so far, so that the two counted below come from the failed Show
    // alone.
    log.Clear();
    manager->Show("shop");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[ScreenTransitionController] No Screen exists with the id shop");
    EXPECT_EQ(lines[1].text, "[ScreenController] Could not find screen with the given screenId: shop");
    EXPECT_EQ(manager->CurrentScreenId(), "levels");
    EXPECT_EQ(manager->backStack, Stack{"menu"});
    EXPECT_TRUE(Visible("levels"));
}

TEST_F(ScreenTest, BackAndHome) {
    Build();
    manager->Back("menu");
    EXPECT_TRUE(log.Contains("[ScreenController] There is no screen on the back stack to go back to."));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // These two moves leave "menu" and "levels" on the stack, which is what the Back calls below
    // work on.
    manager->Show("levels");
    manager->Show("game");
    manager->Back("");  // no target: nothing
    EXPECT_EQ(manager->CurrentScreenId(), "game");
    manager->Back("levels");
    EXPECT_EQ(manager->CurrentScreenId(), "levels");
    EXPECT_EQ(manager->backStack, Stack{"menu"});  // a back move pushes nothing and drops the last

    manager->Show("game");
    // The stack again holds "menu" and "levels" here. Home empties it completely instead of taking
    // off one entry.
    manager->Home();
    EXPECT_EQ(manager->CurrentScreenId(), "menu");
    EXPECT_TRUE(manager->backStack.empty());
    switches.clear();
    // Already on the home screen, so no switch is reported.
    manager->Home();
    EXPECT_TRUE(switches.empty());
}

TEST_F(ScreenTest, SwipeComesInFromTheRightForwardAndFromTheLeftBack) {
    configure = [this] {
        for (auto& [id, s] : screens)
            for (TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
                // One move plays the hide transition of the old screen together with the show
                // transition of the new one, so both need the same settings.
                t->animate = true;
                t->animationType = TransitionInfo::Type::Swipe;
                t->animationDuration = 1;
            }
    };
    Build();
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(X("menu"), 0);
    float w = screens["menu"]->RectT()->rect().width;
    // With a width of 0 every position below would be 0 as well, and the checks could not tell a
    // swipe from no movement.
    ASSERT_GT(w, 0);

    int transitions = 0;
    screens["levels"]->showTransition.onTransition += [&] { ++transitions; };
    manager->Show("levels");
    // Raised within Show itself, before any frame has passed. The start positions checked next are
    // in place by then too.
    EXPECT_EQ(transitions, 1);
    EXPECT_FLOAT_EQ(X("levels"), w);  // from the right
    EXPECT_FLOAT_EQ(X("menu"), 0);
    engine.Tick(0.5f);
    // Half of the one-second swipe has passed, so both screens are half a width along: for a width
    // of 1080, "levels" is at 540 and "menu" at -540.
    EXPECT_FLOAT_EQ(X("levels"), w / 2);
    EXPECT_FLOAT_EQ(X("menu"), -w / 2);  // out to the left
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X("levels"), 0);
    EXPECT_FLOAT_EQ(X("menu"), -w);
    EXPECT_TRUE(Invisible("menu"));
    EXPECT_TRUE(Visible("levels"));

    manager->Back("menu");
    EXPECT_FLOAT_EQ(X("menu"), -w);  // from the left
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X("menu"), -w / 2);
    EXPECT_FLOAT_EQ(X("levels"), w / 2);  // out to the right
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X("menu"), 0);
    EXPECT_FLOAT_EQ(X("levels"), w);
    EXPECT_TRUE(Visible("menu"));
    EXPECT_TRUE(Invisible("levels"));
}

TEST_F(ScreenTest, FadeCrossesAlphasOverTheDuration) {
    configure = [this] {
        for (auto& [id, s] : screens)
            for (TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
                t->animate = true;
                t->animationType = TransitionInfo::Type::Fade;
                t->animationDuration = 1;
            }
    };
    Build();
    engine.Tick(0.1f);  // the immediate start-up fades settle on their first frame
    EXPECT_TRUE(Visible("menu"));
    EXPECT_TRUE(Invisible("levels"));

    manager->Show("levels");
    // Showing a screen does not change the alphas at once; they start from where they stood and
    // move with the ticks.
    EXPECT_FLOAT_EQ(Alpha("levels"), 0);
    EXPECT_FLOAT_EQ(Alpha("menu"), 1);
    engine.Tick(0.25f);
    // The fade is linear: a quarter of the second gives 0.25 coming in and 0.75 going out.
    EXPECT_FLOAT_EQ(Alpha("levels"), 0.25f);
    EXPECT_FLOAT_EQ(Alpha("menu"), 0.75f);
    // Both take input during the fade; the screen going away stops at its end.
    EXPECT_TRUE(screens["menu"]->CG()->blocksRaycasts);
    engine.Tick(0.75f);
    EXPECT_TRUE(Visible("levels"));
    EXPECT_TRUE(Invisible("menu"));

    // Going back half-way through a fade takes it over: the screen ends visible.
    manager->Show("menu");
    engine.Tick(0.5f);
    manager->Show("levels");
    // Long enough for the new one-second fade and for the half second left of the interrupted one.
    // If the old fade still ran, its end would hide "levels" and turn its input off.
    engine.Advance(1.5f);
    EXPECT_TRUE(Visible("levels"));
    EXPECT_TRUE(Invisible("menu"));
}

TEST_F(ScreenTest, BackKeyCallsTheCurrentScreensBackOncePerPress) {
    Build();
    manager->Show("levels");
    engine.input().BackKey();
    engine.Tick(1 / 60.f);
    // The second tick has no new press, so a press that lasted longer than one frame would be
    // counted twice here.
    engine.Tick(1 / 60.f);
    EXPECT_EQ(screens["levels"]->backs, 1);
    EXPECT_EQ(screens["menu"]->backs, 0);
    engine.input().BackKey();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(screens["levels"]->backs, 2);
}

}  // namespace
