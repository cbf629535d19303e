#pragma once
// The game's two faces (regular and bold DejaVu Sans from assets/fonts) opened once with SDL2_ttf and
// resized on demand. Sizes are in pixels with a quarter-pixel step, so a label drawn at a fractional
// scale keeps its proportions.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontSet {
  public:
    // Opens fontsDir/DejaVuSans.ttf and fontsDir/DejaVuSans-Bold.ttf. Null (after an error line naming
    // the file) when a face cannot be opened.
    static std::unique_ptr<FontSet> Open(const std::filesystem::path& fontsDir);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face of that style set to pixelSize (rounded to a quarter pixel, at least one pixel).
    TTF_Font* At(engine::FontStyle style, float pixelSize);
    // The quarter-pixel size At() would use.
    static float Quantize(float pixelSize);

  private:
    FontSet() = default;
    struct Face {
        TTF_Font* font = nullptr;
        int quarterPixels = 0;
    };
    Face faces_[2];
};

}  // namespace platform
