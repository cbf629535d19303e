// The renderer's raster cache: a budget in bytes kept by dropping the least recently used rasters,
// never one drawn in the frame under way, and a dropped raster made again the same when drawn next.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/ShapeRaster.h"
#include "platform/TextureCache.h"

namespace {

SDL_Surface* Square(int side) {
    return platform::RasterizeShape({side, side, side * 0.25f, 0});
}

TEST(TextureCache, DropsTheLeastRecentlyUsedToKeepItsBudgetButNeverWhatThisFrameUses) {
    platform::HeadlessCanvas canvas(64, 64);
    const int64_t one = 100 * 100 * 4;  // a 100 x 100 raster's pixels
    platform::TextureCache cache(canvas.renderer(), 3 * one + one / 2);
    for (const char* key : {"a", "b", "c"}) cache.Insert(key, Square(100), true);
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 3u);

    // "a" is used again, so "b" is the least recently used when "d" pushes the cache over.
    ASSERT_TRUE(cache.Find("a"));
    cache.Insert("d", Square(100), true);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_TRUE(cache.Peek("a") && cache.Peek("c") && cache.Peek("d"));
    EXPECT_LE(cache.bytes(), cache.budget());

    // A frame that needs more than the budget keeps all it draws until it ends.
    cache.EndFrame();
    std::vector<platform::TextureCache::Entry*> drawn;
    for (const char* key : {"e", "f", "g", "h", "i"}) drawn.push_back(cache.Insert(key, Square(100), true));
    for (auto* e : drawn) EXPECT_TRUE(e->surface && e->width == 100);
    EXPECT_EQ(cache.size(), 5u);
    EXPECT_GT(cache.bytes(), cache.budget());
    cache.EndFrame();
    cache.EndFrame();  // a frame that draws none of them
    EXPECT_LE(cache.bytes(), cache.budget());
    EXPECT_GE(cache.evictions(), 4);

    // A texture made on demand counts too.
    cache.Clear();
    platform::TextureCache::Entry* e = cache.Insert("j", Square(100), true);
    const int64_t before = cache.bytes();
    ASSERT_TRUE(cache.TextureOf(e));
    EXPECT_EQ(cache.bytes(), before + one);
}

class RasterCacheTest : public platform_test::RenderFixture {};

TEST_F(RasterCacheTest, ARasterDroppedForTheBudgetIsMadeAgainTheSame) {
    renderer->SetCacheBudget(4 << 20);
    engine::GameObject* icon = Object("icon", {0, 300}, {400, 400});
    icon->AddComponent<engine::Image>()->sprite = "coin.svg";
    engine::GameObject* text = Object("text", {0, -300}, {800, 200});
    auto* label = text->AddComponent<engine::Label>();
    label->SetText("Gold 250");
    label->SetFontSize(90);
    Draw("raster_cache_first");
    const std::vector<uint32_t> first(static_cast<uint32_t*>(canvas.surface()->pixels),
                                      static_cast<uint32_t*>(canvas.surface()->pixels) + 1080 * 1920);

    // Other pictures, big enough to push the first ones out.
    icon->SetActive(false);
    text->SetActive(false);
    std::vector<engine::GameObject*> others;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* o = Object("other", {0, 0}, {600.0f + i * 40, 600.0f + i * 40});
        o->AddComponent<engine::Image>()->sprite = i % 2 ? "trophy.svg" : "gift.svg";
        others.push_back(o);
        Draw("raster_cache_other");
        EXPECT_LE(renderer->cacheBytes(), renderer->cacheBudget() + (8 << 20));  // at most this frame over
        o->SetActive(false);
    }
    Draw("raster_cache_empty");
    EXPECT_LE(renderer->cacheBytes(), renderer->cacheBudget());

    icon->SetActive(true);
    text->SetActive(true);
    const int64_t uploads = renderer->stats().textureUploads;
    Draw("raster_cache_again");
    EXPECT_GT(renderer->stats().textureUploads, uploads) << "the first rasters were dropped and made again";
    EXPECT_EQ(0, std::memcmp(first.data(), canvas.surface()->pixels, first.size() * 4));
}

TEST_F(RasterCacheTest, APopupEasingToItsSizeSharesRastersAndMakesItsOwnAFewAFrameOnceStill) {
    // Two dozen pictures grow by a third of a pixel a frame, as an easing's tail does: their size changes
    // only every few frames, and none of them makes a raster in between.
    std::vector<engine::GameObject*> pictures;
    for (int i = 0; i < 24; ++i) {
        engine::GameObject* o = Object("dot", {-450.0f + (i % 6) * 180, -600.0f + (i / 6) * 300}, {250, 250});
        o->AddComponent<engine::Image>()->sprite = i % 2 ? "shape:circle" : "coin.svg";
        pictures.push_back(o);
    }
    auto frame = [&](float size) {
        for (size_t i = 0; i < pictures.size(); ++i)  // each its own size, so none shares a raster
            pictures[i]->rectTransform()->SetSizeDelta({size + 2.0f * i, size + 2.0f * i});
        const int64_t before = renderer->stats().textureUploads;
        engine.Tick(1.0f / 60.0f);
        renderer->Render(engine);
        return renderer->stats().textureUploads - before;
    };
    frame(250);
    int64_t growing = 0;
    for (int f = 1; f <= 30; ++f) growing += frame(250 + f / 3.0f);
    EXPECT_LE(growing, 2 * 24) << "a raster of a nearby size is shared while the size creeps";

    // Once still, each picture gets its exact raster, a budget's worth a frame, then none.
    int64_t most = 0, settled = 0;
    for (int f = 0; f < 40; ++f) {
        const int64_t made = frame(260);
        most = std::max(most, made);
        settled += made;
    }
    EXPECT_EQ(settled, 24);
    EXPECT_LT(most, 24);
    const std::vector<uint32_t> still(static_cast<uint32_t*>(canvas.surface()->pixels),
                                      static_cast<uint32_t*>(canvas.surface()->pixels) + 1080 * 1920);
    // The same as a renderer that never saw them move.
    renderer =
        std::make_unique<platform::Renderer>(canvas.renderer(), platform_test::AssetsDir(), canvas.surface());
    renderer->clearColor = engine::Color::Black();
    frame(260);
    EXPECT_EQ(0, std::memcmp(still.data(), canvas.surface()->pixels, still.size() * 4));
}

}  // namespace
