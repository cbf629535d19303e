#pragma once
// The game's faces, from assets/fonts, opened once with SDL2_ttf and resized on demand: regular text in
// DejaVu Sans, bold text (titles, tiles, buttons) in the rounded display face Quicksand Bold, with
// DejaVu Sans Bold standing in for any character the display face lacks, glyph by glyph. Sizes are in
// pixels with a quarter-pixel step, so a label drawn at a fractional scale keeps its proportions.
//
//   auto fonts = FontSet::Open(assetsDir / "fonts");
//   int width = fonts->MeasureWidth(FontStyle::Bold, 40, "STRASSE ✕");   // the ✕ from DejaVu
//   SDL_Surface* s = fonts->RenderBlended(FontStyle::Bold, 40, "STRASSE ✕");
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

class FontSet {
  public:
    // The files, regular, display (bold) and the display face's stand-in.
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* DISPLAY_FILE = "Quicksand-Bold.ttf";
    static constexpr const char* DISPLAY_FALLBACK_FILE = "DejaVuSans-Bold.ttf";

    // Opens the three faces in fontsDir. Null (after an error line naming the file) when a face cannot
    // be opened.
    static std::unique_ptr<FontSet> Open(const std::filesystem::path& fontsDir);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The main face of that style set to pixelSize (rounded to a quarter pixel, at least one pixel):
    // its ascent is the baseline of everything RenderBlended draws.
    TTF_Font* At(engine::FontStyle style, float pixelSize);
    // The quarter-pixel size At() would use.
    static float Quantize(float pixelSize);
    // Whether the style draws the character (its main face or the stand-in has it).
    bool Provides(engine::FontStyle style, char32_t cp);

    // The text split into runs of one face each: a character goes to the main face when it has it,
    // else to the stand-in when that has it, else to the main face (which draws its missing-glyph box).
    struct Piece {
        TTF_Font* font = nullptr;
        std::string text;
    };
    std::vector<Piece> Pieces(engine::FontStyle style, float pixelSize, std::string_view utf8);
    // Width in pixels of the text drawn at pixelSize, each piece in its face.
    int MeasureWidth(engine::FontStyle style, float pixelSize, std::string_view utf8);
    // The text drawn white on transparent at pixelSize (ARGB, blended), its pieces side by side on the
    // main face's baseline; null for text that draws nothing.
    SDL_Surface* RenderBlended(engine::FontStyle style, float pixelSize, std::string_view utf8);

  private:
    FontSet() = default;
    struct Face {
        TTF_Font* font = nullptr;
        int quarterPixels = 0;
    };
    TTF_Font* Sized(Face& face, float pixelSize);
    Face faces_[2];      // by style: regular, display
    Face fallbacks_[2];  // by style: none for regular (it is the stand-in's own family), DejaVu Bold
};

}  // namespace platform
