// Popups by id: the open-popup stack, back-closing, callbacks, fades, the zoom and start-up.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using engine::GameObject;
using Stack = std::vector<std::string>;

namespace {

// Counts its calls and keeps a copy of the data from the latest showing, so tests can tell a real
// showing from a request that changed nothing.
class TestPopup : public Popup {
  public:
    void Initialize() override { ++initialized; }
    void OnShowing(const Data& inData) override {
        shownWith = inData;
        ++shows;
    }
    using Popup::OnShowing;
    int initialized = 0;
    int shows = 0;
    Data shownWith;
};

// One entry per closed callback, kept in the order of closing.
struct Closed {
    bool cancelled;
    Popup::Data outData;
};

class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* managerObject = GameObject::Create("popups");
        // The manager stays inactive while the popups are added and configured. Switching it on at
        // the end runs its start-up, which then finds popupInfos complete and initialises all
        // five.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<PopupManager>();
        a = Add("a");
        b = Add("b");
        skip = Add("skip");
        skip->skipAddPopup = true;
        locked = Add("locked");
        locked->canBackClosePopup = false;
        zoom = Add("zoom");
        zoom->animType = Popup::AnimType::Zoom;
        // The zoom scales this child and not the popup object itself. With the linear curve the
        // scale equals the progress of the animation, so half the time gives 0.5.
        zoom->animContainer = GameObject::Create("container", zoom->gameObject())->rectTransform();
        zoom->animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        managerObject->SetActive(true);
    }
    // Registers the popup under the same id as its object's name. It starts inactive, as a closed
    // popup is, and fades over 0.5 seconds, so ticks of 0.25 land halfway.
    TestPopup* Add(const std::string& id) {
        GameObject* o = GameObject::Create(id, manager->gameObject());
        o->SetActive(false);
        auto* p = o->AddComponent<TestPopup>();
        p->animDuration = 0.5f;
        manager->popupInfos.push_back({id, p});
        return p;
    }
    Popup::PopupClosed Record() {
        return [this](bool cancelled, const Popup::Data& out) { closed.push_back({cancelled, out}); };
    }
    float Alpha(Popup* p) { return p->CG()->alpha; }

    engine::Engine engine;
    // Starts capturing before SetUp(), so an error count of 1 in a test also means that start-up
    // logged no errors.
    engine::LogCapture log;
    PopupManager* manager = nullptr;
    TestPopup *a = nullptr, *b = nullptr, *skip = nullptr, *locked = nullptr, *zoom = nullptr;
    std::vector<Closed> closed;
};

TEST_F(PopupTest, StartUpInitialisesEveryRegisteredPopup) {
    EXPECT_EQ(PopupManager::instance, manager);
    for (TestPopup* p : {a, b, skip, locked, zoom}) {
        EXPECT_EQ(p->initialized, 1);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
    EXPECT_FALSE(manager->IsPopupOpen());
    EXPECT_FALSE(manager->CloseActivePopup());
}

TEST_F(PopupTest, ShowPushesActivatesFadesInAndPassesTheData) {
    // The string is wrapped on purpose: any_cast needs the exact stored type, and a bare literal
    // would be stored as const char*.
    manager->Show("a", {42, std::string("hello")});
    manager->Show("b");
    EXPECT_EQ(manager->PopupOpen, (Stack{"a", "b"}));
    EXPECT_EQ(manager->LastPopupOpen(), "b");
    EXPECT_EQ(manager->activePopups, (std::vector<Popup*>{a, b}));
    // The result tells whether a popup is active; the call leaves popup a showing, as the next
    // line checks.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(a->isShowing);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    ASSERT_EQ(a->shownWith.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(a->shownWith[0]), 42);
    EXPECT_EQ(std::any_cast<std::string>(a->shownWith[1]), "hello");

    // The fade starts from 0 in the call itself and rises evenly: 0.25 of 0.5 seconds gives 0.5.
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(Alpha(a), 0.5f);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(Alpha(a), 1);
}

TEST_F(PopupTest, UnknownIdIsLoggedAndNotPushed) {
    manager->Show("nope");
    EXPECT_TRUE(log.Contains("[PopupController] Popup with id nope does not exist"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(manager->IsPopupOpen());
    EXPECT_TRUE(manager->activePopups.empty());
}

TEST_F(PopupTest, SkipAddPopupIsNeverPushed) {
    manager->Show("skip");
    EXPECT_TRUE(skip->isShowing);
    EXPECT_FALSE(manager->IsPopupOpen());
    // True although the stack is empty, so the answer does not come from PopupOpen.
    EXPECT_TRUE(manager->CloseActivePopup());
    manager->Hide();  // nothing on the stack to close
    EXPECT_TRUE(skip->isShowing);
}

TEST_F(PopupTest, BackHideClosesOnlyABackClosableTop) {
    manager->Hide();  // empty: nothing
    EXPECT_TRUE(closed.empty());

    manager->Show("a", {}, Record());
    manager->Show("locked", {}, Record());
    // The back close looks at the top entry alone. A locked top stops it; the popup below is not
    // closed in its place.
    manager->Hide();
    EXPECT_EQ(manager->PopupOpen, (Stack{"a", "locked"}));
    EXPECT_TRUE(locked->isShowing);
    EXPECT_TRUE(closed.empty());

    // canBackClosePopup limits the manager's Hide(), not the popup's own.
    locked->Hide(true);  // closing itself takes it off the stack
    EXPECT_EQ(manager->PopupOpen, Stack{"a"});
    // The stack and activePopups are updated within the call, while the object stays active until
    // its fade is over. This way of closing reports cancelled as false; the locked popup passed on
    // the true it was given.
    manager->Hide();
    EXPECT_TRUE(manager->PopupOpen.empty());
    EXPECT_TRUE(manager->activePopups.empty());
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_TRUE(closed[0].cancelled);
    EXPECT_FALSE(closed[1].cancelled);

    // The fade out ends with the object inactive.
    EXPECT_TRUE(a->gameObject()->activeSelf());
    engine.Advance(0.6f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupTest, HidingAPopupBelowTheTopRemovesItsId) {
    manager->Show("a");
    manager->Show("b");
    // The id is taken out from below the top, so the stack cannot be treated as push and pop
    // alone.
    a->Hide(false);
    EXPECT_EQ(manager->PopupOpen, Stack{"b"});
    EXPECT_EQ(manager->activePopups, std::vector<Popup*>{b});
    a->Hide(false);  // not showing: nothing
    EXPECT_EQ(manager->PopupOpen, Stack{"b"});
}

TEST_F(PopupTest, HideWithOutDataAndVisibleObjectStaysActiveAtAlphaZero) {
    manager->Show("a", {}, Record());
    engine.Advance(0.6f);
    // The out data reaches the callback during this call, before the fade runs. The last argument
    // keeps the object active once the alpha has reached 0.
    a->Hide(true, {7}, true);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].cancelled);
    ASSERT_EQ(closed[0].outData.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(closed[0].outData[0]), 7);
    engine.Advance(0.6f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_FALSE(a->isShowing);
}

TEST_F(PopupTest, SecondShowWhileShowingOnlyReplacesTheCallback) {
    int first = 0;
    manager->Show("a", {1}, [&](bool, const Popup::Data&) { ++first; });
    engine.Tick(0.25f);
    // The popup is already showing, so the new data is dropped and OnShowing does not run again.
    // The earlier callback is replaced and is not told of the close.
    manager->Show("a", {2}, Record());
    EXPECT_EQ(manager->PopupOpen, Stack{"a"});
    EXPECT_EQ(manager->activePopups.size(), 1u);
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(std::any_cast<int>(a->shownWith[0]), 1);
    EXPECT_FLOAT_EQ(Alpha(a), 0.5f);  // the fade goes on
    manager->Hide();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(PopupTest, ReopeningDuringTheFadeOutStaysOpen) {
    manager->Show("a");
    engine.Advance(0.6f);
    manager->Hide();
    engine.Tick(0.25f);
    // The fade out is half done here. If it were left running, its end would switch the reopened
    // popup off; advancing a full second goes well past that point.
    manager->Show("a");
    engine.Advance(1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(a), 1);
}

TEST_F(PopupTest, ZoomScalesTheContainerFromZeroToOne) {
    manager->Show("zoom");
    engine::RectTransform* c = zoom->animContainer;
    EXPECT_EQ(c->localScale(), engine::Vector2(0, 0));
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(c->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(c->localScale().y, 0.5f);
    // At half time 1 - 0.5³ = 0.875, while the scale, driven by the linear curve, is at 0.5.
    EXPECT_FLOAT_EQ(Alpha(zoom), 0.875f);  // the alpha eases out
    engine.Tick(0.25f);
    EXPECT_EQ(c->localScale(), engine::Vector2(1, 1));
    EXPECT_FLOAT_EQ(Alpha(zoom), 1);
}

// ---- Popups the player did not ask for queue.

TEST_F(PopupTest, QueuedPopupsShowOneAtATimeInTheOrderAskedEachAsThePreviousCloses) {
    manager->ShowQueued("a", {1});
    EXPECT_EQ(manager->PopupOpen, Stack{"a"}) << "nothing else shows: at once";
    manager->ShowQueued("b", {2});
    manager->ShowQueued("zoom");
    // An id is held in the queue once. The entry keeps its place ahead of zoom, but {3} replaces
    // {2}.
    manager->ShowQueued("b", {3});  // asked again: its place stays, its data is the newest
    EXPECT_EQ(manager->PopupOpen, Stack{"a"});
    EXPECT_EQ(manager->QueuedPopups(), (Stack{"b", "zoom"}));
    engine.Advance(1.0f);
    EXPECT_EQ(manager->PopupOpen, Stack{"a"}) << "the first stays until it closes";

    // Closing makes room, and the next queued popup is up by the following tick, without waiting
    // for the 0.5 second fade out of this one.
    a->Hide(false);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(manager->PopupOpen, Stack{"b"});
    EXPECT_EQ(std::any_cast<int>(b->shownWith.at(0)), 3);
    // A popup the player opens meanwhile shows at once; the queue waits for it too.
    manager->Show("locked");
    // Closing b does not release the queue, because locked is still open. zoom comes up after that
    // one has closed as well.
    b->Hide(false);
    engine.Advance(0.5f);
    EXPECT_EQ(manager->PopupOpen, Stack{"locked"});
    locked->Hide(false);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(manager->PopupOpen, Stack{"zoom"});
    zoom->Hide(false);
    engine.Advance(0.5f);
    EXPECT_TRUE(manager->PopupOpen.empty());
    EXPECT_TRUE(manager->QueuedPopups().empty());
}

TEST_F(PopupTest, QueuedPopupsWaitForTheLevelInPlayUnlessAskedOverIt) {
    bool inPlay = true;
    // The manager asks through this function, and inPlay is captured by reference, so the test
    // changes the answer by setting the variable.
    manager->levelInPlay = [&] { return inPlay; };
    manager->ShowQueued("b", {}, nullptr, true);  // explains the level: shows over it
    EXPECT_EQ(manager->PopupOpen, Stack{"b"});
    manager->ShowQueued("a");
    b->Hide(false);
    engine.Advance(1.0f);
    EXPECT_TRUE(manager->PopupOpen.empty()) << "waits while the level is in play";
    // zoom may show over a level, but a is ahead of it and may not. The queue does not let a later
    // entry overtake, so both wait.
    manager->ShowQueued("zoom", {}, nullptr, true);
    engine.Advance(0.5f);
    EXPECT_EQ(manager->QueuedPopups(), (Stack{"a", "zoom"})) << "in the order asked";

    // The level is won; its win popup closes, and the next level starts in the same frame: the
    // first waiting popup shows as the win popup closes.
    inPlay = false;
    manager->Show("locked");
    locked->Hide(false);
    // The level counts as in play again before the tick. A check made in the tick alone would keep
    // a waiting; the moment of closing, when inPlay was still false, has to count.
    inPlay = true;
    engine.Tick(1 / 60.f);
    EXPECT_EQ(manager->PopupOpen, Stack{"a"});
    a->Hide(false);
    engine.Tick(1 / 60.f);
    // inPlay is still true here, but zoom was queued with leave to show over the level and is now
    // first in line.
    EXPECT_EQ(manager->PopupOpen, Stack{"zoom"});
    zoom->Hide(false);

    // Another screen (no level in play) lets a waiting popup show by itself.
    manager->ShowQueued("a");
    engine.Advance(0.5f);
    EXPECT_TRUE(manager->PopupOpen.empty());
    inPlay = false;
    // No popup closes this time, so the manager must also look at the queue as frames pass, not
    // just on a close.
    engine.Tick(1 / 60.f);
    EXPECT_EQ(manager->PopupOpen, Stack{"a"});
}

}  // namespace
