// Callbacks that change the tree under the engine's feet: destroying at once, reparenting, re-activating
// and adding from inside lifecycle calls, pointer handlers and listeners; engines made inside engines.
// Meant to run under the asan preset, where a use after free fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutTypes.h"
#include "engine/LifecycleLedger.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;
using testsupport::Hooks;
using testsupport::Ledger;

namespace {

// Runs the engine through small scenes in which a callback alters the tree, a listener list or the
// log's sinks while the engine is still walking them, then checks what is left. The parameterised
// suites share a shape: a case table supplies the alteration as a lambda, and the test body builds
// objects whose Hooks components report to a Ledger and sets the callback off. The Ledger is
// declared outside the Engine's block, so the calls made by the engine's teardown are in it too
// before ExpectBalanced reads it. The last tests need no ledger: they read sizes and pointers
// after ticking.
constexpr float kFrame = 1 / 60.f;

// ---------------------------------------------------------------------------------------------------
// Engines and events

TEST(EngineCurrentTest, AnEngineGoingLeavesTheNewestLiveOneCurrent) {
    Engine outer;
    {
        // The engine built last takes over as current, and the end of this block has to hand that
        // back to outer.
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
    }
    ASSERT_EQ(Engine::Current(), &outer);
    // Create takes no engine, so the object lands in the scene of the current one; a stale current
    // would send it into the destroyed inner.
    EXPECT_EQ(GameObject::Create("o")->scene(), &outer.scene());

    // Held by pointer so that it can go before newer, out of stack order. It is not the current
    // engine when it goes, so Current() must not move, neither to outer nor to null.
    auto older = std::make_unique<Engine>();
    Engine newer;
    older.reset();
    EXPECT_EQ(Engine::Current(), &newer);
}

TEST(EventTest, ListenersRemovedDuringAnInvokeAreNotCalledAndAddedOnesWaitForTheNext) {
    Event<int> e;
    std::vector<int> calls;
    // Captured by reference because the id exists only once the second listener is added, after
    // the first lambda was made.
    int second = 0;
    e.AddListener([&](int) {
        calls.push_back(1);
        // Takes out a listener whose turn in this same call is still to come. The second Invoke
        // removes the same id again, which must do nothing.
        e.RemoveListener(second);
    });
    second = e.AddListener([&](int) { calls.push_back(2); });
    e.AddListener([&](int) {
        calls.push_back(3);
        // The removal shows in Count at once: 2 in the first Invoke, so listener 4 is added. In
        // the second Invoke Count is 3, so no further one joins and the calls are 1, 3, 4.
        if (e.Count() == 2) e.AddListener([&](int) { calls.push_back(4); });
    });
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));

    // Clearing from inside stops the rest of this call; a copy keeps its own listeners.
    Event<> f;
    int n = 0;
    f.AddListener([&] { ++n; });
    // Copied while f holds only the counting listener. Both events count into the same n, so f
    // brings it to 1 and the copy, untouched by the clearing, to 2.
    Event<> copy = f;
    f.AddListener([&] { f.RemoveAllListeners(); });
    // Adds 100 so that a wrongly made call stands out: n would be 101 instead of 1.
    f.AddListener([&] { n += 100; });
    f.Invoke();
    EXPECT_EQ(n, 1);
    copy.Invoke();
    EXPECT_EQ(n, 2);
}

// A log sink may log, and add or remove sinks (its own included), from inside its call.
TEST(LogTest, SinksMayLogAndAddOrRemoveSinksFromTheirCall) {
    LogCapture outer;
    std::unique_ptr<LogCapture> inner;
    int selfId = 0;
    selfId = Log::AddSink([&](LogLevel, std::string_view text) {
        if (text == "first") {
            // Comes back into this same sink with a text that matches neither branch, so the
            // nesting ends one level down.
            Log::Warning("said from a sink");
            // Puts another capture in place while a message is still being handed round; it is
            // taken away again during "second".
            inner = std::make_unique<LogCapture>();
        }
        if (text == "second") {
            inner.reset();
            // Drops the sink while its own function is running. It works because selfId is
            // captured by reference and was filled in when AddSink returned.
            Log::RemoveSink(selfId);
        }
    });
    Log::Info("first");
    Log::Info("second");
    Log::Info("third");
    EXPECT_TRUE(outer.Contains("said from a sink"));
    EXPECT_TRUE(outer.Contains("third"));
    // The four are "first", the warning logged from inside it, "second" and "third"; a nested
    // message must be neither lost nor delivered twice.
    EXPECT_EQ(outer.Lines().size(), 4u);

    // One that logs from every call of its own is cut short, not run for ever.
    int calls = 0;
    int echo = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("echo");
    });
    Log::Info("start");
    Log::RemoveSink(echo);
    // One call for "start" and three for the echoes nested in it; the log passes nothing deeper to
    // the sink.
    EXPECT_EQ(calls, 4);
}

// ---------------------------------------------------------------------------------------------------
// Activation while callbacks move things around

struct ActivationCase {
    // Becomes the end of the test's name, so it must be unique in its table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    bool activate;  // false: the parent is deactivated
    // Run once by the first child's OnEnable (activate) or OnDisable (deactivate).
    std::function<void(GameObject* self, GameObject* parent, GameObject* elsewhere)> act;
};

class ActivationTest : public ::testing::TestWithParam<ActivationCase> {};

// Three siblings carry two Hooks each, and the very first component does the altering. So when act
// runs, the walk still has a second component on the same object and two more siblings ahead of
// it, all of which may have moved, changed state or gone.
TEST_P(ActivationTest, EveryObjectEndsConsistentWithItsParent) {
    Ledger ledger;
    {
        Engine engine;
        GameObject* elsewhere = GameObject::Create("elsewhere");
        GameObject* parent = GameObject::Create("parent");
        std::vector<GameObject*> children;
        for (const char* n : {"a", "b", "c"}) {
            children.push_back(GameObject::Create(n, parent));
            children.back()->AddComponent<Hooks>(&ledger);
            children.back()->AddComponent<Hooks>(&ledger);
        }
        // Done before the hook is installed, so that the SetActive(true) below is a real change
        // and the set-up itself cannot set off act.
        if (GetParam().activate) parent->SetActive(false);
        bool done = false;
        Hooks* first = children[0]->GetComponent<Hooks>();
        Hooks::Fn hook = [&](Hooks& h) {
            if (done) return;
            // Set before act runs, since act can lead back into the same callback; the nested call
            // then returns at once. It also proves afterwards that the hook was reached.
            done = true;
            GetParam().act(h.gameObject(), parent, elsewhere);
        };
        (GetParam().activate ? first->onEnable : first->onDisable) = hook;
        parent->SetActive(GetParam().activate);
        EXPECT_TRUE(done);
        // Checked straight after the call and again after a frame: the state must already be right
        // when SetActive returns, not only once a frame has tidied up.
        ledger.ExpectConsistent(engine.scene().root());
        engine.Tick(kFrame);
        ledger.ExpectConsistent(engine.scene().root());
    }
    ledger.ExpectBalanced();
}

// Four alterations, each tried in both directions: moving out, destroying itself, switching the
// parent back, destroying the parent. The flag has to agree with the callback the case is named
// for, as it picks which hook gets act. Since elsewhere is active, a child that moves there from a
// parent being switched off must end up enabled again.
const ActivationCase kActivationCases[] = {
    {"OnEnableMovesItselfOut", true,
     [](GameObject* self, GameObject*, GameObject* e) { self->SetParent(e); }},
    {"OnDisableMovesItselfOut", false,
     [](GameObject* self, GameObject*, GameObject* e) { self->SetParent(e); }},
    {"OnEnableDestroysItselfAtOnce", true,
     [](GameObject* self, GameObject*, GameObject*) { GameObject::DestroyImmediate(self); }},
    {"OnDisableDestroysItselfAtOnce", false,
     [](GameObject* self, GameObject*, GameObject*) { GameObject::DestroyImmediate(self); }},
    {"OnEnableDeactivatesTheParent", true,
     [](GameObject*, GameObject* p, GameObject*) { p->SetActive(false); }},
    {"OnDisableReactivatesTheParent", false,
     [](GameObject*, GameObject* p, GameObject*) { p->SetActive(true); }},
    {"OnEnableDestroysTheParentAtOnce", true,
     [](GameObject*, GameObject* p, GameObject*) { GameObject::DestroyImmediate(p); }},
    {"OnDisableDestroysTheParentAtOnce", false,
     [](GameObject*, GameObject* p, GameObject*) { GameObject::DestroyImmediate(p); }},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, ActivationTest, ::testing::ValuesIn(kActivationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An object deactivated in itself whose component turns it back on from its OnDisable.
TEST(ActivationTest, OnDisableThatTurnsItsObjectBackOnLeavesEveryComponentEnabled) {
    Ledger ledger;
    {
        Engine engine;
        GameObject* o = GameObject::Create("o");
        Hooks* first = o->AddComponent<Hooks>(&ledger);
        o->AddComponent<Hooks>(&ledger);
        o->AddComponent<Hooks>(&ledger);
        bool once = false;
        // The nested SetActive(true) runs to its end while the outer SetActive(false) is still at
        // the first of three components. The outer call must then see that the object is active
        // again and not switch off the other two.
        first->onDisable = [&](Hooks& h) {
            if (once) return;
            once = true;
            h.gameObject()->SetActive(true);
        };
        o->SetActive(false);
        EXPECT_TRUE(o->activeInHierarchy());
        ledger.ExpectConsistent(engine.scene().root());
    }
    ledger.ExpectBalanced();
}

// ---------------------------------------------------------------------------------------------------
// Destroying at once from inside callbacks

struct ImmediateCase {
    const char* name;
    // Builds the situation and returns what triggers it (called after one settled frame).
    std::function<std::function<void(Engine&)>(Ledger&)> build;
};

class DestroyImmediateTest : public ::testing::TestWithParam<ImmediateCase> {};

// Building and triggering are split by one tick, so the objects are past their first frame when
// the destroy comes, unless the trigger makes new ones.
TEST_P(DestroyImmediateTest, LeavesNoDanglingState) {
    Ledger ledger;
    {
        Engine engine;
        std::function<void(Engine&)> trigger = GetParam().build(ledger);
        engine.Tick(kFrame);
        trigger(engine);
        // Further frames give every list that might still hold a destroyed object or component the
        // chance to touch it, which is what asan would catch.
        for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
        ledger.ExpectConsistent(engine.scene().root());
        // The cases give the name "doomed" to the object that must be gone by now.
        EXPECT_EQ(engine.scene().FindObject("doomed", true), nullptr);
    }
    ledger.ExpectBalanced();
}

// Destroys the object whose callback is running, so on return the engine is in the middle of
// handling a component that is already destroyed. Nothing may use h after the call.
void DestroyOwnObject(Hooks& h) {
    GameObject::DestroyImmediate(h.gameObject());
}

// The triggers capture their object pointers by value because the locals of build are gone when
// they run. The ledger may be captured by reference, as it belongs to the test body and outlives
// the engine.
const ImmediateCase kImmediateCases[] = {
    {"OnDestroyOfADeferredDestroy",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         // The object is already being destroyed when this asks for it again. The second component
         // and the child must still get their closing calls, and get them once.
         o->AddComponent<Hooks>(&l)->onDestroy = DestroyOwnObject;
         o->AddComponent<Hooks>(&l);
         GameObject::Create("child", o)->AddComponent<Hooks>(&l);
         return [o](Engine&) { GameObject::Destroy(o); };
     }},
    {"OnDestroyOfADeferredChildDestroysTheParent",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         o->AddComponent<Hooks>(&l);
         GameObject* child = GameObject::Create("child", o);
         // The destruction starts at the child and reaches up to the parent, whose own destruction
         // comes back down to the child already in progress.
         child->AddComponent<Hooks>(&l)->onDestroy = [o](Hooks&) { GameObject::DestroyImmediate(o); };
         child->AddComponent<Hooks>(&l);
         return [child](Engine&) { GameObject::Destroy(child); };
     }},
    {"OnEnable",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         // Switched off first, so that OnEnable comes with the trigger's SetActive(true), when the
         // hook is in place.
         o->SetActive(false);
         o->AddComponent<Hooks>(&l)->onEnable = DestroyOwnObject;
         o->AddComponent<Hooks>(&l);
         GameObject::Create("child", o)->AddComponent<Hooks>(&l);
         return [o](Engine&) { o->SetActive(true); };
     }},
    {"Awake",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         return [o, &l](Engine& e) {
             // What AddComponent hands back stays readable until the end of the frame.
             Hooks* h = o->AddComponent<Hooks>(&l, DestroyOwnObject);
             EXPECT_TRUE(h->IsDestroyed());
             EXPECT_TRUE(o->IsDestroyed());
             // Lookup by id forgets the object at once, even though its memory can still be read.
             EXPECT_EQ(e.scene().ObjectById(o->id()), nullptr);
         };
     }},
    {"OnDisableOfARemovedComponent",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         Hooks* h = o->AddComponent<Hooks>(&l);
         // Only the component is being removed, but its OnDisable takes the whole object, and with
         // it the component whose removal is half done.
         h->onDisable = DestroyOwnObject;
         o->AddComponent<Hooks>(&l);
         return [h](Engine&) { GameObject::Destroy(h); };
     }},
    {"StartOfAnotherWhileOneWaitsForItsStart",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* waiting = GameObject::Create("doomed");
         waiting->SetActive(false);
         waiting->AddComponent<Hooks>(&l);
         return [waiting, &l](Engine&) {
             // Made in one frame: the waiting one is older, so it is looked at before the Start below.
             GameObject* w2 = GameObject::Create("waiting2");
             w2->SetActive(false);
             w2->AddComponent<Hooks>(&l);
             // Assigning onStart after AddComponent is in time, since Start comes with a later
             // tick. There it destroys w2, whose component has not had its own Start yet.
             GameObject::Create("starter")->AddComponent<Hooks>(&l)->onStart = [w2](Hooks&) {
                 GameObject::DestroyImmediate(w2);
             };
             GameObject::DestroyImmediate(waiting);
         };
     }},
    {"UpdateDestroysALaterObject",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* a = GameObject::Create("a");
         Hooks* h = a->AddComponent<Hooks>(&l);
         GameObject* o = GameObject::Create("doomed");
         o->AddComponent<Hooks>(&l);
         o->AddComponent<Hooks>(&l);
         return [h, o](Engine&) {
             // Installed by the trigger, after the settling frame, so the destroy falls inside the
             // Update walk of the next tick with the components of o still to come.
             h->onUpdate = [o](Hooks& self) {
                 GameObject::DestroyImmediate(o);
                 // Cleared so that it runs once; in the following frame o would be a stale
                 // pointer.
                 self.onUpdate = nullptr;
             };
         };
     }},
    {"PointerEnterOfTheHit",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         // The size puts the point {0, 0} inside the object, and the Image gives the pointer
         // something to hit.
         o->rectTransform()->SetSizeDelta({200, 200});
         o->AddComponent<Image>();
         o->AddComponent<Hooks>(&l)->onPointerEnter = DestroyOwnObject;
         // A press with no move before it brings the enter first, so the object hit is gone before
         // the press can be passed on to it.
         return [](Engine& e) { e.input().PointerDown({0, 0}); };
     }},
    {"PointerDownOfThePress",
     [](Ledger& l) -> std::function<void(Engine&)> {
         GameObject* o = GameObject::Create("doomed");
         o->rectTransform()->SetSizeDelta({200, 200});
         o->AddComponent<Image>();
         o->AddComponent<Hooks>(&l)->onPointerDown = DestroyOwnObject;
         return [](Engine& e) {
             e.input().PointerDown({0, 0});
             // The release follows a press whose target no longer exists and must not reach for
             // it.
             e.input().PointerUp({0, 0});
         };
     }},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, DestroyImmediateTest, ::testing::ValuesIn(kImmediateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// What callbacks of a dying object bring to life goes with it, balanced

struct AddWhileDyingCase {
    const char* name;
    bool teardown;  // the engine goes (else a deferred destroy of the object)
    std::function<void(GameObject* dying, Ledger& l)> act;  // run by OnDestroy of a component of dying
};

class AddWhileDyingTest : public ::testing::TestWithParam<AddWhileDyingCase> {};

// With teardown set, the block simply ends and the engine's destructor runs OnDestroy, and so act.
// Otherwise Destroy marks the object and the next tick removes it. Either way act adds a component
// after its surroundings have begun to go, and that component still needs the closing calls that
// match its opening ones.
TEST_P(AddWhileDyingTest, NewComponentsGetTheirClosingCalls) {
    Ledger ledger;
    {
        Engine engine;
        GameObject* o = GameObject::Create("doomed");
        GameObject* child = GameObject::Create("child", o);
        child->AddComponent<Hooks>(&ledger);
        // On the child: its OnDestroy runs after its parent's components have had theirs.
        child->AddComponent<Hooks>(&ledger)->onDestroy = [&ledger, o](Hooks&) { GetParam().act(o, ledger); };
        engine.Tick(kFrame);
        if (!GetParam().teardown) {
            GameObject::Destroy(o);
            engine.Tick(kFrame);
            EXPECT_EQ(engine.scene().FindObject("doomed", true), nullptr);
        }
    }
    ledger.ExpectBalanced();
}

// The late component sits on the dying object, on a new child of it, or on a new root object. The
// last has no dying parent to take it along, so the engine's teardown itself has to pick it up.
const AddWhileDyingCase kAddWhileDyingCases[] = {
    {"ComponentOnTheDyingParent", false, [](GameObject* o, Ledger& l) { o->AddComponent<Hooks>(&l); }},
    {"ChildOfTheDyingParent", false,
     [](GameObject* o, Ledger& l) { GameObject::Create("late", o)->AddComponent<Hooks>(&l); }},
    {"ObjectAtTheRootDuringTeardown", true,
     [](GameObject*, Ledger& l) { GameObject::Create("late")->AddComponent<Hooks>(&l); }},
    {"ComponentOnTheDyingParentDuringTeardown", true,
     [](GameObject* o, Ledger& l) { o->AddComponent<Hooks>(&l); }},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, AddWhileDyingTest, ::testing::ValuesIn(kAddWhileDyingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Layout follows layout elements that are switched off, removed or added

// A layout element with a fixed preferred height that does nothing of its own on enable / disable.
class Row : public Component, public ILayoutElement {
  public:
    float preferredHeight() const override { return 100; }
};

// The fitter sets the group's height to its preferred height, so the height tells how many Row
// elements count: two rows of 100 give 200, one gives 100. Row asks for no layout itself, so the
// engine has to notice each change.
TEST(LayoutElementChangesTest, DisablingRemovingOrAddingAnElementRelaysItsGroup) {
    Engine engine;
    GameObject* group = GameObject::Create("group");
    group->rectTransform()->SetSizeDelta({300, 0});
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = GameObject::Create("a", group);
    GameObject* b = GameObject::Create("b", group);
    a->AddComponent<Row>();
    Row* rb = b->AddComponent<Row>();
    engine.Tick(kFrame);
    auto height = [&] { return group->rectTransform()->size().y; };
    ASSERT_FLOAT_EQ(height(), 200);

    // The object b stays an active child throughout; only its element is switched off, and a child
    // without one adds no height.
    rb->SetEnabled(false);
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(height(), 100) << "disabled";
    rb->SetEnabled(true);
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(height(), 200) << "enabled again";
    GameObject::Destroy(rb);
    engine.Tick(kFrame);  // removed at the end of this frame
    // The frame above ran its layout with the element still there, so this is the first that can
    // lay out without it.
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(height(), 100) << "removed";
    b->AddComponent<Row>();
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(height(), 200) << "added";
}

// ---------------------------------------------------------------------------------------------------
// A scroll view whose content or viewport goes

TEST(ScrollRectLifetimeTest, ForgetsAContentOrViewportThatWasDestroyed) {
    // Each pass has its own engine and differs only in when the objects go: at the end of a frame,
    // or before the next one begins.
    for (bool immediate : {false, true}) {
        Engine engine;
        GameObject* view = GameObject::Create("view");
        view->rectTransform()->SetSizeDelta({300, 300});
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = GameObject::Create("content", view);
        content->rectTransform()->SetSizeDelta({300, 900});
        GameObject* port = GameObject::Create("port", view);
        scroll->content = content->rectTransform();
        scroll->viewport = port->rectTransform();
        // Set moving, with content 900 high in a view of 300, so the frames after the destroy
        // would go on scrolling something that is gone.
        scroll->SetVelocity({0, 500});
        engine.Tick(kFrame);
        if (immediate) {
            GameObject::DestroyImmediate(content);
            GameObject::DestroyImmediate(port);
        } else {
            GameObject::Destroy(content);
            GameObject::Destroy(port);
        }
        for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
        EXPECT_EQ(scroll->content, nullptr) << immediate;
        EXPECT_EQ(scroll->viewport, nullptr) << immediate;
        // With nothing to scroll, the position has to fall back to zero and not be worked out from
        // missing rects.
        EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));
        scroll->SetVerticalNormalizedPosition(0.5f);  // nothing to move, no crash
    }
}

}  // namespace
