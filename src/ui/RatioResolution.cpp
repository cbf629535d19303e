/*
 * Turns the screen size into a ratio that does not depend on orientation, and sorts ratios into
 * layout classes.
 */
#include "ui/RatioResolution.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

float RatioResolution::GetResolution() {
    int w = engine::Screen::width();
    int h = engine::Screen::height();
    int shorter = std::min(w, h);
    if (shorter <= 0) {
        engine::Log::Error("RatioResolution: the screen has no size (" + std::to_string(w) + " x " +
                           std::to_string(h) + ")");
        return 0;
    }
    return static_cast<float>(std::max(w, h)) / static_cast<float>(shorter);
}

AspectClass RatioResolution::Classify(float ratio) {
    if (ratio > 2.0f) return AspectClass::Large2;
    // Ratios above 2 are gone by now, so only exactly 2 truncates to 2; 1.99 gives 1 and becomes
    // Normal.
    if (static_cast<int>(ratio) == 2) return AspectClass::Equal2;
    if (ratio > 1.5f) return AspectClass::Normal;
    return AspectClass::Tablet;
}
