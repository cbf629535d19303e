#include "platform/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace platform {

namespace {
// TTF_SetFontSizeDPI gives pixels = points * dpi / 72; at 18 dpi one point is a quarter pixel.
constexpr unsigned kQuarterPixelDpi = 18;
// 128 quarter pixels, so faces open at 32 pixels.
constexpr int kOpenQuarterPixels = 4 * 32;

// Rounds to the nearest quarter: 13.3 becomes 53 quarters, or 13.25 pixels. The negated test also
// catches NaN, and the clamp keeps the result between 1 and 2048 pixels.
int ToQuarterPixels(float pixelSize) {
    if (!(pixelSize > 0)) pixelSize = 1;
    return std::clamp(static_cast<int>(std::lround(pixelSize * 4)), 4, 4 * 2048);
}

TTF_Font* OpenFace(const std::filesystem::path& path) {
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
    return f;
}

int Index(engine::FontStyle style) {
    return style == engine::FontStyle::Bold ? 1 : 0;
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
    // The set owns each face as soon as it is stored, so a failure partway closes those already
    // open. Slot fallbacks_[0] stays null, which the other methods check for.
    std::unique_ptr<FontSet> set(new FontSet());
    const char* files[3] = {REGULAR_FILE, DISPLAY_FILE, DISPLAY_FALLBACK_FILE};
    Face* slots[3] = {&set->faces_[0], &set->faces_[1], &set->fallbacks_[1]};
    for (int i = 0; i < 3; ++i) {
        TTF_Font* f = OpenFace(fontsDir / files[i]);
        if (!f) return nullptr;
        *slots[i] = {f, kOpenQuarterPixels};
    }
    return set;
}

FontSet::~FontSet() {
    for (Face* f : {&faces_[0], &faces_[1], &fallbacks_[0], &fallbacks_[1]})
        if (f->font) TTF_CloseFont(f->font);
}

// Resizing makes SDL2_ttf drop its cached glyphs, so it is done only when the quantized size
// really changes.
TTF_Font* FontSet::Sized(Face& face, float pixelSize) {
    int q = ToQuarterPixels(pixelSize);
    if (face.font && q != face.quarterPixels) {
        TTF_SetFontSizeDPI(face.font, q, kQuarterPixelDpi, kQuarterPixelDpi);
        face.quarterPixels = q;
    }
    return face.font;
}

TTF_Font* FontSet::At(engine::FontStyle style, float pixelSize) {
    return Sized(faces_[Index(style)], pixelSize);
}

bool FontSet::Provides(engine::FontStyle style, char32_t cp) {
    const int s = Index(style);
    return TTF_GlyphIsProvided32(faces_[s].font, cp) ||
           (fallbacks_[s].font && TTF_GlyphIsProvided32(fallbacks_[s].font, cp));
}

std::vector<FontSet::Piece> FontSet::Pieces(engine::FontStyle style, float pixelSize, std::string_view utf8) {
    const int s = Index(style);
    TTF_Font* main = Sized(faces_[s], pixelSize);
    TTF_Font* standIn = fallbacks_[s].font ? Sized(fallbacks_[s], pixelSize) : nullptr;
    std::vector<Piece> pieces;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const char32_t cp = engine::Utf8::DecodeNext(utf8, pos);
        TTF_Font* font = main;
        // Spaces and marks the main face has stay with it; only a missing character changes face.
        if (standIn && !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(standIn, cp)) font = standIn;
        if (pieces.empty() || pieces.back().font != font) pieces.push_back({font, {}});
        pieces.back().text.append(utf8.substr(start, pos - start));
    }
    return pieces;
}

// Kerning applies within a piece, not across a change of face. A piece that cannot be measured
// adds nothing.
int FontSet::MeasureWidth(engine::FontStyle style, float pixelSize, std::string_view utf8) {
    int total = 0;
    for (const Piece& piece : Pieces(style, pixelSize, utf8)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

SDL_Surface* FontSet::RenderBlended(engine::FontStyle style, float pixelSize, std::string_view utf8) {
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Piece> pieces = Pieces(style, pixelSize, utf8);
    if (pieces.empty()) return nullptr;
    // The common case needs no joining. Here as below, the caller owns the returned surface and
    // must free it.
    if (pieces.size() == 1) return TTF_RenderUTF8_Blended(pieces[0].font, pieces[0].text.c_str(), white);
    // Each piece drawn in its face, then laid side by side on the main face's baseline.
    TTF_Font* main = At(style, pixelSize);
    const int ascent = TTF_FontAscent(main);
    // SDL2_ttf reports descent as a negative number, hence the sign change. With an ascent of 38
    // and descents of 9 and 10, the joined surface is 48 pixels high.
    int width = 0, descent = -TTF_FontDescent(main);
    std::vector<SDL_Surface*> drawn;
    for (const Piece& piece : pieces) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), white);
        drawn.push_back(s);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0) width += w;
        descent = std::max(descent, -TTF_FontDescent(piece.font));
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, ascent + descent),
                                                      32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* s = drawn[i];
        int w = 0, h = 0;
        TTF_SizeUTF8(pieces[i].font, pieces[i].text.c_str(), &w, &h);
        if (s && out) {
            // Copies colour and alpha as they are; blending onto the empty surface would alter the
            // soft edges of the glyphs.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, ascent - TTF_FontAscent(pieces[i].font), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        if (s) SDL_FreeSurface(s);
        // Advances by the measured width, not the surface's, so the pieces sit where MeasureWidth
        // counts them.
        x += w;
    }
    return out;
}

}  // namespace platform
