// Headless drawing of the object tree: what lands on which pixels, in which colour. Every test keeps
// its picture under the build tree (tests/platform/screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RenderFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/UiParticles.h"

using namespace engine;
using platform_test::Near;

namespace {

class RenderTest : public platform_test::RenderFixture {
  protected:
    Image* AddImage(GameObject* o, Color c, const std::string& sprite = "", float radius = 0) {
        Image* img = o->AddComponent<Image>();
        img->SetColor(c);
        img->sprite = sprite;
        img->cornerRadius = radius;
        return img;
    }
    const Color red = Color::FromBytes(230, 40, 40);
    const Color green = Color::FromBytes(40, 200, 80);
    const Color blue = Color::FromBytes(40, 90, 230);
};

TEST_F(RenderTest, ASceneIsDrawnInHierarchyOrderAndTheSameEveryTime) {
    AddImage(Object("back", {0, 0}, {800, 800}), blue);
    GameObject* front = Object("front", {100, 100}, {300, 300});
    AddImage(front, red, "shape:rounded", 40);
    GameObject* child = Object("child", {0, 0}, {100, 100}, front);  // drawn after (over) its parent
    AddImage(child, green);
    Draw("scene_order");

    EXPECT_TRUE(Near(At({-300, -300}), blue));
    EXPECT_TRUE(Near(At({200, 200}), red));
    EXPECT_TRUE(Near(At({100, 100}), green));
    EXPECT_TRUE(Near(At({-500, 0}), Color::Black()));
    // The rounded corner leaves the blue behind it.
    EXPECT_TRUE(Near(At({-48, -48}), blue));

    std::vector<uint32_t> first(static_cast<uint32_t*>(canvas.surface()->pixels),
                                static_cast<uint32_t*>(canvas.surface()->pixels) + 1080 * 1920);
    renderer->Render(engine);
    canvas.Flush();
    EXPECT_EQ(0, std::memcmp(first.data(), canvas.surface()->pixels, first.size() * 4));
}

TEST_F(RenderTest, LabelGlyphsLandInsideTheLabelRectInItsColour) {
    GameObject* o = Object("label", {0, 200}, {600, 160});
    Label* label = o->AddComponent<Label>();
    label->SetText("Wörd Ñ");
    label->SetFontSize(96);
    label->SetColor(red);
    Draw("label");

    // Map the rect to pixels and look inside and around it.
    Vector2 tl = engine.CanvasToScreen({-300, 280}), br = engine.CanvasToScreen({300, 120});
    int inside = 0, exact = 0, outside = 0;
    for (int y = static_cast<int>(tl.y) - 60; y < static_cast<int>(br.y) + 60; ++y)
        for (int x = static_cast<int>(tl.x) - 60; x < static_cast<int>(br.x) + 60; ++x) {
            Color c = canvas.Pixel(x, y);
            bool ink = c.r > 0.05f;
            bool in = x >= tl.x && x < br.x && y >= tl.y && y < br.y;
            if (ink && in) ++inside;
            if (ink && !in) ++outside;
            if (in && Near(c, red, 0.02f)) ++exact;
            // Anti-aliased edges are darker shades of the label colour, never another hue.
            if (ink) {
                EXPECT_LT(c.g, c.r * 0.25f) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 3000);
    EXPECT_GT(exact, 1500);
    EXPECT_EQ(outside, 0);

    // The drawn ink spans about the width the layout measured (headless layout == drawn layout).
    const TextLayout& layout = label->Layout();
    int minX = 1 << 30, maxX = -1;
    for (int y = static_cast<int>(tl.y); y < static_cast<int>(br.y); ++y)
        for (int x = static_cast<int>(tl.x); x < static_cast<int>(br.x); ++x)
            if (canvas.Pixel(x, y).r > 0.3f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    float drawn = static_cast<float>(maxX - minX + 1);
    EXPECT_NEAR(drawn, layout.width, layout.width * 0.06f);
}

TEST_F(RenderTest, ColourTagsTintTheirRuns) {
    GameObject* o = Object("label", {0, 0}, {1000, 200});
    Label* label = o->AddComponent<Label>();
    label->SetText("MMM<color=#28C850FF>MMM</color>");
    label->SetFontSize(120);
    label->SetColor(red);
    Draw("label_colour_tag");
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    // Sample the middle of each run along the middle of the capital M's stems.
    float left = -500 + layout.lines[0].runs[0].x, right = -500 + layout.lines[0].runs[1].x;
    int redInk = 0, greenInk = 0;
    for (float x = left; x < left + layout.lines[0].runs[0].width; x += 2)
        if (Near(At({x, layout.lines[0].baselineY + 40}), red, 0.05f)) ++redInk;
    for (float x = right; x < right + layout.lines[0].runs[1].width; x += 2)
        if (Near(At({x, layout.lines[0].baselineY + 40}), green, 0.05f)) ++greenInk;
    EXPECT_GT(redInk, 10);
    EXPECT_GT(greenInk, 10);
}

TEST_F(RenderTest, ARotatedCapsuleCoversWhereTheRotationPutsIt) {
    GameObject* o = Object("capsule", {0, 0}, {600, 100});
    AddImage(o, green, "shape:capsule");
    o->rectTransform()->SetLocalRotation(30);  // counter-clockwise
    Draw("capsule_rotated");

    float a = 30 * kDeg2Rad;
    Vector2 along{std::cos(a), std::sin(a)}, across{-std::sin(a), std::cos(a)};
    EXPECT_TRUE(Near(At(along * 200), green));
    EXPECT_TRUE(Near(At(along * -200), green));
    EXPECT_TRUE(Near(At(across * 35), green));
    EXPECT_TRUE(Near(At(across * 70), Color::Black()));
    // Where the unrotated capsule would have been, but the turned one is not.
    EXPECT_TRUE(Near(At({250, -30}), Color::Black()));
    // The rounded end: on the axis just inside, and beside the axis at the tip, outside.
    EXPECT_TRUE(Near(At(along * 290), green, 0.1f));
    EXPECT_TRUE(Near(At(along * 295 + across * 45), Color::Black()));
    // Edges are anti-aliased: some pixels along the edge are partly covered.
    int partial = 0;
    for (float t = -200; t < 200; t += 1) {
        Color c = At(along * t + across * 50);
        if (c.g > 0.1f && c.g < 0.7f) ++partial;
    }
    EXPECT_GT(partial, 20);
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    Vector2 filledPoint, emptyPoint;  // relative to the rect centre, rect 400 x 200
};

class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, HalfFilledCoversHalfItsRect) {
    const FillCase& c = GetParam();
    GameObject* o = Object("fill", {0, 0}, {400, 200});
    Image* img = AddImage(o, blue);
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(0.5f);
    Draw(std::string("fill_") + c.name);
    EXPECT_TRUE(Near(At(c.filledPoint), blue)) << c.name;
    EXPECT_TRUE(Near(At(c.emptyPoint), Color::Black())) << c.name;

    // Count covered pixels over the rect: half of 400 x 200.
    Vector2 tl = engine.CanvasToScreen({-200, 100});
    int covered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (canvas.Pixel(static_cast<int>(tl.x) + x, static_cast<int>(tl.y) + y).b > 0.45f) ++covered;
    EXPECT_NEAR(covered, 40000, 800) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Methods, FillTest,
                         ::testing::Values(FillCase{"left", FillMethod::Horizontal, 0, {-100, 0}, {100, 0}},
                                           FillCase{"right", FillMethod::Horizontal, 1, {100, 0}, {-100, 0}},
                                           FillCase{"bottom", FillMethod::Vertical, 0, {0, -50}, {0, 50}},
                                           FillCase{"top", FillMethod::Vertical, 1, {0, 50}, {0, -50}},
                                           // From the bottom, clockwise: the left half first.
                                           FillCase{"radial", FillMethod::Radial360, 0, {-100, 0}, {100, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, AMaskedChildIsClippedToTheMask) {
    GameObject* viewport = Object("viewport", {0, 0}, {300, 300});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Object("content", {100, 0}, {800, 200}, viewport);
    AddImage(content, green);
    GameObject* outsider = Object("outsider", {400, 400}, {100, 100});  // not under the mask
    AddImage(outsider, red);
    Draw("mask");
    EXPECT_TRUE(Near(At({0, 0}), green));
    EXPECT_TRUE(Near(At({140, 50}), green));
    EXPECT_TRUE(Near(At({200, 0}), Color::Black()));  // content goes on, the mask stops it
    EXPECT_TRUE(Near(At({-160, 0}), Color::Black()));
    EXPECT_TRUE(Near(At({400, 400}), red));
}

TEST_F(RenderTest, CanvasGroupsMultiplyAlphaDownTheTree) {
    GameObject* group = Object("group", {0, 0}, {400, 400});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Object("inner", {0, 0}, {200, 200}, group);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(Object("a", {-150, 0}, {50, 50}, group), Color::White());
    AddImage(Object("b", {0, 0}, {50, 50}, inner), Color::White());
    GameObject* hidden = Object("hidden", {150, 0}, {50, 50}, group);
    AddImage(hidden, Color::White());
    hidden->SetActive(false);
    Draw("canvas_group");
    EXPECT_NEAR(At({-150, 0}).r, 0.5f, 0.02f);
    EXPECT_NEAR(At({0, 0}).r, 0.25f, 0.02f);
    EXPECT_NEAR(At({150, 0}).r, 0.0f, 0.01f);
}

TEST_F(RenderTest, SpritesRasteriseAtTheirDrawnSizeAndTint) {
    GameObject* o = Object("coin", {-200, 0}, {300, 300});
    AddImage(o, Color::White(), "coin.svg");
    GameObject* icon = Object("back", {200, 0}, {300, 300});
    AddImage(icon, red, "back.svg");  // a white glyph, tinted
    GameObject* missing = Object("missing", {0, -400}, {100, 100});
    AddImage(missing, Color::White(), "no_such_sprite.svg");
    LogCapture log;
    Draw("sprites");
    Color gold = At({-200, 60});
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.5f);
    EXPECT_LT(gold.b, 0.4f);
    // The chevron's stroke passes through the left middle of its box.
    int tinted = 0;
    for (float x = 80; x < 320; x += 2)
        if (Near(At({x, 0}), red, 0.05f)) ++tinted;
    EXPECT_GT(tinted, 5);
    EXPECT_TRUE(log.Contains("Sprite not found: no_such_sprite.svg"));
    renderer->Render(engine);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once, not every frame
}

TEST_F(RenderTest, TheShineBandBrightensTheImageWhereItPasses) {
    GameObject* o = Object("title", {0, 0}, {800, 200});
    Image* img = AddImage(o, Color::FromBytes(100, 100, 100), "shape:rounded", 40);
    Draw("shine_off");
    float plain = At({0, 0}).r;
    img->SetMaterialFloat("_ShineLocation", 0.5f);
    Draw("shine_middle");
    EXPECT_GT(At({0, 0}).r, plain + 0.2f);
    EXPECT_NEAR(At({-380, 0}).r, plain, 0.01f);                // far from the band: unchanged
    EXPECT_TRUE(Near(At({-399, 99}), Color::Black(), 0.02f));  // the shine keeps to the shape
}

TEST_F(RenderTest, UiParticlesDrawTheLiveParticles) {
    GameObject* o = Object("fx", {0, 0}, {10, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startSize = 80;
    ps->main.startLifetime = 10;
    ps->main.startColor = Color::FromBytes(255, 200, 0);
    ps->emission.rateOverTime = 0;
    ps->shape.enabled = false;
    auto* ui = o->AddComponent<UiParticles>();
    engine.Tick(1.0f / 60.0f);
    ps->Emit(1);
    Draw("particles");
    EXPECT_EQ(renderer->stats().particles, 1);
    Color c = At({0, 0});
    EXPECT_GT(c.r, 0.9f);
    EXPECT_NEAR(c.g, 200 / 255.0f, 0.05f);
    EXPECT_TRUE(Near(At({60, 0}), Color::Black()));
    ui->SetColor(Color::White().WithAlpha(0));
    renderer->Render(engine);
    EXPECT_EQ(renderer->stats().particles, 0);
}

TEST_F(RenderTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    GameObject* o = Object("panel", {0, 0}, {600, 200});
    Image* img = AddImage(o, Color::White(), "coin.svg");
    img->type = ImageType::Sliced;
    img->sliceLeft = img->sliceRight = img->sliceTop = img->sliceBottom = 40;
    img->spriteWidth = img->spriteHeight = 128;
    Draw("sliced");
    // The middle is stretched coin colour, the far corners stay outside the coin's circle.
    EXPECT_GT(At({0, 0}).r, 0.5f);
    EXPECT_TRUE(Near(At({-298, 98}), Color::Black(), 0.05f));
}

// On a half-size window the same label is laid out the same (canvas units) and drawn at half the pixels.
class HalfSizeRenderTest : public platform_test::RenderFixture {
  public:
    HalfSizeRenderTest() : RenderFixture(540, 960) {}
};

TEST_F(HalfSizeRenderTest, TextIsLaidOutInCanvasUnitsWhateverTheWindow) {
    GameObject* o = Object("label", {0, 0}, {900, 200});
    Label* label = o->AddComponent<Label>();
    label->SetText("CORAÇÃO Straße");
    label->SetFontSize(90);
    float canvasWidth = label->Layout().width;
    Draw("label_half_size");
    int minX = 1 << 30, maxX = -1;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (canvas.Pixel(x, y).r > 0.3f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_NEAR(maxX - minX + 1, canvasWidth * 0.5f, canvasWidth * 0.5f * 0.06f);
    // The measurer works in canvas units: the layout does not depend on the screen at all.
    Engine other;
    other.SetScreenSize(1080, 1920);
    other.textMeasurer = platform::TtfTextMeasurer::Create(platform_test::AssetsDir() / "fonts");
    GameObject* twin = GameObject::Create("twin");
    twin->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    Label* twinLabel = twin->AddComponent<Label>();
    twinLabel->SetText("CORAÇÃO Straße");
    twinLabel->SetFontSize(90);
    EXPECT_FLOAT_EQ(twinLabel->Layout().width, canvasWidth);
    engine.MakeCurrent();
}

}  // namespace
