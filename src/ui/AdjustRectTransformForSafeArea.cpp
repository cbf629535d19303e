/*
 * Turns the screen size, safe area and cut-outs into two insets, a banner height and base offsets,
 * then writes these to the rect's offsets. Calculate does the measuring and stores its results in
 * fields; Apply only reads those fields. Apply reads the orientation afresh each frame, but a
 * changed safe area or cut-out counts only after Calculate runs again.
 */
#include "ui/AdjustRectTransformForSafeArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace {
// Shortest text that reads back as the same float ("80", "80.5").
std::string FloatText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

void AdjustRectTransformForSafeArea::Start() {
    Calculate();
}

void AdjustRectTransformForSafeArea::Calculate() {
    const engine::ScreenInfo& screen = engine::Engine::Current()->screen();
    const engine::Rect& safe = screen.safeArea;
    engine::Log::Info(engine::Log::Format("Width : {0} - Height: {1}",
                                          {std::to_string(screen.width), std::to_string(screen.height)}));
    engine::Log::Info(engine::Log::Format("Safe Area Width : {0} - Height: {1}",
                                          {FloatText(safe.width), FloatText(safe.height)}));

    // Sorting the sides makes the result the same in both orientations: 1080 x 2400 with a safe
    // height of 2280 gives unsafe = 120 and r = 2.22.
    float longer = static_cast<float>(std::max(screen.width, screen.height));
    float shorter = static_cast<float>(std::min(screen.width, screen.height));
    float unsafe = longer - std::max(safe.width, safe.height);
    // Plain assignment restarts both sums, so calling Calculate again does not pile up the extras
    // added below.
    widthScreenSafe = unsafe;
    heightScreenSafe = unsafe;
    float r = 0;
    if (shorter > 0) {
        r = longer / shorter;
    } else {
        engine::Log::Error("AdjustRectTransformForSafeArea: the screen has no size");
    }

    // Order matters: the tablet test comes first, and since r > 2 is taken next, the int test
    // matches only r of exactly 2. A screen without size leaves r at 0.
    if (r <= ratioTablet) {
        bannerHeight = bannerHeightTable;
        widthScreenSafe += addWidthScreenRatioTablet;
        heightScreenSafe += addHeightcreenRatioTablet;
        offSetMax = originOffSetMax + addOffSetMaxTablet;
        offSetMin = originOffSetMin + addOffSetMinTablet;
    } else if (r > 2.0f) {
        bannerHeight = bannerHeightLarge2;
        widthScreenSafe += addWidthScreenRatioLarge2;
        heightScreenSafe += addHeightcreenRatioLarge2;
        offSetMax = originOffSetMax + addOffSetMaxLarge2;
        offSetMin = originOffSetMin + addOffSetMinLarge2;
    } else if (static_cast<int>(r) == 2) {
        bannerHeight = bannerHeightLarge2;
        widthScreenSafe += addWidthScreenRatioEqual2;
        heightScreenSafe += addHeightcreenRatioEqual2;
        offSetMax = originOffSetMax + addOffSetMaxEqual2;
        offSetMin = originOffSetMin + addOffSetMinEqual2;
    } else {
        bannerHeight = bannerHeightMobile;
        // Here the extras grow with the aspect: at r = 1.5 an extra of 10 adds 15.
        widthScreenSafe += r * addWidthScreenNormal;
        heightScreenSafe += r * addHeightScreenNormal;
        offSetMax = originOffSetMax;
        offSetMin = originOffSetMin;
    }
    for (const engine::Rect& cutout : screen.cutouts) {
        float size = std::min(cutout.width, cutout.height);
        widthScreenSafe += size;
        heightScreenSafe += size;
    }
    // Cleared after the class has picked its height, so Apply can add the banner unconditionally.
    if (!adjustForBannerAd) bannerHeight = 0;

    engine::Log::Info(engine::Log::Format("Width Screen Safe : {0},Height Screen Safe : {1}   ",
                                          {FloatText(widthScreenSafe), FloatText(heightScreenSafe)}));
}

void AdjustRectTransformForSafeArea::Update() {
    if (ratio > 0) Apply();
}

void AdjustRectTransformForSafeArea::Apply() {
    // Guards the divisions below, as Apply can also be called directly.
    if (ratio <= 0) return;
    engine::RectTransform* rt = rectTransform();
    const engine::ScreenInfo& screen = engine::Engine::Current()->screen();
    engine::Vector2 max, min;
    // A square screen counts as portrait. With widthScreenSafe 120 and ratio 1.5, max.y is -80.
    if (screen.height >= screen.width) {
        max = {offSetMax.x, -widthScreenSafe / ratio};
        min = {offSetMin.x, heightScreenSafe / ratio + bannerHeight};
    } else {
        max = {-widthScreenSafe / ratio, offSetMax.y};
        min = {heightScreenSafe / ratio, offSetMin.y + bannerHeight};
    }
    // Setting an offset always marks the layout dirty: only touch the rect when something moved.
    if (rt->offsetMax() != max) rt->SetOffsetMax(max);
    if (rt->offsetMin() != min) rt->SetOffsetMin(min);
}
