// Widgets: image fill, rect masks, buttons and scroll views driven through real pointer input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

using namespace engine;

namespace {

// Builds small widget trees and works them as a player would, then checks positions, scales, clip
// rects and events. Box() makes an object centred on its parent; the fixture's Down, Move and Up
// each hand a pointer event to the input and run one frame, so a check that follows sees the
// result. ScrollTest adds a ready-made list on top of that and DragBy(), which plays a whole drag.
// Positions are in canvas units with y pointing up and the origin in the middle.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, bool image = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    if (image) o->AddComponent<Image>();
    return o;
}

class WidgetTest : public ::testing::Test {
  protected:
    void Frame() { engine.Tick(1 / 60.f); }
    void Down(Vector2 p) {
        engine.input().PointerDown(p);
        Frame();
    }
    void Move(Vector2 p) {
        engine.input().PointerMove(p);
        Frame();
    }
    void Up(Vector2 p) {
        engine.input().PointerUp(p);
        Frame();
    }
    Engine engine;
};

// ---------------------------------------------------------------------------------------------------
// Image, RectMask2D

TEST_F(WidgetTest, FillAmountIsClamped) {
    LogCapture log;
    auto* image = Box("bar", nullptr, {0, 0}, {100, 10})->GetComponent<Image>();
    // Values outside 0 to 1 are clamped silently. NaN compares false with both limits, so it needs
    // a case of its own: it becomes 0 and logs the one warning expected below.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the NaN
}

TEST_F(WidgetTest, ClipRectIsTheIntersectionOfEnabledMasksAbove) {
    GameObject* outer = Box("outer", nullptr, {0, 0}, {400, 400}, false);
    GameObject* inner = Box("inner", outer, {100, 0}, {400, 100}, false);
    GameObject* leaf = Box("leaf", inner, {0, 0}, {50, 50});
    EXPECT_FALSE(RectMask2D::ClipRectFor(leaf).has_value());

    outer->AddComponent<RectMask2D>();
    EXPECT_EQ(RectMask2D::ClipRectFor(leaf), (Rect{-200, -200, 400, 400}));
    EXPECT_EQ(RectMask2D::ClipRectFor(outer), (Rect{-200, -200, 400, 400}));  // its own object counts

    auto* innerMask = inner->AddComponent<RectMask2D>();
    // The outer mask spans x from -200 to 200, the inner one x from -100 to 300 and y from -50 to
    // 50. They share x from -100 to 200, hence a width of 300 and a height of 100.
    EXPECT_EQ(RectMask2D::ClipRectFor(leaf), (Rect{-100, -50, 300, 100}));

    // Rotated masks clip to their axis-aligned canvas bounds.
    inner->rectTransform()->SetLocalRotation(90);
    // With an empty Rect as fallback, a missing clip rect fails the checks below instead of
    // reading an empty optional.
    Rect r = RectMask2D::ClipRectFor(leaf).value_or(Rect{});
    // Turned by 90 degrees, the 400 by 100 mask centred on x = 100 becomes 100 wide and 400 high,
    // so it spans x from 50 to 150, all of it within the outer mask.
    EXPECT_NEAR(r.x, 50, 1e-3);
    EXPECT_NEAR(r.y, -200, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 400, 1e-3);

    innerMask->SetEnabled(false);
    EXPECT_EQ(RectMask2D::ClipRectFor(leaf), (Rect{-200, -200, 400, 400}));
}

// ---------------------------------------------------------------------------------------------------
// Button

TEST_F(WidgetTest, ScriptedClickRespectsInteractableAndActive) {
    GameObject* o = Box("ok", nullptr, {0, 0}, {200, 100});
    auto* b = o->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->Click();
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    b->Click();
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    o->SetActive(false);
    b->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PressedButtonSpringsBackWhenDisabledAndKeepsItsOwnScale) {
    GameObject* o = Box("ok", nullptr, {0, 0}, {200, 100});
    o->rectTransform()->SetLocalScale(2);
    auto* b = o->AddComponent<Button>();
    b->pressedScale = 0.9f;
    // pressedScale multiplies the button's own scale instead of replacing it: 2 * 0.9 = 1.8.
    Down({0, 0});
    EXPECT_FLOAT_EQ(o->rectTransform()->localScale().x, 1.8f);
    o->SetActive(false);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(o->rectTransform()->localScale(), Vector2(2, 2));
    // The release arrives after the press has already been undone, and must not change the scale a
    // second time.
    Up({0, 0});
    EXPECT_EQ(o->rectTransform()->localScale(), Vector2(2, 2));
}

// ---------------------------------------------------------------------------------------------------
// ScrollRect

// A 400 x 400 view in the middle of the canvas with a 400 x 1200 list in it, anchored at the top.
class ScrollTest : public WidgetTest {
  protected:
    // Anchor and pivot both sit at the top edge, so an anchored y of 0 shows the top of the list
    // and a larger y scrolls down. The lowest position is 1200 - 400 = 800, the edge that later
    // tests expect. The closing frame lets the view settle before a test sends input.
    ScrollTest() {
        view = Box("view", nullptr, {0, 0}, {400, 400});
        view->AddComponent<RectMask2D>();
        content = Box("content", view, {0, 0}, {400, 1200}, false)->rectTransform();
        content->SetAnchoredRect({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        Frame();
    }
    float Y() const { return content->anchoredPosition().y; }
    // Presses, crosses the drag threshold (the content does not jump by it), then moves by `by`.
    void DragBy(Vector2 by, bool release = true) {
        Vector2 start{0, 0};
        // The first 20 units only start the drag, and content motion is counted from there. For a
        // `by` of {0, 100} the pointer goes from 0 to 20 to 120, and the content moves by 100.
        Vector2 past = by.Normalized() * 20;
        Down(start);
        Move(past);
        Move(past + by);
        if (release) Up(past + by);
    }
    GameObject* view;
    RectTransform* content;
    ScrollRect* scroll;
};

TEST_F(ScrollTest, DragMovesContentAlongTheEnabledAxisOnly) {
    DragBy({30, 100}, false);
    EXPECT_NEAR(Y(), 100, 1e-3);
    EXPECT_EQ(content->anchoredPosition().x, 0);
    EXPECT_TRUE(scroll->isDragging());
    Up({0, 0});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, HorizontalListFollowsSidewaysDrags) {
    content->SetAnchoredRect({0, 0.5f}, {0, 0.5f}, {0, 0}, {1200, 400});
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;
    DragBy({-100, 40});
    EXPECT_NEAR(content->anchoredPosition().x, -100, 1e-3);
    EXPECT_EQ(content->anchoredPosition().y, 0);
    // The list is 1200 wide in a view of 400, which leaves 800 to scroll; moving 100 to the left
    // is 0.125 of that.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 100.0f / 800, 1e-4);
}

TEST_F(ScrollTest, ClampedEdgesStopTheContent) {
    scroll->movementType = MovementType::Clamped;
    DragBy({0, -300});
    EXPECT_NEAR(Y(), 0, 1e-3);
    // Clears any speed left from the first release, so the second drag starts from rest.
    scroll->StopMovement();
    DragBy({0, 2000}, false);
    EXPECT_NEAR(Y(), 800, 1e-3);
    Up({0, 2020});
    engine.Advance(0.5f);  // a fling into the edge stays at the edge
    EXPECT_NEAR(Y(), 800, 1e-3);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollTest, ElasticEdgeGivesWayThenPullsBackOverFrames) {
    scroll->inertia = false;
    DragBy({0, -200}, false);
    float pulled = Y();
    EXPECT_LT(pulled, -40);   // follows the finger past the edge...
    EXPECT_GT(pulled, -200);  // ...but less than the finger moved
    Up({0, -220});
    float previous = pulled;
    // Ten frames are checked one by one, so a jump straight to the edge or a swing past it fails
    // even though the final position would be right.
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_GT(Y(), previous);  // creeping back each frame, never overshooting the edge
        EXPECT_LE(Y(), 0);
        previous = Y();
    }
    EXPECT_LT(Y(), -0.5f);  // still on its way after 10 frames
    engine.Advance(2);
    EXPECT_NEAR(Y(), 0, 0.01);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollTest, ElasticBottomEdgeToo) {
    scroll->inertia = false;
    DragBy({0, 1000});
    EXPECT_GT(Y(), 800);
    engine.Advance(2);
    EXPECT_NEAR(Y(), 800, 0.01);
}

TEST_F(ScrollTest, InertiaCarriesAFlingAndDecaysByTheRatePerSecond) {
    // Long enough that the fling does not reach an edge, which would stop it before its decay can
    // be measured.
    content->SetSizeDelta({400, 20000});
    Down({0, -150});
    for (int i = 1; i <= 8; ++i) Move({0, -150 + 20.0f * i});
    Up({0, 10});
    float v0 = scroll->velocity().y;
    // 20 units a frame at 60 frames a second is 1200 units per second; the low bound leaves room
    // for smoothing.
    EXPECT_GT(v0, 500);  // about 20 units a frame
    float y0 = Y();
    Frame();
    EXPECT_GT(Y(), y0);  // keeps going after the finger lifts
    engine.Advance(1 - 1 / 60.f);
    // One second has passed since the release, the single frame included, so the speed must have
    // been multiplied by decelerationRate once, within 2 percent of v0.
    EXPECT_NEAR(scroll->velocity().y, v0 * scroll->decelerationRate, v0 * 0.02f);
    engine.Advance(5);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    float rest = Y();
    Frame();
    EXPECT_EQ(Y(), rest);

    // A finger on the list stops a fling at once.
    scroll->SetVelocity({0, 1000});
    Down({0, 0});
    EXPECT_EQ(scroll->velocity(), Vector2{});
    Up({0, 0});
}

TEST_F(ScrollTest, NoInertiaStopsOnRelease) {
    content->SetSizeDelta({400, 20000});
    scroll->inertia = false;
    Down({0, -150});
    for (int i = 1; i <= 8; ++i) Move({0, -150 + 20.0f * i});
    Up({0, 10});
    float y = Y();
    engine.Advance(0.5f);
    EXPECT_EQ(Y(), y);
}

TEST_F(ScrollTest, DisabledScrollViewIgnoresDrags) {
    scroll->SetEnabled(false);
    DragBy({0, 100});
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
    // Shorter than the view, so there is no room to scroll. A drag still pulls the content off the
    // top elastically, and it springs back.
    content->SetSizeDelta({400, 100});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->inertia = false;
    DragBy({0, 150});
    EXPECT_GT(Y(), 0);
    engine.Advance(2);
    EXPECT_NEAR(Y(), 0, 0.01);
}

// The normalized value is 1 at the top of the list and 0 at the bottom. With 800 units of room and
// the view's top at 200, the content's top edge lies at 200 + (1 - value) * 800, whatever the
// pivot.
struct NormalizedCase {
    Vector2 pivot;
    float value;
    float expectedTopEdge;  // canvas y of the content's top edge
};

class NormalizedPositionTest : public ::testing::TestWithParam<NormalizedCase> {};

TEST_P(NormalizedPositionTest, RoundTripsAndPlacesTheContent) {
    Engine engine;
    GameObject* view = Box("view", nullptr, {0, 0}, {400, 400});
    RectTransform* content = Box("content", view, {0, 0}, {400, 1200}, false)->rectTransform();
    content->SetAnchoredRect({0.5f, 1}, GetParam().pivot, {0, 0}, {400, 1200});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->SetVerticalNormalizedPosition(GetParam().value);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().value, 1e-4);
    // For a value of 0.25 this is 200 + 0.75 * 800 = 800. No frame has run, so the setter has to
    // place the content itself.
    EXPECT_NEAR(content->CanvasBounds().yMax(), GetParam().expectedTopEdge, 1e-2);
    scroll->SetNormalizedPosition({0.3f, GetParam().value});  // no horizontal room: x stays put
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().value, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Pivots, NormalizedPositionTest,
    ::testing::Values(NormalizedCase{{0.5f, 1}, 1, 200}, NormalizedCase{{0.5f, 1}, 0, 1000},
                      NormalizedCase{{0.5f, 1}, 0.25f, 800}, NormalizedCase{{0.5f, 0.5f}, 1, 200},
                      NormalizedCase{{0.5f, 0.5f}, 0.75f, 400}, NormalizedCase{{0.5f, 0}, 0, 1000},
                      NormalizedCase{{0.5f, 0}, 0.5f, 600}));

TEST_F(ScrollTest, ValueChangedFiresOncePerFrameWhenTheContentMoves) {
    std::vector<Vector2> values;
    scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    engine.Advance(0.1f);
    EXPECT_TRUE(values.empty());
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(values.empty());  // reported in the frame's late update
    Frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4);
    // The content rests in this frame, so the listener must not be called again.
    Frame();
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(ScrollTest, ViewportRectIsExpressedInTheContentParentSpace) {
    EXPECT_EQ(scroll->ViewportRectInContentSpace(), (Rect{-200, -200, 400, 400}));
    // Content under a holder that sits 100 units higher (and is twice as large) than the view.
    GameObject* holder = Box("holder", view, {0, 100}, {400, 400}, false);
    holder->rectTransform()->SetLocalScale(2);
    // The same view is now measured in the holder's space: subtract its offset, then divide by its
    // scale. For y, (-200 - 100) / 2 = -150 and (200 - 100) / 2 = 50, which gives a height of 200.
    content->gameObject()->SetParent(holder);
    Rect r = scroll->ViewportRectInContentSpace();
    EXPECT_NEAR(r.x, -100, 1e-3);
    EXPECT_NEAR(r.y, -150, 1e-3);
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
}

TEST_F(ScrollTest, ContentUnderAScaledHolderStillFollowsTheFinger) {
    GameObject* holder = Box("holder", view, {0, 0}, {400, 400}, false);
    holder->rectTransform()->SetLocalScale(2);
    content->gameObject()->SetParent(holder);
    // Puts the content's top at the holder's top, canvas y 400, which is 200 above the view's top.
    // The drag below thus starts away from both edges and meets no elastic pull.
    content->SetAnchoredPosition({0, 0});
    scroll->inertia = false;
    float top = content->CanvasBounds().yMax();
    // Under a scale of 2, the content's own position has to change by 50 for it to move 100 on the
    // canvas.
    DragBy({0, 100});
    EXPECT_NEAR(content->CanvasBounds().yMax() - top, 100, 1e-2);  // canvas motion matches the finger
}

TEST_F(ScrollTest, MissingContentIsReportedNotFatal) {
    LogCapture log;
    // The drag still reaches the scroll view, which must log the problem and report a zero
    // position instead of using the null pointer.
    scroll->content = nullptr;
    DragBy({0, 100});
    EXPECT_TRUE(log.ContainsSubstring("has no content"));
    EXPECT_EQ(scroll->normalizedPosition(), Vector2{});
}

}  // namespace
