#include "platform/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace platform {

namespace {
// TTF_SetFontSizeDPI gives pixels = points * dpi / 72; at 18 dpi one point is a quarter pixel.
constexpr unsigned kQuarterPixelDpi = 18;
constexpr int kOpenQuarterPixels = 4 * 32;

int ToQuarterPixels(float pixelSize) {
    if (!(pixelSize > 0)) pixelSize = 1;
    return std::clamp(static_cast<int>(std::lround(pixelSize * 4)), 4, 4 * 2048);
}
}  // namespace

float FontSet::Quantize(float pixelSize) {
    return ToQuarterPixels(pixelSize) / 4.0f;
}

std::unique_ptr<FontSet> FontSet::Open(const std::filesystem::path& fontsDir) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        engine::Log::Error(std::string("Cannot start SDL2_ttf: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontSet> set(new FontSet());
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        std::filesystem::path path = fontsDir / files[i];
        TTF_Font* f =
            TTF_OpenFontDPI(path.string().c_str(), kOpenQuarterPixels, kQuarterPixelDpi, kQuarterPixelDpi);
        if (!f) {
            engine::Log::Error("Cannot open font " + path.string() + ": " + TTF_GetError());
            return nullptr;
        }
        // Light hinting with sub-pixel positions: advances scale linearly with the size, so text
        // measured at the canvas size lines up with text drawn at any window size.
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
        TTF_SetFontKerning(f, 1);
        set->faces_[i] = {f, kOpenQuarterPixels};
    }
    return set;
}

FontSet::~FontSet() {
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
}

TTF_Font* FontSet::At(engine::FontStyle style, float pixelSize) {
    Face& face = faces_[style == engine::FontStyle::Bold ? 1 : 0];
    int q = ToQuarterPixels(pixelSize);
    if (q != face.quarterPixels) {
        TTF_SetFontSizeDPI(face.font, q, kQuarterPixelDpi, kQuarterPixelDpi);
        face.quarterPixels = q;
    }
    return face.font;
}

}  // namespace platform
