// Window points to canvas units for phone and tablet shapes at several pixel densities, and SDL input
// events turned into the engine's one pointer.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Engine.h"
#include "platform/InputTranslator.h"

using namespace engine;
using platform::InputTranslator;
using platform::ScreenMapping;

namespace {

// Two sets of checks share one path: a window position goes through ScreenMapping to pixels, and
// the engine turns those into canvas units with the origin at the centre and y pointing up. The
// parameterised set tests that arithmetic alone on several screens. The fixture set feeds
// hand-built SDL events to InputTranslator and reads back what it queued in the engine's input.
// The engine must be given the mapping's pixel size before any conversion, or the two halves of
// the path disagree about the screen.
struct ScreenCase {
    const char* name;
    int windowW, windowH;  // points
    float density;         // pixels per point
    float canvasWidth;     // expected: the canvas is 1920 high, its width follows the aspect
};

class WindowToCanvas : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowToCanvas, CornersAndCentreMapToTheCanvas) {
    const ScreenCase& c = GetParam();
    Engine engine;
    // The casts drop part pixels: 601 x 999 points at 1.25 become 751 x 1248, not 751.25 x
    // 1248.75. That canvas is about 1155.4 wide where the table expects 1155.1, which is why the
    // width checks allow a whole unit.
    ScreenMapping map{c.windowW, c.windowH, static_cast<int>(c.windowW * c.density),
                      static_cast<int>(c.windowH * c.density)};
    engine.SetScreenSize(map.pixelWidth, map.pixelHeight);
    EXPECT_NEAR(engine.scene().canvasSize().y, 1920, 0.01f);
    EXPECT_NEAR(engine.scene().canvasSize().x, c.canvasWidth, 1.0f);

    auto toCanvas = [&](float x, float y) { return engine.ScreenToCanvas(map.WindowToPixel({x, y})); };
    Vector2 centre = toCanvas(c.windowW / 2.0f, c.windowH / 2.0f);
    EXPECT_NEAR(centre.x, 0, 0.5f);
    EXPECT_NEAR(centre.y, 0, 0.5f);
    Vector2 topLeft = toCanvas(0, 0);
    EXPECT_NEAR(topLeft.x, -c.canvasWidth / 2, 1.0f);
    // Window y grows downwards and canvas y upwards, so window y 0 is half of 1920 above the
    // centre.
    EXPECT_NEAR(topLeft.y, 960, 0.5f);
    Vector2 bottomRight = toCanvas(static_cast<float>(c.windowW), static_cast<float>(c.windowH));
    EXPECT_NEAR(bottomRight.x, c.canvasWidth / 2, 1.0f);
    EXPECT_NEAR(bottomRight.y, -960, 0.5f);
    // A quarter of the way down is 480 canvas units above the centre, whatever the density.
    EXPECT_NEAR(toCanvas(c.windowW / 2.0f, c.windowH / 4.0f).y, 480, 0.5f);
    // And back: canvas to pixels lands on the same pixel.
    Vector2 px = engine.CanvasToScreen({100, -200});
    Vector2 again = engine.ScreenToCanvas(px);
    EXPECT_NEAR(again.x, 100, 1e-3f);
    EXPECT_NEAR(again.y, -200, 1e-3f);
    // Touch positions are fractions of the window.
    Vector2 touch = engine.ScreenToCanvas(map.NormalizedToPixel({0.5f, 0.75f}));
    // Three quarters of the way down is 960 - 0.75 * 1920 = -480.
    EXPECT_NEAR(touch.y, -480, 0.5f);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores: 19.5 is written 19_5.
INSTANTIATE_TEST_SUITE_P(Screens, WindowToCanvas,
                         ::testing::Values(ScreenCase{"phone_16x9_1x", 540, 960, 1.0f, 1080},
                                           ScreenCase{"phone_16x9_2x", 540, 960, 2.0f, 1080},
                                           ScreenCase{"phone_19_5x9_3x", 390, 844, 3.0f, 1920 * 390.0f / 844},
                                           ScreenCase{"phone_20x9_2_5x", 432, 960, 2.5f, 864},
                                           ScreenCase{"tablet_4x3_2x", 768, 1024, 2.0f, 1440},
                                           ScreenCase{"desktop_odd_1_25x", 601, 999, 1.25f,
                                                      1920 * 601.0f / 999}),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions are in window points. The device id in which tells a real mouse (the default here)
// from one SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Positions run from 0 to 1. Calls that leave out id mean the same finger, so a down, motion and
// up built with the defaults form one gesture.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputTest : public ::testing::Test {
  protected:
    InputTest() { engine.SetScreenSize(1080, 1920); }
    // Taking empties the queue, so a later Take in the same test shows just what was sent in
    // between.
    std::vector<PointerInput> Take() { return engine.input().TakeQueue(); }
    Engine engine;
    ScreenMapping map{540, 960, 1080, 1920};  // a 2x screen
    InputTranslator input;
};

TEST_F(InputTest, MouseDrivesThePointerInCanvasUnits) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), engine, map);
    // Point (540, 0) is pixel (1080, 0), the top right corner, and so canvas (540, 960).
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 540;
    move.motion.y = 0;
    input.Handle(move, engine, map);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 540, 0), engine, map);
    auto q = Take();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].type, PointerEventType::Down);
    EXPECT_NEAR(q[0].position.x, 0, 0.01f);
    EXPECT_NEAR(q[0].position.y, 0, 0.01f);
    EXPECT_EQ(q[1].type, PointerEventType::Move);
    EXPECT_NEAR(q[1].position.x, 540, 0.01f);
    EXPECT_NEAR(q[1].position.y, 960, 0.01f);
    EXPECT_EQ(q[2].type, PointerEventType::Up);
    // Moves without a press are not a drag.
    input.Handle(move, engine, map);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, ATouchCountsOnceNotAlsoAsTheMouseSdlMakesOfIt) {
    input.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.5f), engine, map);
    // The same spot as the finger: 135 of 540 points is 0.25. Without the device id check this
    // would queue a second Down.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID), engine, map);  // synthesised
    input.Handle(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), engine, map);  // second finger
    input.Handle(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8), engine, map);
    input.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.5f), engine, map);
    input.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f), engine, map);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID), engine, map);
    // Touches SDL synthesises from the mouse are ignored the same way.
    input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 9, SDL_MOUSE_TOUCHID), engine, map);
    auto q = Take();
    // Of the eight events sent, the down, motion and up of finger 7 are the three that count.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].type, PointerEventType::Down);
    EXPECT_NEAR(q[0].position.x, -270, 0.01f);
    EXPECT_EQ(q[1].type, PointerEventType::Move);
    EXPECT_NEAR(q[1].position.x, 0, 0.01f);
    EXPECT_EQ(q[2].type, PointerEventType::Up);
    // The last event was a finger down with SDL's mouse touch id, so this also shows that it
    // pressed nothing.
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(InputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        EXPECT_TRUE(input.Handle(e, engine, map));
        engine.Tick(1.0f / 60.0f);
        EXPECT_TRUE(engine.input().GetBackKeyDown());
        // The key reads as down for a single frame. This second tick clears it, so the next key in
        // the loop starts from a released state.
        engine.Tick(1.0f / 60.0f);
        EXPECT_FALSE(engine.input().GetBackKeyDown());
    }
    // A held key sends repeats. Handle reports them as not handled, so holding Escape counts as
    // one press.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    repeat.key.repeat = 1;
    EXPECT_FALSE(input.Handle(repeat, engine, map));
}

TEST_F(InputTest, CancelLiftsAHeldPointer) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), engine, map);
    input.Cancel(engine);
    auto q = Take();
    ASSERT_EQ(q.size(), 2u);
    // The held press ends in Cancel rather than Up, so the two endings can be told apart.
    EXPECT_EQ(q[1].type, PointerEventType::Cancel);
    input.Cancel(engine);  // nothing held: nothing sent
    EXPECT_TRUE(Take().empty());
}

}  // namespace
