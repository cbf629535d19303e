// Screen-size notices, aspect classes, the safe-area rect and timed removal.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/DestroyByTime.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/LayoutSupportDisplay.h"
#include "ui/RatioResolution.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Runs components that react to the screen or to passing time against an engine whose screen size
// the tests choose. A size falls into an aspect class, and the safe-area rect and the layout
// display pick their numbers by that class. DeviceScreenChanged notices a changed size on a tick
// and raises the events through which a layout is applied again. DestroyByTime is covered as well,
// by stepping time to just before and just after its limit. The usual order is to set the screen,
// create and fill in the component, tick, then read its fields or the layout it changed.
constexpr float kFrame = 1 / 60.f;

// Gives each test a fresh engine, with a screen of 1080 by 1920 until the test sets another. The
// safe-area and layout fixtures build on it.
class ScreenLayoutTest : public ::testing::Test {
  protected:
    engine::Engine engine;
};

// ---- DeviceScreenChanged ----

TEST_F(ScreenLayoutTest, ResizeRaisesOneStartThenUpdatesForThreeSeconds) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<DeviceScreenChanged>();
    EXPECT_EQ(DeviceScreenChanged::instance, watcher);
    // The watcher notes the size it is created with, and later sizes are compared with that. This
    // is why the quiet second below raises nothing.
    EXPECT_EQ(watcher->currentWidth, 1080);
    EXPECT_EQ(watcher->currentHeight, 1920);
    int starts = 0, updates = 0;
    watcher->OnScreenChangedStart += [&] { ++starts; };
    watcher->OnScreenChangedUpdate += [&] { ++updates; };

    engine.Advance(1.0f);  // nothing changes, nothing is raised
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(updates, 0);

    engine.SetScreenSize(1920, 1080);
    engine.Tick(kFrame);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 1);  // the change frame itself already settles
    EXPECT_EQ(watcher->currentWidth, 1920);
    EXPECT_EQ(watcher->currentHeight, 1080);

    engine.Advance(2.9f);
    EXPECT_EQ(starts, 1);
    // 2.9 seconds at 60 frames a second are 174 frames, added to the one update of the change
    // frame.
    EXPECT_EQ(updates, 1 + 174);  // one per frame
    engine.Advance(0.5f);
    int settled = updates;
    // Three seconds are 180 frames. The range leaves room for the change frame and for rounding in
    // the summed frame times.
    EXPECT_GE(settled, 180);
    EXPECT_LE(settled, 182);
    engine.Advance(2.0f);
    EXPECT_EQ(updates, settled);  // none after the settling time
    EXPECT_EQ(starts, 1);
}

TEST_F(ScreenLayoutTest, ResizeDuringSettlingRestartsTheSettlingTime) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<DeviceScreenChanged>();
    watcher->durationUpdate = 1;
    int starts = 0, updates = 0;
    watcher->OnScreenChangedStart += [&] { ++starts; };
    watcher->OnScreenChangedUpdate += [&] { ++updates; };
    engine.SetScreenSize(1920, 1080);
    engine.Advance(0.5f);
    engine.SetScreenSize(1080, 1920);
    // Now 1.4 seconds after the first change, whose one-second settling would be over, but only
    // 0.9 seconds after the second.
    engine.Advance(0.9f);
    EXPECT_EQ(starts, 2);
    int atEnd = updates;
    // Passes the end of the second settling time after about 0.1 seconds, so updates still come at
    // first and then stop.
    engine.Advance(0.2f);
    EXPECT_GT(updates, atEnd);  // still settling from the second change
    atEnd = updates;
    engine.Advance(0.5f);
    // Leaves room for one last frame, since the summed frame times may fall just short of the
    // limit.
    EXPECT_LE(updates - atEnd, 1);
}

TEST_F(ScreenLayoutTest, DestroyedWatcherClearsTheInstance) {
    GameObject* o = GameObject::Create("watcher");
    o->AddComponent<DeviceScreenChanged>();
    GameObject::Destroy(o);
    engine.Tick(kFrame);
    // The instance is a static pointer, so it would outlive the object and dangle if the watcher
    // did not clear it.
    EXPECT_EQ(DeviceScreenChanged::instance, nullptr);
}

// ---- RatioResolution ----

struct RatioCase {
    int width, height;
    AspectClass expected;
};

TEST_F(ScreenLayoutTest, AspectClassesOfTheScreen) {
    // The sizes lie close to the class borders: 1.5 still counts as Tablet and 1.6 as Normal,
    // while exactly 2.0 has a class of its own and 2.1 is already above it.
    const RatioCase cases[] = {
        {1080, 2160, AspectClass::Equal2},  // exactly 2.0
        {2160, 1080, AspectClass::Equal2},  // landscape reads the same
        {1080, 2268, AspectClass::Large2},  // 2.1
        {1200, 1920, AspectClass::Normal},  // 1.6
        {1280, 1920, AspectClass::Tablet},  // 1.5
        {1536, 2048, AspectClass::Tablet},  // 1.33
    };
    for (const RatioCase& c : cases) {
        engine.SetScreenSize(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(RatioResolution::GetAspectClass(), c.expected);
    }
    engine.SetScreenSize(1080, 2268);
    // 2268 / 1080, the long side over the short one.
    EXPECT_FLOAT_EQ(RatioResolution::GetResolution(), 2.1f);
}

TEST_F(ScreenLayoutTest, EmptyScreenIsALoggedError) {
    engine::LogCapture log;
    engine.SetScreenSize(0, 1920);
    // A side of 0 gives no usable ratio, so the result is 0 along with one logged error.
    EXPECT_EQ(RatioResolution::GetResolution(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// ---- AdjustRectTransformForSafeArea ----

class SafeAreaTest : public ScreenLayoutTest {
  protected:
    // Returns an area filled with numbers that differ between the aspect classes, so a value taken
    // from the wrong class shows up in the result. The object is stretched to its parent, which
    // means its offsets start at zero. Nothing has been calculated yet: the caller sets the
    // screen, adjusts fields if needed, then ticks or calls Calculate.
    AdjustRectTransformForSafeArea* MakeArea() {
        GameObject* o = GameObject::Create("play_area");
        o->rectTransform()->StretchToParent();
        auto* a = o->AddComponent<AdjustRectTransformForSafeArea>();
        a->adjustForBannerAd = true;
        a->bannerHeightMobile = 120;
        a->bannerHeightLarge2 = 150;
        a->bannerHeightTable = 90;
        // The safe lengths are divided by this before they become edge offsets, for example 170 /
        // 2 = 85. It must not be 0 for the rect to be adjusted.
        a->ratio = 2;
        a->ratioTablet = 1.5f;
        // Base offsets, to which the extras of the class are added: at the right edge Large2 gives
        // -10 - 5 = -15, and at the left edge Tablet gives 10 + 40 = 50.
        a->originOffSetMax = {-10, -20};
        a->originOffSetMin = {10, 30};
        a->addWidthScreenNormal = 4;
        a->addHeightScreenNormal = 2;
        a->addWidthScreenRatioLarge2 = 10;
        a->addHeightcreenRatioLarge2 = 6;
        a->addWidthScreenRatioEqual2 = 7;
        a->addHeightcreenRatioEqual2 = 3;
        a->addWidthScreenRatioTablet = 1;
        a->addHeightcreenRatioTablet = 1;
        a->addOffSetMaxLarge2 = {-5, 0};
        a->addOffSetMinLarge2 = {5, 0};
        a->addOffSetMinTablet = {40, 0};
        return a;
    }
};

TEST_F(SafeAreaTest, PortraitPhoneWithCutoutAndBanner) {
    engine::ScreenInfo s;
    s.width = 1080;
    s.height = 2340;  // 2.17: the Large2 class
    s.safeArea = {0, 0, 1080, 2260};
    s.cutouts = {{400, 2260, 280, 80}};
    engine.SetScreen(s);
    engine::LogCapture log;
    AdjustRectTransformForSafeArea* a = MakeArea();
    engine.Tick(kFrame);

    // Unsafe length 80, Large2 extras 10 / 6, the cut-out adds its smaller side 80.
    EXPECT_FLOAT_EQ(a->widthScreenSafe, 170);
    // 80 + 6 + 80; the width is made up the same way with its own extra, 80 + 10 + 80.
    EXPECT_FLOAT_EQ(a->heightScreenSafe, 166);
    EXPECT_FLOAT_EQ(a->bannerHeight, 150);
    engine::RectTransform* rt = a->rectTransform();
    // In portrait the computed lengths replace the base offsets at the top and bottom, so neither
    // -20 nor 30 enters here. Left and right keep base plus extra.
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -85);       // top: -170 / 2
    EXPECT_FLOAT_EQ(rt->offsetMin().y, 83 + 150);  // bottom: 166 / 2 + banner
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -15);       // base + Large2 extra
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 15);

    std::vector<engine::LogLine> lines = log.Lines();
    // Exactly three lines, so the calculation ran once in this tick. The texts are compared to the
    // letter, including the blanks at the end of the last one.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Width : 1080 - Height: 2340");
    EXPECT_EQ(lines[1].text, "Safe Area Width : 1080 - Height: 2260");
    EXPECT_EQ(lines[2].text, "Width Screen Safe : 170,Height Screen Safe : 166   ");
}

TEST_F(SafeAreaTest, AspectClassesPickTheirBannerAndExtras) {
    struct Case {
        int width, height;
        float banner, widthSafe, heightSafe, offsetMinX;
    };
    // These screens have no cut-out or unsafe strip, so only the extras remain in the safe
    // lengths. The Normal class scales them by its ratio of 1.6: 4 becomes 6.4 and 2 becomes 3.2.
    const Case cases[] = {
        {1080, 2160, 150, 7, 3, 10},                // Equal2: base offsets + none
        {1200, 1920, 120, 1.6f * 4, 1.6f * 2, 10},  // Normal: r times the extras, base offsets
        {1280, 1920, 90, 1, 1, 50},                 // Tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.SetScreenSize(c.width, c.height);
        AdjustRectTransformForSafeArea* a = MakeArea();
        // Called directly, so the fields can be read without waiting for a frame.
        a->Calculate();
        EXPECT_FLOAT_EQ(a->bannerHeight, c.banner);
        EXPECT_FLOAT_EQ(a->widthScreenSafe, c.widthSafe);
        EXPECT_FLOAT_EQ(a->heightScreenSafe, c.heightSafe);
        EXPECT_FLOAT_EQ(a->offSetMin.x, c.offsetMinX);
    }
}

TEST_F(SafeAreaTest, NoBannerWithoutAdsAndLandscapeMovesTheSideEdges) {
    engine::ScreenInfo s;
    s.width = 2340;
    s.height = 1080;
    // The unsafe length is now along the width, 2340 - 2260 = 80. No cut-out is listed, so only
    // the Large2 extras of 10 and 6 are added.
    s.safeArea = {80, 0, 2260, 1080};
    engine.SetScreen(s);
    AdjustRectTransformForSafeArea* a = MakeArea();
    // Turned off before the first tick, so the banner height is 0 although this class has 150 set.
    a->adjustForBannerAd = false;
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(a->bannerHeight, 0);
    engine::RectTransform* rt = a->rectTransform();
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -90 / 2.f);  // right: -(80 + 10) / 2
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 86 / 2.f);   // left: (80 + 6) / 2
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -20);        // computed top
    EXPECT_FLOAT_EQ(rt->offsetMin().y, 30);         // computed bottom, no banner
}

TEST_F(SafeAreaTest, ZeroRatioLeavesTheRectAlone) {
    AdjustRectTransformForSafeArea* a = MakeArea();
    a->ratio = 0;
    engine.Tick(kFrame);
    // Both offsets keep the zeros of the stretched rect; not even the base offsets are applied.
    EXPECT_EQ(a->rectTransform()->offsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(a->rectTransform()->offsetMax(), (Vector2{0, 0}));
}

// ---- DestroyByTime ----

TEST_F(ScreenLayoutTest, DestroysItsObjectAfterItsTime) {
    GameObject* o = GameObject::Create("effect");
    o->AddComponent<DestroyByTime>()->SetTime(0.5f);
    // The object is looked up by its id afterwards, because the pointer can no longer be used once
    // the object is destroyed.
    uint64_t id = o->id();
    // 0.45 and then 0.55 seconds in all, one just before the limit of 0.5 and one just after it.
    engine.Advance(0.45f);
    EXPECT_NE(engine.scene().ObjectById(id), nullptr);
    engine.Advance(0.1f);
    EXPECT_EQ(engine.scene().ObjectById(id), nullptr);
}

TEST_F(ScreenLayoutTest, DefaultTimeIsThreeSeconds) {
    GameObject* o = GameObject::Create("effect");
    o->AddComponent<DestroyByTime>();
    uint64_t id = o->id();
    engine.Advance(2.9f);
    EXPECT_NE(engine.scene().ObjectById(id), nullptr);
    engine.Advance(0.2f);
    EXPECT_EQ(engine.scene().ObjectById(id), nullptr);
}

TEST_F(ScreenLayoutTest, HideObjectDeactivatesAndRestartsWhenEnabledAgain) {
    GameObject* o = GameObject::Create("effect");
    auto* d = o->AddComponent<DestroyByTime>();
    d->hideObject = true;
    d->SetTime(1.0f);
    engine.Advance(0.95f);
    EXPECT_TRUE(o->activeSelf());
    engine.Advance(0.1f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(o->IsDestroyed());

    // Twice the whole limit passes here, so a count that ran on while inactive would show in the
    // elapsed time checked below.
    engine.Advance(2.0f);  // inactive: no count
    o->SetActive(true);
    EXPECT_EQ(d->elapsedTime, 0);
    engine.Advance(0.5f);
    EXPECT_TRUE(o->activeSelf());
    o->SetActive(false);  // disabled half way: the next enable counts afresh
    o->SetActive(true);
    // Together with the half second before the break this makes 1.45 seconds, past the limit of 1.
    // The object is still active only because enabling it started the count again.
    engine.Advance(0.95f);
    EXPECT_TRUE(o->activeSelf());
    engine.Advance(0.1f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NE(engine.scene().ObjectById(o->id()), nullptr);
}

// ---- LayoutSupportDisplay ----

class LayoutSupportTest : public ScreenLayoutTest {
  protected:
    // With the last flag false the numbers are plain sizes; true turns them into shares of the
    // target rect.
    static LayoutValue Element(float w, float h) { return {w, h, false, false}; }
    static HorizontalOrVerticalLayoutValue Group(int margin, float spacing) {
        return {margin, margin, margin, margin, spacing, false};
    }
    // The two spacings differ, 10 and 5 for a cell of 100, so swapped axes would be noticed.
    static GridLayoutGroupValue Grid(int margin, float cell) {
        return {margin, margin, margin, margin, {cell, cell}, {cell / 10, cell / 20}, false};
    }
    // Fills in the value sets of all three layout kinds, whatever the type, and the type then
    // decides which kind is applied. The numbers follow fixed patterns that tests use to work out
    // what to expect: an element's height is its width plus 1, a group's spacing is a tenth of its
    // margin, and a grid's margin is a hundredth of its cell.
    LayoutSupportDisplay* Make(GameObject* o, LayoutSupportType type) {
        auto* d = o->AddComponent<LayoutSupportDisplay>();
        d->layoutSupportType = type;
        d->layoutNormalRatio = Element(1, 2);
        d->layoutLarge2Ratio = Element(3, 4);
        d->layoutEqual2Ratio = Element(5, 6);
        d->layoutTabletRatio = Element(7, 8);
        d->layoutGroupNormalRatio = Group(10, 1);
        d->layoutGroupLarge2Ratio = Group(20, 2);
        d->layoutGroupEqual2Ratio = Group(30, 3);
        d->layoutGroupTabletRatio = Group(40, 4);
        d->gridLayoutGroupNormalRatio = Grid(1, 100);
        d->gridLayoutGroupLarge2Ratio = Grid(2, 200);
        d->gridLayoutGroupEqual2Ratio = Grid(3, 300);
        d->gridLayoutGroupTabletRatio = Grid(4, 400);
        return d;
    }
};

TEST_F(LayoutSupportTest, EachAspectClassAppliesItsValueSet) {
    struct Case {
        int width, height;
        float minWidth;
        int groupMargin;
        float cell;
    };
    const Case cases[] = {
        {1080, 2160, 5, 30, 300},  // 2.0: Equal2
        {1080, 2268, 3, 20, 200},  // 2.1: Large2
        {1200, 1920, 1, 10, 100},  // 1.6: Normal
        {1280, 1920, 7, 40, 400},  // 1.5: Tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.SetScreenSize(c.width, c.height);
        // New objects for each size, so the values read below were applied for this class and are
        // not left over from the one before.
        GameObject* e = GameObject::Create("element");
        auto* element = e->AddComponent<engine::LayoutElement>();
        Make(e, LayoutSupportType::LayoutElement);
        GameObject* g = GameObject::Create("group");
        auto* group = g->AddComponent<engine::VerticalLayoutGroup>();
        Make(g, LayoutSupportType::HorizontalOrVerticalLayoutGroup);
        GameObject* r = GameObject::Create("grid");
        auto* grid = r->AddComponent<engine::GridLayoutGroup>();
        Make(r, LayoutSupportType::GridLayoutGroup);
        engine.Tick(kFrame);

        EXPECT_EQ(element->minWidth(), c.minWidth);
        EXPECT_EQ(element->minHeight(), c.minWidth + 1);
        EXPECT_EQ(group->padding,
                  (engine::RectOffset{c.groupMargin, c.groupMargin, c.groupMargin, c.groupMargin}));
        // A margin of 30 goes with a spacing of 3, as the fixture set them.
        EXPECT_EQ(group->spacing, c.groupMargin / 10.0f);
        EXPECT_EQ(grid->cellSize, (Vector2{c.cell, c.cell}));
        EXPECT_EQ(grid->spacing, (Vector2{c.cell / 10, c.cell / 20}));
        EXPECT_EQ(grid->padding.left, static_cast<int>(c.cell / 100));
    }
}

TEST_F(LayoutSupportTest, DefaultSetsLeaveTheDesignAndRatesScaleByTheTarget) {
    engine.SetScreenSize(1200, 1920);  // Normal
    GameObject* target = GameObject::Create("target");
    target->rectTransform()->SetSizeDelta({400, 300});
    GameObject* e = GameObject::Create("element");
    auto* element = e->AddComponent<engine::LayoutElement>();
    LayoutSupportDisplay* d = Make(e, LayoutSupportType::LayoutElement);
    d->rectTarget = target->rectTransform();
    // Shares of the 400 by 300 target: 0.5 * 400 = 200 wide and 0.25 * 300 = 75 high.
    d->layoutNormalRatio = {0.5f, 0.25f, false, true};
    GameObject* g = GameObject::Create("group");
    auto* group = g->AddComponent<engine::VerticalLayoutGroup>();
    // A value found in none of the sets. It survives only if the default flag keeps the Normal
    // set, with its spacing of 1, from being applied.
    group->spacing = 7;
    Make(g, LayoutSupportType::HorizontalOrVerticalLayoutGroup)->layoutGroupNormalRatio.useDefaultValue =
        true;
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(element->minWidth(), 200);
    EXPECT_FLOAT_EQ(element->minHeight(), 75);
    EXPECT_EQ(group->spacing, 7);
    EXPECT_EQ(group->padding, engine::RectOffset{});
}

TEST_F(LayoutSupportTest, ReappliesOnScreenChangesAndEveryFrameWhenAsked) {
    // The display below does not update every frame, so it depends on this watcher to hear about a
    // new size.
    GameObject::Create("watcher")->AddComponent<DeviceScreenChanged>();
    engine.SetScreenSize(1200, 1920);
    GameObject* e = GameObject::Create("element");
    auto* element = e->AddComponent<engine::LayoutElement>();
    Make(e, LayoutSupportType::LayoutElement);
    engine.Tick(kFrame);
    EXPECT_EQ(element->minWidth(), 1);

    engine.SetScreenSize(1080, 2268);  // the watcher's start notice re-applies
    // One tick is enough for the watcher to notice the size and for the display to apply the
    // Large2 set.
    engine.Tick(kFrame);
    EXPECT_EQ(element->minWidth(), 3);

    GameObject* f = GameObject::Create("free");
    auto* freeElement = f->AddComponent<engine::LayoutElement>();
    LayoutSupportDisplay* d = Make(f, LayoutSupportType::LayoutElement);
    d->isUpdate = true;
    engine.Tick(kFrame);
    // Changing a field raises no screen notice, so only the per-frame update can pick it up. The
    // screen is still 1080 by 2268, which makes the Large2 set the one in use.
    d->layoutLarge2Ratio.minWidth = 33;  // a designer tweak shows on the next frame
    engine.Tick(kFrame);
    EXPECT_EQ(freeElement->minWidth(), 33);
}

TEST_F(LayoutSupportTest, MissingLayoutComponentIsReportedOnce) {
    GameObject* o = GameObject::Create("bare");
    LayoutSupportDisplay* d = Make(o, LayoutSupportType::GridLayoutGroup);
    d->isUpdate = true;
    engine::LogCapture log;
    engine.Advance(0.1f);
    // About six frames pass, and with updates on each of them the missing component could be
    // reported every time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
