// Object lifecycle, activation, destroy, hierarchy and rect results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

using namespace engine;

namespace {

// Drives a real Engine through object lifecycle, activation, destruction, hierarchy and rect
// layout, and compares exact results. Probe components append each callback they receive to the
// list behind this pointer, which the LifecycleTest fixture aims at its own vector before a test
// body runs. A test then acts, calls Take() and compares the calls since the last Take(), so both
// the order and the absence of calls are checked. The rect and canvas tests need no probes: each
// builds its own Engine and checks computed numbers within a small tolerance.
std::vector<std::string>* gCalls = nullptr;

// Records callbacks as "tag.Method", so one list shows how calls on different objects interleave.
// gCalls is dereferenced unchecked, so it must point at a live vector whenever a Probe can be
// called.
class Probe : public Component {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { gCalls->push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls->push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls->push_back(tag_ + ".Start"); }
    void Update() override { gCalls->push_back(tag_ + ".Update"); }
    void OnDisable() override { gCalls->push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls->push_back(tag_ + ".OnDestroy"); }

  private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    LifecycleTest() { gCalls = &calls; }
    // Copies and empties the list, so an expectation covers just the calls made since the previous
    // Take().
    std::vector<std::string> Take() {
        auto c = calls;
        calls.clear();
        return c;
    }
    // Members are destroyed in reverse order of declaration, so this must stay declared above
    // engine.
    std::vector<std::string> calls;  // outlives the engine, whose teardown still calls back
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallsRunInCreationOrderAcrossTheFrame) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("A");
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Probe>("B");
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    engine.Tick(1 / 60.f);
    // Both Starts come before the first Update: starting is a separate pass over the objects, not
    // a Start and Update pair for each.
    EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "A.Update", "B.Update"}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Take(), (Calls{"A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndStart) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("C");
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays true under an inactive parent;
    // activeInHierarchy also depends on the ancestors.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    // Awake and OnEnable arrive inside SetActive itself, while Start waits for the next Tick.
    EXPECT_EQ(Take(), (Calls{"C.Awake", "C.OnEnable"}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Take(), (Calls{"C.Start", "C.Update"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"C.OnEnable"}));  // no second Awake
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButIsAwake) {
    GameObject* o = GameObject::Create("o");
    auto* p = o->AddComponent<Probe>("P");
    // Drops the Awake and OnEnable from AddComponent, so the next check sees only the effect of
    // disabling.
    Take();
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"P.OnDisable"}));
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    engine.Tick(1 / 60.f);
    // The component was disabled before its first Tick, so Start was still owed and runs once it
    // is enabled again.
    EXPECT_EQ(Take(), (Calls{"P.OnEnable", "P.Start", "P.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("P");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("C");
    engine.Tick(1 / 60.f);
    Take();
    // Saved now because the child is gone after the next Tick, and the pointer must not be
    // followed then.
    uint64_t id = child->id();
    GameObject::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(engine.scene().FindObject("child"), child);  // still there this frame
    engine.Tick(1 / 60.f);
    Calls c = Take();
    // The doomed objects still get this frame's Update. Teardown then finishes the parent's
    // component, OnDisable and OnDestroy, before it reaches the child's.
    EXPECT_EQ(c, (Calls{"P.Update", "C.Update", "P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(engine.scene().ObjectById(id), nullptr);
    EXPECT_EQ(engine.scene().FindObject("child", true), nullptr);
}

TEST_F(LifecycleTest, ReparentingAndSiblingOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* x = GameObject::Create("x", a);
    GameObject* y = GameObject::Create("y", a);
    // Moving y to index 0 pushes x from 0 to 1.
    y->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    x->SetParent(b);
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->GetChild(0), x);
    EXPECT_EQ(x->Path(), "b/x");
    EXPECT_EQ(engine.scene().FindPath("b/x"), x);
    a->SetParent(x);  // fine
    // The tree is now b/x/a, so putting x under a would make x its own ancestor. The call leaves
    // the parent as it was.
    x->SetParent(a);  // a cycle: refused
    EXPECT_EQ(x->parent(), b);
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedCanvasBounds;  // parent is a 400 x 200 rect centred at the canvas origin
};

class RectCases : public ::testing::TestWithParam<RectCase> {};

// Size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
// anchoredPosition. For "stretched with insets" the width is 400 - 20 = 380 and the centre is at x
// = 5, so the left edge is 5 - 190 = -185.
TEST_P(RectCases, ComputesCanvasBounds) {
    Engine engine;
    const RectCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->rectTransform()->SetSizeDelta({400, 200});
    GameObject* child = GameObject::Create("child", parent);
    RectTransform* rt = child->rectTransform();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    Rect r = rt->CanvasBounds();
    EXPECT_NEAR(r.x, c.expectedCanvasBounds.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.expectedCanvasBounds.y, 1e-3) << c.name;
    EXPECT_NEAR(r.width, c.expectedCanvasBounds.width, 1e-3) << c.name;
    EXPECT_NEAR(r.height, c.expectedCanvasBounds.height, 1e-3) << c.name;
}

// Rects give the lower-left corner, with y pointing up. In "top-left corner" the anchor is (-200,
// 100) and the offset puts the pivot at (-190, 90); the rect hangs 30 below it, so y is 60.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectCases,
    ::testing::Values(
        RectCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        RectCase{"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        RectCase{
            "stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-20, -40}, {-185, -80, 380, 160}},
        RectCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {-190, 60, 50, 30}},
        RectCase{"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 40}, {-200, -100, 400, 40}},
        RectCase{"pivot right", {1, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {60, 20}, {140, -10, 60, 20}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest does not accept spaces or hyphens in parameter names, so "top-left corner"
        // becomes "top_left_corner".
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RectTransformTest, RotationScaleAndWorldUnits) {
    Engine engine;
    GameObject* o = GameObject::Create("o");
    RectTransform* rt = o->rectTransform();
    rt->SetSizeDelta({100, 20});
    rt->SetAnchoredPosition({192, 384});
    EXPECT_NEAR(rt->position().x, 1.0f, 1e-5);  // one world unit = 192 canvas units on a 1920-high canvas
    EXPECT_NEAR(rt->position().y, 2.0f, 1e-5);
    rt->SetLocalRotation(90);
    // The bounds are axis-aligned, so a quarter turn swaps the 100 x 20 size.
    Rect b = rt->CanvasBounds();
    EXPECT_NEAR(b.width, 20, 1e-3);
    EXPECT_NEAR(b.height, 100, 1e-3);
    rt->SetLocalScale(2);
    // Turned and doubled, the rect reaches 20 sideways and 100 up and down from its centre. So 95
    // above is inside and 30 to the side is outside.
    EXPECT_TRUE(rt->ContainsCanvasPoint({192, 384 + 95}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({192 + 30, 384}));
    rt->SetPosition({0, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-4);

    GameObject* child = GameObject::Create("child", o);
    // The parent is rotated and scaled, so the setter has to undo both to land on the requested
    // canvas point.
    child->rectTransform()->SetCanvasPosition({10, 10});
    EXPECT_NEAR(child->rectTransform()->CanvasPosition().x, 10, 1e-3);
    EXPECT_NEAR(child->rectTransform()->CanvasPosition().y, 10, 1e-3);
}

TEST(RectTransformTest, WorldPositionStaysAcrossReparent) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->rectTransform()->SetAnchoredPosition({100, 0});
    a->rectTransform()->SetLocalScale(2);
    GameObject* b = GameObject::Create("b");
    b->rectTransform()->SetAnchoredPosition({-50, 70});
    GameObject* x = GameObject::Create("x", a);
    x->rectTransform()->SetAnchoredPosition({10, 10});
    Vector2 before = x->rectTransform()->CanvasPosition();
    // With true the canvas position is kept: x sits at 100 + 2 * 10 = 120 across and 20 up, before
    // and after. The scale of 2 inherited from a must also survive under the unscaled b.
    x->SetParent(b, true);
    Vector2 after = x->rectTransform()->CanvasPosition();
    EXPECT_NEAR(before.x, after.x, 1e-3);
    EXPECT_NEAR(before.y, after.y, 1e-3);
    EXPECT_NEAR(x->rectTransform()->lossyScale().x, 2, 1e-4);
}

TEST(EngineTest, CanvasFollowsTheScreenShape) {
    Engine engine;
    engine.SetScreenSize(1080, 2400);  // 20:9 phone
    EXPECT_NEAR(engine.scene().canvasSize().y, 1920, 1e-3);
    // The height stays 1920 and the width follows the aspect ratio: 1920 * 1080 / 2400 = 864.
    EXPECT_NEAR(engine.scene().canvasSize().x, 864, 1e-3);
    engine.SetScreenSize(540, 960);
    // Canvas units per screen pixel: 1920 / 960 = 2.
    EXPECT_NEAR(engine.canvasScale(), 2.0f, 1e-5);
    Vector2 c = engine.ScreenToCanvas({0, 0});
    // Screen origin is the top-left corner with y down, canvas origin the centre with y up, so
    // pixel (0, 0) maps to half the 1080 x 1920 canvas left and up.
    EXPECT_NEAR(c.x, -540, 1e-3);
    EXPECT_NEAR(c.y, 960, 1e-3);
    Vector2 back = engine.CanvasToScreen(c);
    EXPECT_NEAR(back.x, 0, 1e-3);
}

}  // namespace
