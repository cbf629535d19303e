/*
 * Measures text at the reference size, remembers the width per style and scales it linearly to the
 * size asked for. The vertical metrics are read once for both styles at construction and scaled
 * the same way.
 */
#include "platform/TtfTextMeasurer.h"

#include <SDL_ttf.h>

namespace platform {

std::shared_ptr<TtfTextMeasurer> TtfTextMeasurer::Create(const std::filesystem::path& fontsDir) {
    auto fonts = FontSet::Open(fontsDir);
    if (!fonts) return nullptr;
    return std::shared_ptr<TtfTextMeasurer>(new TtfTextMeasurer(std::move(fonts)));
}

TtfTextMeasurer::TtfTextMeasurer(std::unique_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {
    for (int i = 0; i < 2; ++i) {
        TTF_Font* f = fonts_->At(static_cast<engine::FontStyle>(i), kReferenceSize);
        metrics_[i].ascent = static_cast<float>(TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative offset from the baseline; the flipped sign
        // stores it as a positive distance.
        metrics_[i].descent = static_cast<float>(-TTF_FontDescent(f));
        metrics_[i].lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    }
}

float TtfTextMeasurer::MeasureWidth(std::string_view utf8, float fontSize, engine::FontStyle style) {
    // The negated comparison turns away NaN as well as zero and negative sizes.
    if (utf8.empty() || !(fontSize > 0)) return 0;
    int s = style == engine::FontStyle::Bold ? 1 : 0;
    auto& cache = widths_[s];
    std::string key(utf8);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const int w = fonts_->MeasureWidth(style, kReferenceSize, key);
        if (cache.size() > 20000) cache.clear();  // a bound for endless streams of distinct texts
        it = cache.emplace(std::move(key), static_cast<float>(w)).first;
    }
    // A text 512 wide at the reference size of 256 gives 512 * 24 / 256 = 48 at size 24.
    return it->second * fontSize / kReferenceSize;
}

engine::FontMetrics TtfTextMeasurer::Metrics(float fontSize, engine::FontStyle style) {
    const engine::FontMetrics& m = metrics_[style == engine::FontStyle::Bold ? 1 : 0];
    float k = fontSize / kReferenceSize;
    return {m.ascent * k, m.descent * k, m.lineHeight * k};
}

}  // namespace platform
