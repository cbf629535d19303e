// Pointer hits (which graphic is on top) and the routing of one gesture to the handlers.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A centred box of the given size at a position in its parent, with an Image to catch the pointer.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, bool image = true) {
    // A child starts at its parent's centre, so pos {40, 0} with size {100, 100} covers x from -10
    // to 90 in the parent's space. The cases below rely on this arithmetic.
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    // Without the Image the object still lays out, groups and masks its children, but a raycast
    // passes it by.
    if (image) o->AddComponent<Image>();
    return o;
}

// Turns a miss into text, so that a failed expectation prints two names instead of a pointer.
std::string NameOf(const GameObject* o) {
    return o ? o->name : "(none)";
}

// ---------------------------------------------------------------------------------------------------
// Raycast

struct RaycastCase {
    // Also becomes the test's name, so two labels must not turn equal once their punctuation is
    // replaced.
    const char* label;
    // A function and not a ready object, because the table is filled before an Engine exists to
    // hold the scene.
    std::function<void()> build;  // builds under the scene root; "back" is a full-canvas backdrop
    Vector2 point;
    const char* expected;
};

class RaycastTest : public ::testing::TestWithParam<RaycastCase> {};

// The backdrop is made first, which puts it below the case's own objects. A point that misses
// these inside the canvas therefore gives "back", and "(none)" is left for points outside it.
TEST_P(RaycastTest, PicksTheTopmostLiveTarget) {
    Engine engine;
    Box("back", nullptr, {0, 0}, {1080, 1920});
    GetParam().build();
    EXPECT_EQ(NameOf(engine.eventSystem().Raycast(GetParam().point)), GetParam().expected);
}

const RaycastCase kRaycastCases[] = {
    {"later sibling wins",
     [] {
         // a covers x -50 to 50 and b covers -10 to 90, so x = 20 lies in both and the sibling
         // order has to decide.
         Box("a", nullptr, {0, 0}, {100, 100});
         Box("b", nullptr, {40, 0}, {100, 100});
     },
     {20, 0},
     "b"},
    {"earlier sibling where only it covers",
     [] {
         // The same two boxes, but x = -40 is left of b's edge at -10.
         Box("a", nullptr, {0, 0}, {100, 100});
         Box("b", nullptr, {40, 0}, {100, 100});
     },
     {-40, 0},
     "a"},
    {"child over parent",
     [] {
         // (10, 10) is inside c, which reaches 25 from the centre, and inside p too; the child
         // wins.
         GameObject* p = Box("p", nullptr, {0, 0}, {200, 200});
         Box("c", p, {0, 0}, {50, 50});
     },
     {10, 10},
     "c"},
    {"parent around its child",
     [] {
         // (80, 80) is past c's edge at 25 but within p's at 100.
         GameObject* p = Box("p", nullptr, {0, 0}, {200, 200});
         Box("c", p, {0, 0}, {50, 50});
     },
     {80, 80},
     "p"},
    {"a later sibling's subtree covers an earlier deep child",
     [] {
         // Depth does not count. The whole subtree of p comes before q, so q covers "deep"
         // although that one sits a level further down.
         GameObject* p = Box("p", nullptr, {0, 0}, {200, 200});
         Box("deep", p, {0, 0}, {50, 50});
         Box("q", nullptr, {0, 0}, {120, 120});
     },
     {0, 0},
     "q"},
    {"rotated rect covers along its new axis",
     [] {
         // Turned by 90 degrees, the 300 by 20 bar is 20 wide and reaches 150 up and down, so y =
         // 120 is inside. Unturned it would end at y = 10.
         Box("bar", nullptr, {0, 0}, {300, 20})->rectTransform()->SetLocalRotation(90);
     },
     {0, 120},
     "bar"},
    {"rotated rect leaves its old axis",
     [] {
         // x = 120 was inside the unturned bar, which reached 150. Now the bar ends at x = 10.
         Box("bar", nullptr, {0, 0}, {300, 20})->rectTransform()->SetLocalRotation(90);
     },
     {120, 0},
     "back"},
    {"rotated parent carries its child",
     [] {
         // A positive angle turns counter-clockwise: the child's offset of (100, 0) becomes (0,
         // 100). With the opposite sign it would land at (0, -100) and the point would find the
         // backdrop.
         GameObject* p = Box("p", nullptr, {0, 0}, {10, 10}, false);
         p->rectTransform()->SetLocalRotation(90);
         Box("c", p, {100, 0}, {20, 20});
     },
     {0, 100},
     "c"},
    {"scale grows the hit area",
     [] {
         // Scale 2 moves the right edge from x = 50 to 100, which takes in x = 90.
         Box("big", nullptr, {0, 0}, {100, 100})->rectTransform()->SetLocalScale(2);
     },
     {90, 0},
     "big"},
    {"child outside its mask is clipped",
     [] {
         // The row covers x 70 to 170 and so holds the point, but its mask ends at x = 50.
         GameObject* m = Box("mask", nullptr, {0, 0}, {100, 100});
         m->AddComponent<RectMask2D>();
         Box("row", m, {120, 0}, {100, 100});
     },
     {130, 0},
     "back"},
    {"child inside its mask is hit",
     [] {
         // x = 30 is inside both the mask, up to 50, and the row, from -10 to 90. The mask's own
         // image is hit as well and loses to its child.
         GameObject* m = Box("mask", nullptr, {0, 0}, {100, 100});
         m->AddComponent<RectMask2D>();
         Box("row", m, {40, 0}, {100, 100});
     },
     {30, 0},
     "row"},
    {"nested masks intersect",
     [] {
         // m1 covers x -50 to 50 and m2 covers 10 to 110, which leaves 10 to 50 visible. x = 80 is
         // inside m2 and c, so testing the nearest mask alone would wrongly give "c".
         GameObject* m1 = Box("m1", nullptr, {0, 0}, {100, 100}, false);
         m1->AddComponent<RectMask2D>();
         GameObject* m2 = Box("m2", m1, {60, 0}, {100, 100}, false);
         m2->AddComponent<RectMask2D>();
         Box("c", m2, {0, 0}, {400, 400});
     },
     {80, 0},
     "back"},
    {"inside both nested masks",
     [] {
         // The same masks with x = 30, inside the shared strip from 10 to 50.
         GameObject* m1 = Box("m1", nullptr, {0, 0}, {100, 100}, false);
         m1->AddComponent<RectMask2D>();
         GameObject* m2 = Box("m2", m1, {60, 0}, {100, 100}, false);
         m2->AddComponent<RectMask2D>();
         Box("c", m2, {0, 0}, {400, 400});
     },
     {30, 0},
     "c"},
    {"a disabled mask clips nothing",
     [] {
         // The same layout as the clipped row above, so the disabled mask is the one difference
         // that lets x = 130 through.
         GameObject* m = Box("mask", nullptr, {0, 0}, {100, 100});
         m->AddComponent<RectMask2D>()->SetEnabled(false);
         Box("row", m, {120, 0}, {100, 100});
     },
     {130, 0},
     "row"},
    {"group that does not block passes through",
     [] {
         // The group speaks for its whole subtree: topChild has no group of its own and still lets
         // the pointer through.
         Box("under", nullptr, {0, 0}, {100, 100});
         GameObject* top = Box("top", nullptr, {0, 0}, {100, 100});
         top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         Box("topChild", top, {0, 0}, {50, 50});
     },
     {0, 0},
     "under"},
    {"group that ignores its parents blocks again",
     [] {
         // The inner group cuts itself off from the outer one, and its own blocksRaycasts is left
         // at the default, which blocks.
         GameObject* top = Box("top", nullptr, {0, 0}, {100, 100});
         top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         GameObject* own = Box("own", top, {0, 0}, {50, 50});
         own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     {0, 0},
     "own"},
    {"disabled group does not count",
     [] {
         // Switching the group off has to cancel its blocksRaycasts = false, or "back" would be
         // hit.
         GameObject* top = Box("top", nullptr, {0, 0}, {100, 100});
         auto* g = top->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
     },
     {0, 0},
     "top"},
    {"inactive object is skipped",
     [] {
         Box("under", nullptr, {0, 0}, {100, 100});
         Box("off", nullptr, {0, 0}, {100, 100})->SetActive(false);
     },
     {0, 0},
     "under"},
    {"child of an inactive parent is skipped",
     [] {
         // The child's own active flag stays on. It has to be skipped because of its parent, which
         // has no image and could not be hit itself.
         GameObject* p = Box("p", nullptr, {0, 0}, {100, 100}, false);
         Box("c", p, {0, 0}, {100, 100});
         p->SetActive(false);
     },
     {0, 0},
     "back"},
    {"raycastTarget off is skipped",
     [] {
         Box("under", nullptr, {0, 0}, {100, 100});
         Box("deaf", nullptr, {0, 0}, {100, 100})->GetComponent<Image>()->raycastTarget = false;
     },
     {0, 0},
     "under"},
    {"disabled image is skipped",
     [] {
         Box("under", nullptr, {0, 0}, {100, 100});
         Box("off", nullptr, {0, 0}, {100, 100})->GetComponent<Image>()->SetEnabled(false);
     },
     {0, 0},
     "under"},
    {"invisible image still catches",
     [] {
         // Full transparency does not stop a hit, so a clear image can serve as a touch area;
         // raycastTarget is the switch for that.
         Box("clear", nullptr, {0, 0}, {100, 100})->GetComponent<Image>()->SetColor(Color::Clear());
     },
     {0, 0},
     "clear"},
    {"invisible group still catches",
     [] {
         // alpha affects the look alone. Letting the pointer through takes blocksRaycasts = false.
         Box("faded", nullptr, {0, 0}, {100, 100})->AddComponent<CanvasGroup>()->alpha = 0;
     },
     {0, 0},
     "faded"},
    {"object without a graphic is not a target",
     [] {
         Box("empty", nullptr, {0, 0}, {100, 100}, false);
     },
     {0, 0},
     "back"},
    {"outside the canvas hits nothing", [] {}, {2000, 0}, "(none)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RaycastTest, ::testing::ValuesIn(kRaycastCases),
                         [](const ::testing::TestParamInfo<RaycastCase>& info) {
                             std::string n;
                             // gtest accepts letters, digits and underscores in a test name, so "a
                             // later sibling's subtree" becomes "a_later_sibling_s_subtree".
                             for (const char* c = info.param.label; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                             return n;
                         });

// No Tick runs between Destroy and the raycast. Both the popup and its child, which lies on top at
// (0, 0) and was not destroyed by name, must already be passed over.
TEST(RaycastTest, ObjectDestroyedThisFrameIsNoLongerHit) {
    Engine engine;
    Box("under", nullptr, {0, 0}, {100, 100});
    GameObject* popup = Box("popup", nullptr, {0, 0}, {100, 100});
    Box("popupChild", popup, {0, 0}, {50, 50});
    GameObject::Destroy(popup);  // deferred: still in the tree until the frame ends
    EXPECT_EQ(NameOf(engine.eventSystem().Raycast({0, 0})), "under");
}

TEST(RaycastTest, ManyObjectsStayCorrect) {
    // A big list under a mask, most rows scrolled out: only the visible row under the point counts.
    Engine engine;
    GameObject* view = Box("view", nullptr, {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    GameObject* content = Box("content", view, {0, 0}, {400, 40000}, false);
    for (int i = 0; i < 1000; ++i) {
        // Row i has its centre at 19980 - 40 * i inside the content, so the rows fill the 40000
        // from the top down without gaps.
        GameObject* row = Box("row" + std::to_string(i), content, {0, 20000 - 20 - 40.0f * i}, {400, 40});
        // The label covers the middle of its row and lies above it. With raycastTarget off the hit
        // falls through to the row, whose name is expected below.
        Box("label", row, {0, 0}, {300, 30})->GetComponent<Image>()->raycastTarget = false;
    }
    // The content's centre moves to -19800, which puts row 0 at 19980 - 19800 = 180, covering 160
    // to 200. Row 9 is 360 lower, covering -200 to -160.
    content->rectTransform()->SetAnchoredPositionY(-20000 + 200);  // row 0 at the top of the view
    EXPECT_EQ(NameOf(engine.eventSystem().Raycast({0, 180})), "row0");
    EXPECT_EQ(NameOf(engine.eventSystem().Raycast({0, -190})), "row9");
    // y = 300 is above the view's edge at 200, and this scene has no backdrop.
    EXPECT_EQ(NameOf(engine.eventSystem().Raycast({0, 300})), "(none)");
}

// ---------------------------------------------------------------------------------------------------
// Routing

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // The log is borrowed and must outlive the component.
    explicit Recorder(Calls* log) : log_(log) {}
    void OnPointerDown(PointerEventData& e) override {
        Add("Down");
        // Runs after "Down" is logged, so a hook that destroys the object still leaves that entry
        // in the log.
        if (onDown) onDown(e);
    }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(PointerEventData& e) override {
        Add("BeginDrag");
        // Kept from the start of the drag, to tell whether the press was still held at that
        // moment.
        lastDragPress = e.pointerPress;
    }
    void OnDrag(PointerEventData& e) override {
        Add("Drag");
        lastDelta = e.delta;
        lastPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    std::function<void(PointerEventData&)> onDown;
    Vector2 lastDelta{}, lastPosition{};
    GameObject* lastDragPress = nullptr;

  private:
    // The object's name goes in front, so one log shows the order of calls across several objects.
    void Add(const char* what) { log_->push_back(gameObject()->name + "." + what); }
    Calls* log_;
};

// Only what the letter board needs: down, drag, up, and drags from the first pixel.
class BoardLike : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
  public:
    // Has no begin or end drag handler, so a gesture on it must work without either. Entries carry
    // no object name.
    explicit BoardLike(Calls* log) : log_(log) {}
    void OnInitializePotentialDrag(PointerEventData&) override { log_->push_back("Init"); }
    void OnPointerDown(PointerEventData&) override { log_->push_back("Down"); }
    void OnDrag(PointerEventData& e) override { log_->push_back("Drag"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back("Up"); }

  private:
    Calls* log_;
};

// Drives the engine through its input as a finger would. Down, Move and Up each run one frame, so
// every step is handled before the next is queued; a test that needs several events in one frame
// calls input() itself.
class RoutingTest : public ::testing::Test {
  protected:
    void Down(Vector2 p) {
        engine.input().PointerDown(p);
        engine.Tick(1 / 60.f);
    }
    void Move(Vector2 p) {
        engine.input().PointerMove(p);
        engine.Tick(1 / 60.f);
    }
    void Up(Vector2 p) {
        engine.input().PointerUp(p);
        engine.Tick(1 / 60.f);
    }
    // Empties the log, so each expectation covers just the steps since the last Take.
    Calls Take() {
        Calls c = calls;
        calls.clear();
        return c;
    }
    Recorder* Rec(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, bool image = true) {
        return Box(name, parent, pos, size, image)->AddComponent<Recorder>(&calls);
    }
    // The listener keeps the pointer to the counter, so the int must live as long as the button
    // can be clicked.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, int* clicks) {
        auto* b = Box(name, parent, pos, {200, 100})->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    Calls calls;  // outlives the engine
    // Members are destroyed in reverse order, so the engine and its Recorders go while the log
    // they point to still exists.
    Engine engine;
};

// The click belongs to the release: the press by itself changes the scale and leaves the count at
// 0.
TEST_F(RoutingTest, TapOnAButtonClicksOnceAndSquashesWhileHeld) {
    int clicks = 0;
    Button* b = MakeButton("ok", nullptr, {0, 0}, &clicks);
    Down({10, 10});
    EXPECT_TRUE(b->isPressed());
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().x, b->pressedScale);
    EXPECT_EQ(clicks, 0);
    Up({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->rectTransform()->localScale(), Vector2(1, 1));
}

// The button reaches (100, 50) at full size. On release it is still squashed and a raycast at (98,
// 48) would miss it, so the click cannot depend on that alone.
TEST_F(RoutingTest, TapNearTheEdgeOfASquashedButtonStillClicks) {
    int clicks = 0;
    MakeButton("ok", nullptr, {0, 0}, &clicks);
    Down({98, 48});  // inside the full rect, outside the pressed one
    Up({98, 48});
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, NoClickAfterMovingOffTheButton) {
    int clicks = 0;
    Button* b = MakeButton("ok", nullptr, {0, 0}, &clicks);
    Down({0, 0});
    Move({300, 0});
    EXPECT_FALSE(b->isPressed());  // the squash springs back when the finger leaves
    Up({300, 0});
    EXPECT_EQ(clicks, 0);
}

// Up goes to the object that was pressed, wherever the finger is by then. A click needs press and
// release on the same handler, so neither gets one. The raised threshold keeps the 400 units of
// travel from starting a drag on a.
TEST_F(RoutingTest, ReleaseOnAnotherClickHandlerClicksNeither) {
    Rec("a", nullptr, {-200, 0}, {100, 100});
    Rec("b", nullptr, {200, 0}, {100, 100});
    engine.eventSystem().dragThreshold = 10000;  // a slide, not a drag
    Down({-200, 0});
    Move({200, 0});
    Up({200, 0});
    EXPECT_EQ(Take(), (Calls{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.Up", "b.Exit"}));
}

TEST_F(RoutingTest, NonInteractableButtonNeitherClicksNorSquashes) {
    struct Case {
        const char* label;
        std::function<void(Button*, GameObject* panel)> disable;
    };
    const Case cases[] = {
        {"own flag", [](Button* b, GameObject*) { b->interactable = false; }},
        {"parent group",
         [](Button*, GameObject* p) { p->AddComponent<CanvasGroup>()->interactable = false; }},
        {"own group",
         [](Button* b, GameObject*) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* panel = Box("panel", nullptr, {0, 0}, {600, 600});
        int clicks = 0;
        Button* b = MakeButton("ok", panel, {0, 0}, &clicks);
        c.disable(b, panel);
        Down({0, 0});
        EXPECT_FALSE(b->isPressed());
        Up({0, 0});
        // A direct call has to respect the same flags as a tap.
        b->Click();
        EXPECT_EQ(clicks, 0);
        GameObject::Destroy(panel);
        // Destroy takes effect when the frame ends, so this Tick clears the panel before the next
        // case builds its own.
        engine.Tick(1 / 60.f);
    }
}

TEST_F(RoutingTest, ButtonInAScrollViewDoesNotClickAfterAScroll) {
    GameObject* view = Box("view", nullptr, {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    GameObject* content = Box("content", view, {0, 0}, {400, 1200}, false);
    content->rectTransform()->SetAnchoredRect({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->rectTransform();
    int clicks = 0;
    Button* b = MakeButton("row", content, {0, 0}, &clicks);
    // The row lies along the content's top edge and covers y 100 to 200 of the view, so a press at
    // y = 150 lands in its middle.
    b->rectTransform()->SetAnchoredRect({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100});

    Down({0, 150});
    EXPECT_TRUE(b->isPressed());
    Move({0, 155});  // under the threshold: still a tap
    EXPECT_TRUE(b->isPressed());
    EXPECT_FALSE(scroll->isDragging());
    Move({0, 180});
    Move({0, 230});
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FALSE(b->isPressed());  // the press was cancelled when the scroll took over
    // The finger rises 80 in all, 50 of that in the last move. More than 40 therefore holds
    // whether or not the travel before the scroll took over is made good.
    EXPECT_GT(content->rectTransform()->anchoredPosition().y, 40);
    Up({0, 230});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->isDragging());

    // A plain tap on the same row still clicks.
    scroll->StopMovement();
    // Position 1 is the top of the content, which brings the row back under y = 150. Movement is
    // stopped first so that leftover speed cannot carry it away.
    scroll->SetVerticalNormalizedPosition(1);
    Down({0, 150});
    Up({0, 150});
    EXPECT_EQ(clicks, 1);
}

// The tile is what the pointer hits but has no handler, so the events climb to the parent, which
// has no image of its own.
TEST_F(RoutingTest, DragBubblesToTheParentHandlerAfterTheThreshold) {
    Recorder* parent = Rec("parent", nullptr, {0, 0}, {400, 400}, false);
    Box("tile", parent->gameObject(), {0, 0}, {100, 100});
    Down({0, 0});
    Move({5, 0});
    EXPECT_EQ(Take(), (Calls{"parent.Enter", "parent.Down"}));
    Move({15, 0});
    EXPECT_EQ(Take(), (Calls{"parent.BeginDrag", "parent.Drag"}));
    // The delta counts from the previous pointer position, x = 5 to 15, and not from the press at
    // 0.
    EXPECT_EQ(parent->lastDelta, Vector2(10, 0));
    EXPECT_EQ(parent->lastPosition, Vector2(15, 0));
    EXPECT_EQ(parent->lastDragPress, parent->gameObject());  // the press is the drag: not cancelled
    Move({15, 0});                                           // no movement, no drag event
    Move({20, 3});
    Up({20, 3});
    // The press object itself dragged: up and end drag, but no click after a drag.
    EXPECT_EQ(Take(), (Calls{"parent.Drag", "parent.Up", "parent.EndDrag", "parent.Exit"}));
}

// Asking for the potential drag lifts the threshold, so a single unit of movement already gives a
// Drag. Up still arrives, because the dragged object is the pressed one.
TEST_F(RoutingTest, PotentialDragHandlerDragsFromTheFirstPixel) {
    GameObject* board = Box("board", nullptr, {0, 0}, {600, 600});
    board->AddComponent<BoardLike>(&calls);
    Down({0, 0});
    Move({1, 0});
    Move({2, 1});
    Up({2, 1});
    EXPECT_EQ(Take(), (Calls{"Down", "Init", "Drag", "Drag", "Up"}));
}

TEST_F(RoutingTest, CancelEndsTheGestureWithoutAClick) {
    Rec("a", nullptr, {0, 0}, {400, 400});
    Down({0, 0});
    Move({50, 0});
    engine.input().PointerCancel();
    engine.Tick(1 / 60.f);
    Calls c = Take();
    EXPECT_EQ(c, (Calls{"a.Enter", "a.Down", "a.BeginDrag", "a.Drag", "a.Up", "a.EndDrag", "a.Exit"}));
    EXPECT_FALSE(engine.eventSystem().pointerHeld());

    // A cancel without any movement. Here a normal release would have clicked, so the missing
    // Click comes from the cancel and not from a drag.
    Down({0, 0});
    engine.input().PointerCancel();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Take(), (Calls{"a.Enter", "a.Down", "a.Up", "a.Exit"}));
}

// p stays in the chain from a to b and must not see an exit and a new enter. Enter runs from the
// deepest object up to its parent.
TEST_F(RoutingTest, EnterAndExitFollowTheChangedPartOfTheChain) {
    Recorder* p = Rec("p", nullptr, {0, 0}, {600, 200});
    Rec("a", p->gameObject(), {-150, 0}, {100, 100});
    Rec("b", p->gameObject(), {150, 0}, {100, 100});
    Down({-150, 0});
    EXPECT_EQ(Take(), (Calls{"a.Enter", "p.Enter", "a.Down"}));
    engine.eventSystem().dragThreshold = 10000;  // keep this a press, not a drag, to watch hovering alone
    Move({150, 0});
    EXPECT_EQ(Take(), (Calls{"a.Exit", "b.Enter"}));
    // (0, 0) lies between a, which ends at x = -100, and b, which starts at 100, so p alone
    // remains under the pointer.
    Move({0, 0});
    EXPECT_EQ(Take(), (Calls{"b.Exit"}));
    Move({0, 500});
    EXPECT_EQ(Take(), (Calls{"p.Exit"}));
    Up({0, 500});
    // The press still belongs to a. There is no further Exit, as nothing was under the pointer any
    // more.
    EXPECT_EQ(Take(), (Calls{"a.Up"}));
}

TEST_F(RoutingTest, HandlerDestroyedMidGestureIsNotCalled) {
    Recorder* r = Rec("r", nullptr, {0, 0}, {400, 400});
    Down({0, 0});
    Move({50, 0});
    GameObject::Destroy(r->gameObject());
    engine.Tick(1 / 60.f);  // gone at the end of this frame
    // Drops what was logged up to the destruction; from here on a single entry would be a call to
    // a dead object.
    Take();
    Move({60, 0});
    Up({60, 0});
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine.eventSystem().pointerDrag(), nullptr);
}

// The object still exists, so this is about the active state alone: not even the Up that would
// close the press is delivered.
TEST_F(RoutingTest, HandlerDeactivatedMidGestureIsNotCalled) {
    Recorder* r = Rec("r", nullptr, {0, 0}, {400, 400});
    Down({0, 0});
    Take();
    r->gameObject()->SetActive(false);
    Move({60, 0});
    Up({60, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutingTest, HandlerThatDestroysItsObjectOnDownGetsNothingMoreInTheSameFrame) {
    Recorder* r = Rec("r", nullptr, {0, 0}, {400, 400});
    r->onDown = [r](PointerEventData&) { GameObject::Destroy(r->gameObject()); };
    // All three events arrive before one frame, as a fast tap does.
    engine.input().PointerDown({0, 0});
    // When the move and the release are handled, the object is still in the tree and merely marked
    // for destruction. It has to be skipped for the drag, the up and the exit alike.
    engine.input().PointerMove({50, 0});
    engine.input().PointerUp({50, 0});
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Take(), (Calls{"r.Enter", "r.Down"}));
}

// The first gesture ends like a cancel, with Up and Exit but no Click, and before b sees its
// Enter.
TEST_F(RoutingTest, DownWithoutUpClosesTheOldGestureFirst) {
    Rec("a", nullptr, {-200, 0}, {100, 100});
    Rec("b", nullptr, {200, 0}, {100, 100});
    Down({-200, 0});
    Down({200, 0});
    Up({200, 0});
    EXPECT_EQ(Take(), (Calls{"a.Enter", "a.Down", "a.Up", "a.Exit", "b.Enter", "b.Down", "b.Up", "b.Click",
                             "b.Exit"}));
}

}  // namespace
