// Framework pieces that hold pointers to other objects, when those objects go first: lists, pools,
// tweens, the popup and screen registries, the screen-size watcher of another engine.
// Meant to run under the asan preset, where a use after free fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/ExpandableListDriver.h"
#include "ui/ExpandableListHandler.h"
#include "ui/LayoutSupportDisplay.h"
#include "ui/ObjectPool.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"
#include "ui/UIAnimation.h"

using engine::GameObject;

namespace {

// Frame step for the ticks below. Destroy is followed by a tick before anything is checked,
// because objects handed to it are gone only once a frame has run.
constexpr float kFrame = 1 / 60.f;

// ---------------------------------------------------------------------------------------------------
// Expandable list

class Row : public ExpandableListItem<int> {};

// A scroll view (600 x 1000) with a viewport and a content, and a list of 20 rows of 200 in it.
struct ListScene {
    // Declared first, so it is built before the objects in the constructor and destroyed last. The
    // list below it goes before the engine even in a test that never resets it.
    engine::Engine engine;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::unique_ptr<ExpandableListHandler<int>> list;

    ListScene() {
        GameObject* s = GameObject::Create("scroll");
        s->rectTransform()->SetSizeDelta({600, 1000});
        scroll = s->AddComponent<engine::ScrollRect>();
        GameObject* viewport = GameObject::Create("viewport", s);
        viewport->rectTransform()->StretchToParent();
        content = NewContent(viewport);
        scroll->viewport = viewport->rectTransform();
        // Captures nothing, so the list can keep the template for as long as it likes. The parent
        // comes in with each call.
        Template row = [](GameObject* parent) {
            GameObject* o = GameObject::Create("row", parent);
            o->rectTransform()->SetSizeDelta({600, 200});
            o->AddComponent<Row>();
            return o;
        };
        // Twenty rows of 200 come to 4000 against a viewport of 1000, so only about five fit at
        // once and there is something to scroll.
        list =
            std::make_unique<ExpandableListHandler<int>>(std::vector<int>(20, 7), row, content, scroll, 0.5f);
        list->Setup();
        // One frame passes before a test touches anything, so each test starts from a list that
        // has already run.
        engine.Tick(kFrame);
    }
    // Anchored along the viewport's top edge with the pivot on it: a size delta of 0 gives the
    // full viewport width and no height of its own. It also makes itself the scroll view's content
    // without destroying the previous one, so a test can call it again once the old content is
    // gone.
    engine::RectTransform* NewContent(GameObject* viewport) {
        engine::RectTransform* c = GameObject::Create("content", viewport)->rectTransform();
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, 0});
        scroll->content = c;
        return c;
    }
};

TEST(ExpandableListLifetimeTest, AListThatOutlivesItsContentStopsListeningToTheScrollView) {
    // Two orders of going: with false the content is fully freed before the list, with true it has
    // left the scene but its memory is still there when the list is reset. The value is printed
    // with a failure to tell the runs apart.
    for (bool immediate : {false, true}) {
        ListScene s;
        // Fetched while the content still exists; after the destruction s.content can no longer be
        // asked for its parent, and NewContent needs it.
        GameObject* viewport = s.content->gameObject()->parent();
        if (immediate) {
            // The rows go out of the scene at once but are freed at the end of the frame, after the list.
            GameObject::DestroyImmediate(s.content->gameObject());
        } else {
            GameObject::Destroy(s.content->gameObject());
            s.engine.Tick(kFrame);
        }
        // The list has to go while the scroll view still lives, as only then can a forgotten
        // subscription be seen.
        s.list.reset();
        // The scroll view goes on with a new content and reports its moves to whoever still listens.
        engine::RectTransform* fresh = s.NewContent(viewport);
        // Two different offsets, so the content really moves in both frames (0 to 50, then to 120)
        // and a leftover listener would be called into a freed list.
        for (float y : {50.f, 120.f}) {
            fresh->SetAnchoredPositionY(y);
            s.engine.Tick(kFrame);
        }
        EXPECT_EQ(s.scroll->onValueChanged.Count(), 0u) << immediate;
    }
}

// Only one component is removed, while its object, the rows and the list stay. The calls that
// follow must therefore find the missing partner themselves.
TEST(ExpandableListLifetimeTest, TheScrollViewOrTheDriverRemovedAloneIsNoLongerUsed) {
    for (bool driver : {false, true}) {
        ListScene s;
        engine::LogCapture log;
        if (driver)
            GameObject::Destroy(s.content->gameObject()->GetComponent<ExpandableListDriver>());
        else
            GameObject::Destroy(s.scroll);
        s.engine.Tick(kFrame);
        // Both calls come after the removal has taken effect: the first starts an expansion, the
        // second resets the list with it just begun.
        s.list->ExpandListItem(1, 100);
        s.list->Reset();
        // Forty frames are about 0.67 s. By then the busy flag must be down, or the list would
        // stay locked in an animation that nothing finishes.
        for (int i = 0; i < 40; ++i) s.engine.Tick(kFrame);
        EXPECT_FALSE(s.list->IsExpandingOrCollapsing) << driver;
        s.list.reset();
    }
}

// ---------------------------------------------------------------------------------------------------
// Object pool

// The first one enabled takes one more object from its pool (an item that brings a partner).
class Spawner : public MonoHandler {
  public:
    // Takes the addresses of the test's variables instead of their values, because the template is
    // written before the pool exists. The pool pointer is filled in later and read afresh at every
    // enable.
    Spawner(ObjectPool** pool, GameObject** shelf, int* spawned)
        : pool_(pool), shelf_(shelf), spawned_(spawned) {}
    void OnEnable() override {
        // A null pool stops the test before the counter moves, so enables during pre-building
        // don't count. The counter goes up before GetObject runs: the first object sees 0 and
        // takes a partner, the partner's own OnEnable sees 1 and stops, so there is no endless
        // recursion.
        if (*pool_ && (*spawned_)++ == 0) taken = (*pool_)->GetObject(*shelf_);
    }
    // Stays null on all but the first object enabled.
    GameObject* taken = nullptr;

  private:
    ObjectPool** pool_;
    GameObject** shelf_;
    int* spawned_;
};

TEST(ObjectPoolLifetimeTest, AnObjectTakenInsideAnotherOnesOnEnableIsAnotherObject) {
    engine::Engine engine;
    ObjectPool* raw = nullptr;
    GameObject* shelf = GameObject::Create("shelf");
    int spawned = 0;
    Template prefab = [&](GameObject* parent) {
        GameObject* o = GameObject::Create("item", parent);
        o->AddComponent<Spawner>(&raw, &shelf, &spawned);
        return o;
    };
    ObjectPool pool(prefab, 2, ObjectPool::CreatePoolContainer(engine.scene().root(), "pool"));
    // Set only after the constructor has built both items, so none of them can call into a
    // half-built pool.
    raw = &pool;
    // Enabling the first item calls GetObject again before this call returns. The item must
    // already be marked as taken by then, or the inner call would hand out the same one.
    GameObject* first = pool.GetObject(shelf);
    GameObject* partner = first->GetComponent<Spawner>()->taken;
    ASSERT_NE(partner, nullptr);
    EXPECT_NE(partner, first);
    // Two were built and both are out: the item and its partner.
    EXPECT_EQ(pool.CountInPool(), 0);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_TRUE(partner->activeInHierarchy());
}

TEST(ObjectPoolLifetimeTest, APoolWhoseContainerOrCanvasGroupsWentStillHandsOutShownObjects) {
    engine::Engine engine;
    engine::LogCapture log;
    Template prefab = [](GameObject* parent) { return GameObject::Create("item", parent); };
    GameObject* container = ObjectPool::CreatePoolContainer(engine.scene().root(), "pool");
    // A pool of one, so a second GetObject shows at once whether the old item was reused or a new
    // one built.
    ObjectPool pool(prefab, 1, container, PoolBehaviour::CanvasGroup);
    GameObject* item = pool.GetObject();
    pool.ReturnObjectToPool(item);
    // The canvas group the pool hides through is removed by someone else, then the container goes.
    GameObject::Destroy(item->GetComponent<engine::CanvasGroup>());
    engine.Tick(kFrame);
    GameObject* again = pool.GetObject();
    ASSERT_EQ(again, item);
    // The item comes back visible although the group it was hidden through no longer exists.
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(again), 1);
    pool.ReturnObjectToPool(again);
    // Reaching 0 again means the return gave the item something to hide through, in place of the
    // group that went.
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(again), 0);

    GameObject::Destroy(container);
    engine.Tick(kFrame);
    GameObject* fresh = pool.GetObject();  // the pooled one went with the container: a new one
    ASSERT_NE(fresh, nullptr);
    // With the container gone, the new item is parented to the scene root.
    EXPECT_EQ(fresh->parent(), engine.scene().root());
    pool.ReturnObjectToPool(fresh);
    // Just the fresh item is counted. A 2 would mean the one that died with the container was
    // still on the books.
    EXPECT_EQ(pool.CountInPool(), 1);
}

// ---------------------------------------------------------------------------------------------------
// Tweens

TEST(UIAnimationLifetimeTest, ATweenWhoseTargetComponentWentDoesNotWriteToIt) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* o = GameObject::Create("o");
    auto* image = o->AddComponent<engine::Image>();
    // This tween is given the component itself, while the fade below is given the object. That is
    // why one has to stop and the other can carry on.
    UIAnimation* colour = UIAnimation::Color(image, engine::Color::Black(), 1);
    colour->Play();
    auto* group = o->AddComponent<engine::CanvasGroup>();
    UIAnimation* alpha = UIAnimation::Alpha(o, 1, 0, 1);
    alpha->Play();
    // Both tweens run for a frame with their targets alive, so each has had the chance to hold on
    // to its component before it goes.
    engine.Tick(kFrame);
    GameObject::Destroy(image);
    GameObject::Destroy(group);
    // With the tick above this makes six frames, about 0.1 s, so the fade is still under way when
    // it is checked.
    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    EXPECT_FALSE(colour->isPlaying);  // nothing left to colour
    // The fade goes on, on a group of its own.
    EXPECT_TRUE(alpha->isPlaying);
    // The old group was destroyed, so this is another one, and an alpha below 1 shows that the
    // fade writes to it.
    auto* now = o->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(now, nullptr);
    EXPECT_LT(now->alpha, 1);
}

// ---------------------------------------------------------------------------------------------------
// Popup and screen registries

class Plain : public Popup {};
class PlainScreen : public ScreenObj {};

TEST(RegistryLifetimeTest, ADestroyedPopupIsForgottenByTheManager) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* m = GameObject::Create("popups");
    // The manager stays inactive while its list is filled, so that it starts up with every popup
    // already registered.
    m->SetActive(false);
    auto* manager = m->AddComponent<PopupManager>();
    for (const char* id : {"a", "b"}) {
        GameObject* o = GameObject::Create(id, m);
        o->SetActive(false);
        manager->popupInfos.push_back({id, o->AddComponent<Plain>()});
    }
    // Both pointers are read out now, because the manager's entries may change once a popup is
    // destroyed.
    Popup* a = manager->popupInfos[0].popup;
    Popup* zoom = manager->popupInfos[1].popup;
    zoom->animType = Popup::AnimType::Zoom;
    zoom->animContainer = GameObject::Create("box", zoom->gameObject())->rectTransform();
    m->SetActive(true);
    manager->Show("a");
    // Popup a goes while it is open and on the stack, and b loses just the box it zooms, before it
    // was ever shown.
    GameObject::Destroy(a->gameObject());
    GameObject::Destroy(zoom->animContainer->gameObject());
    engine.Tick(kFrame);
    EXPECT_FALSE(manager->IsPopupOpen());
    // False here means that no dead popup is left among the active ones.
    EXPECT_FALSE(manager->CloseActivePopup());
    manager->Show("a");
    EXPECT_TRUE(log.Contains("[PopupController] Popup with id a does not exist"));
    manager->Hide();
    manager->Show("b");  // zooms without its container: logged, still shown
    EXPECT_TRUE(zoom->isShowing);
    EXPECT_TRUE(log.ContainsSubstring("has no animContainer"));
}

TEST(RegistryLifetimeTest, ADestroyedScreenIsForgottenByTheManager) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* m = GameObject::Create("screens");
    m->SetActive(false);
    auto* manager = m->AddComponent<ScreenObjManager>();
    manager->homeScreenId = "menu";
    for (const char* id : {"menu", "game"}) {
        // The screens are root objects, not children of the manager, so they can be destroyed on
        // their own. Their ids are set before the manager is activated, as it looks screens up by
        // id.
        auto* s = GameObject::Create(id)->AddComponent<PlainScreen>();
        s->id = id;
        manager->screens.push_back(s);
    }
    m->SetActive(true);
    ScreenObj* menu = manager->screens[0];
    manager->Show("game");
    GameObject::Destroy(manager->screens[1]->gameObject());  // the current screen
    engine.Tick(kFrame);
    EXPECT_EQ(manager->currentScreen, nullptr);
    // Back is pressed with no current screen, which must not reach for the destroyed one. The tick
    // lets the key be handled.
    engine.input().BackKey();
    engine.Tick(kFrame);
    manager->Show("game");
    EXPECT_TRUE(log.Contains("[ScreenController] Could not find screen with the given screenId: game"));
    // The surviving screen can still be shown, so losing the current one does not block the
    // manager.
    manager->Show("menu");
    EXPECT_EQ(manager->currentScreen, menu);
}

// ---------------------------------------------------------------------------------------------------
// The screen watcher of another engine

TEST(WatcherLifetimeTest, LayoutSupportOnlyFollowsTheWatcherOfItsOwnScene) {
    engine::Engine outer;
    // Created before the inner engine exists, so the watcher belongs to the outer scene.
    GameObject::Create("watcher")->AddComponent<DeviceScreenChanged>();
    outer.Tick(kFrame);
    engine::HorizontalLayoutGroup* group = nullptr;
    {
        // From here on the inner engine is the current one, and the row below is created in its
        // scene.
        engine::Engine inner;
        GameObject* o = GameObject::Create("row");
        group = o->AddComponent<engine::HorizontalLayoutGroup>();
        auto* d = o->AddComponent<LayoutSupportDisplay>();
        d->layoutSupportType = LayoutSupportType::HorizontalOrVerticalLayoutGroup;
        d->layoutGroupTabletRatio = {40, 40, 0, 0, 8, false};
        inner.Tick(kFrame);
        // The outer engine's screen turns into a tablet's: the inner row is not the outer one's business.
        outer.SetScreenSize(1536, 2048);
        outer.Tick(kFrame);
        // The tablet values include a padding of 40, so anything but 0 here would mean the row had
        // reacted to the other engine's screen.
        EXPECT_EQ(group->padding.left, 0);
        // The outer engine was ticked last; the inner one is made current again before the end of
        // the block tears its scene down.
        inner.MakeCurrent();
    }
    outer.Tick(kFrame);  // and its watcher carries on without the row that went
}

TEST(WatcherLifetimeTest, LayoutSupportSizedByATargetRectThatWentLogsAndKeepsItsSizes) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* target = GameObject::Create("target");
    target->rectTransform()->SetSizeDelta({400, 200});
    GameObject* o = GameObject::Create("cell");
    auto* element = o->AddComponent<engine::LayoutElement>();
    auto* d = o->AddComponent<LayoutSupportDisplay>();
    d->layoutNormalRatio = {0.5f, 0.5f, false, true};
    d->rectTarget = target->rectTransform();
    d->isUpdate = true;
    engine.Tick(kFrame);
    // Half of the target's width: 0.5 * 400 = 200. An ASSERT, since the check after the target's
    // end means nothing if this size was never set.
    ASSERT_FLOAT_EQ(element->minWidth(), 200);
    GameObject::Destroy(target);
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    // The pointer has to read as null once the target is gone, which is what lets the display
    // notice it and log.
    EXPECT_EQ(d->rectTarget, nullptr);
    // The last size stays; it does not fall back to 0.
    EXPECT_FLOAT_EQ(element->minWidth(), 200);
    EXPECT_TRUE(log.ContainsSubstring("there is no target rect"));
}

}  // namespace
