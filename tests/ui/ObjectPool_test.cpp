// The object pool: pre-built hidden objects, reuse, both ways of hiding, re-parenting, foreign objects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/ObjectPool.h"

using engine::GameObject;

namespace {

// Pools get an inactive container to keep idle objects in and an active target to hand them out
// to, so a test can tell the two states apart by parent and by activity.
class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPoolTest() {
        container = ObjectPool::CreatePoolContainer(engine.scene().root(), "pool_container");
        target = GameObject::Create("target");
    }

    // Numbers the objects as it builds them and gives them an uneven position and size, so that a
    // change of layout on re-parenting would be noticed. It captures the fixture, so the pool must
    // not call it after the test.
    Template Prefab() {
        return [this](GameObject* parent) {
            ++built;
            GameObject* o = GameObject::Create("item" + std::to_string(built), parent);
            o->rectTransform()->SetAnchoredRect({0, 1}, {0, 1}, {12, -34}, {200, 80});
            return o;
        };
    }

    engine::Engine engine;
    GameObject* container = nullptr;
    GameObject* target = nullptr;
    // Counts runs of the template over the whole test and does not go down when objects are
    // destroyed, which separates reuse from building anew.
    int built = 0;
};

TEST_F(ObjectPoolTest, ContainerIsAnInactiveNamedChild) {
    EXPECT_EQ(container->name, "pool_container");
    EXPECT_EQ(container->parent(), engine.scene().root());
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(ObjectPoolTest, BuildsInitialObjectsHiddenInThePool) {
    ObjectPool pool(Prefab(), 3, container, PoolBehaviour::GameObject);
    ASSERT_EQ(pool.poolObjects.size(), 3u);
    EXPECT_EQ(built, 3);
    for (PoolObject* po : pool.poolObjects) {
        EXPECT_TRUE(po->isInPool);
        // The back pointer ties an object to its pool. It has to be kept right when a pool moves
        // or goes away, as later tests check.
        EXPECT_EQ(po->pool, &pool);
        EXPECT_EQ(po->gameObject()->parent(), container);
        EXPECT_FALSE(po->gameObject()->activeSelf());
        // In this mode hiding works through the active flag alone, so no canvas group is recorded.
        EXPECT_EQ(po->canvasGroup, nullptr);
    }
}

TEST_F(ObjectPoolTest, GetReusesTheFirstPooledObjectAndCreatesWhenNoneIsFree) {
    ObjectPool pool(Prefab(), 2, container);
    GameObject* first = pool.poolObjects[0]->gameObject();
    GameObject* second = pool.poolObjects[1]->gameObject();

    GameObject* a = pool.GetObject(target);
    EXPECT_EQ(a, first);
    // activeInHierarchy needs both the object and its parents to be active, so this proves that it
    // was switched on and moved out of the inactive container.
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(a->GetComponent<PoolObject>()->isInPool);
    EXPECT_EQ(pool.GetObject(target), second);

    // The pool grows by one instead of failing. The new object goes straight to the caller and is
    // marked as in use.
    GameObject* c = pool.GetObject(target);  // none free: a third one is built
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool.poolObjects.size(), 3u);
    EXPECT_FALSE(c->GetComponent<PoolObject>()->isInPool);

    pool.ReturnObjectToPool(second);
    EXPECT_EQ(second->parent(), container);
    EXPECT_FALSE(second->activeSelf());
    // The first and third objects are still out, so the returned one is the sole free entry. The
    // typed form hands back the component of the object instead of the object.
    EXPECT_EQ(pool.GetObject<engine::RectTransform>(target), second->rectTransform());
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, CanvasGroupModeHidesThroughTheGroupAndStaysActive) {
    // The active target serves as the pool's parent here: objects in this mode stay active and are
    // hidden by alpha 0, with input switched off as well.
    ObjectPool pool(Prefab(), 1, target, PoolBehaviour::CanvasGroup);
    PoolObject* po = pool.poolObjects[0];
    ASSERT_NE(po->canvasGroup, nullptr);
    EXPECT_EQ(po->gameObject()->GetComponent<engine::CanvasGroup>(), po->canvasGroup);
    GameObject* o = po->gameObject();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(po->canvasGroup->alpha, 0);
    EXPECT_FALSE(po->canvasGroup->interactable);
    EXPECT_FALSE(po->canvasGroup->blocksRaycasts);

    // Getting the object has to restore all three group settings; with alpha alone it would be
    // visible but take no input.
    EXPECT_EQ(pool.GetObject(), o);
    EXPECT_EQ(po->canvasGroup->alpha, 1);
    EXPECT_TRUE(po->canvasGroup->interactable);
    EXPECT_TRUE(po->canvasGroup->blocksRaycasts);

    pool.ReturnObjectToPool(o);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(po->canvasGroup->alpha, 0);
    EXPECT_TRUE(po->isInPool);
}

TEST_F(ObjectPoolTest, GetWithParentKeepsLocalLayout) {
    ObjectPool pool(Prefab(), 1, container);
    GameObject* o = pool.GetObject(target);
    EXPECT_EQ(o->parent(), target);
    // The anchored values stay the same under the new parent, so the object keeps its layout
    // relative to whichever parent it is given.
    EXPECT_EQ(o->rectTransform()->anchoredPosition(), (engine::Vector2{12, -34}));
    EXPECT_EQ(o->rectTransform()->sizeDelta(), (engine::Vector2{200, 80}));
    EXPECT_EQ(o->rectTransform()->anchorMin(), (engine::Vector2{0, 1}));
}

TEST_F(ObjectPoolTest, ReturningAForeignObjectWarnsAndLeavesItAlone) {
    ObjectPool pool(Prefab(), 1, container);
    GameObject* stranger = GameObject::Create("stranger", target);
    engine::LogCapture log;
    // The stranger was not built by a pool. It keeps its parent and active state, is not taken
    // into poolObjects, and the caller gets one warning.
    pool.ReturnObjectToPool(stranger);
    EXPECT_TRUE(
        log.Contains("[ObjectPool] ReturnToPool: The gameObject stranger does not belong to any pool."));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(stranger->parent(), target);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pool.poolObjects.size(), 1u);
}

TEST_F(ObjectPoolTest, ReturnAllPutsEveryObjectBack) {
    ObjectPool pool(Prefab(), 1, container);
    GameObject* a = pool.GetObject(target);
    // The pool starts with one object, so this call builds a second. ReturnAllObjectsToPool must
    // reach objects added later as well as the initial ones.
    GameObject* b = pool.GetObject(target);
    pool.ReturnAllObjectsToPool();
    for (GameObject* o : {a, b}) {
        EXPECT_EQ(o->parent(), container);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(o->GetComponent<PoolObject>()->isInPool);
    }
    EXPECT_EQ(pool.CountInPool(), 2);
}

TEST_F(ObjectPoolTest, DestroyAllEmptiesThePoolAndRemovesTheObjects) {
    ObjectPool pool(Prefab(), 2, container);
    // The id is kept because a pointer to the object could not be used after its destruction. One
    // object is under target and the other in the container, so both places are covered.
    uint64_t id = pool.GetObject(target)->id();
    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.poolObjects.empty());
    // The pool's list is empty at once, while the objects leave the scene with this tick.
    engine.Tick(1 / 60.f);
    EXPECT_EQ(engine.scene().ObjectById(id), nullptr);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_NE(pool.GetObject(target), nullptr);  // the pool still works, with a fresh object
    // Two initial objects and the fresh one make three runs of the template.
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedElsewhereLeaveThePool) {
    ObjectPool pool(Prefab(), 1, container);
    GameObject* o = pool.GetObject(target);
    // The pooled object is a child of target and is destroyed along with it, without the pool
    // being asked. The pool must drop its entry, or ReturnAllObjectsToPool would work on a dead
    // object.
    GameObject::Destroy(target);
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(pool.poolObjects.empty());
    pool.ReturnAllObjectsToPool();  // nothing dangling to touch
    EXPECT_NE(pool.GetObject(), o);
}

TEST_F(ObjectPoolTest, ObjectsOutlivingTheirPoolBelongToNoPool) {
    GameObject* o = nullptr;
    {
        ObjectPool pool(Prefab(), 1, container);
        // The object is out under target when the pool ends, so it survives the pool. Its link to
        // the pool must be cut then, or the return below would follow a pointer to a destroyed
        // pool.
        o = pool.GetObject(target);
    }
    ObjectPool other(Prefab(), 0, container);
    engine::LogCapture log;
    other.ReturnObjectToPool(o);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(o->parent(), target);
}

TEST_F(ObjectPoolTest, MovedPoolKeepsOwningItsObjects) {
    auto pool = std::make_unique<ObjectPool>(Prefab(), 1, container);
    // The move has to point the objects at the new pool. The old one is destroyed on the next line
    // and must not take the objects with it or cut their links.
    ObjectPool moved(std::move(*pool));
    pool.reset();
    ASSERT_EQ(moved.poolObjects.size(), 1u);
    EXPECT_EQ(moved.poolObjects[0]->pool, &moved);
    GameObject* o = moved.GetObject(target);
    moved.ReturnObjectToPool(o);
    EXPECT_EQ(o->parent(), container);
}

TEST_F(ObjectPoolTest, FailingTemplateIsALoggedError) {
    engine::LogCapture log;
    ObjectPool empty(Template{}, 2, container);
    // The first pool has no function to call, this one a function that returns null. In both cases
    // construction goes on after the error, and no null entry gets into poolObjects.
    ObjectPool broken([](GameObject*) -> GameObject* { return nullptr; }, 2, container);
    EXPECT_EQ(broken.GetObject(), nullptr);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(broken.poolObjects.empty());
}

}  // namespace
