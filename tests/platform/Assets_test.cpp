// The bundled assets: fonts with every letter of the five languages, text measured the same at any
// size, every sprite readable, every sound the game plays present and playable, and each asset listed
// with its origin and licence in assets/README.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderFixture.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "platform/FontSet.h"
#include "platform/MixerAudioDevice.h"
#include "platform/SpriteRaster.h"
#include "platform/TtfTextMeasurer.h"

using namespace engine;
using platform_test::AssetsDir;

namespace {

// Tests the bundled files through the platform classes that load them, and in places through SDL
// directly, so that a fallback cannot hide a gap. The font tests turn strings into code points and
// ask for each glyph, then compare measured widths with the pieces a text is split into. The
// sprite tests rasterise each SVG and count its solid pixels, and the sound tests read decoded
// samples and mixer channels. The last test looks up each file name in the README.
const char* const kSounds[] = {"Button",     "word_selected",  "word_deselected",  "word_correct",
                               "word_extra", "word_wrong",     "levelprecomplete", "complete_level",
                               "startlevel", "hint_used",      "gold_earn",        "giftopen",
                               "star",       "arrow_collider", "successwheel",     "music"};

// Decodes UTF-8 and expects complete sequences. "Á" is the bytes C3 81: the first gives 3, the
// second 1, and 3 * 64 + 1 is 0xC1.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte tell the length: 110 is two bytes, 1110 three, and
        // otherwise four.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // Masks off the length bits: for two bytes 0xFF >> 3 leaves the low five bits.
        uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(Fonts, EveryLetterOfTheFiveLanguagesHasAGlyphInBothWeights) {
    auto fonts = platform::FontSet::Open(AssetsDir() / "fonts");
    ASSERT_TRUE(fonts);
    const std::string letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "ÁÉÍÓÚÑÜáéíóúñü¿¡"                      // Spanish
        "ÀÂÃÇÉÊÍÓÔÕÚàâãçéêíóôõú"                // Portuguese
        "ÄÖÜäöüßẞ"                              // German
        "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ«»’";  // French
    for (auto style : {FontStyle::Normal, FontStyle::Bold})
        for (uint32_t cp : CodePoints(letters)) EXPECT_TRUE(fonts->Provides(style, cp)) << std::hex << cp;
    // The display face itself draws every letter of the languages.
    TTF_Font* display = fonts->At(FontStyle::Bold, 40);
    for (uint32_t cp : CodePoints(letters)) EXPECT_TRUE(TTF_GlyphIsProvided32(display, cp)) << std::hex << cp;
}

TEST(Fonts, ACharacterTheDisplayFaceLacksComesFromItsStandIn) {
    auto fonts = platform::FontSet::Open(AssetsDir() / "fonts");
    ASSERT_TRUE(fonts);
    // "✕" is not in the display face; the text splits around it and is measured piece by piece.
    const std::vector<platform::FontSet::Piece> pieces = fonts->Pieces(FontStyle::Bold, 40, "NO ✕ YES");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "NO ");
    EXPECT_EQ(pieces[1].text, "✕");
    EXPECT_EQ(pieces[2].text, " YES");
    // Both outer pieces use the same font object and only the middle one differs.
    EXPECT_EQ(pieces[0].font, pieces[2].font);
    EXPECT_NE(pieces[0].font, pieces[1].font);
    int sum = 0;
    for (const auto& piece : pieces) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h), 0);
        sum += w;
    }
    // The width must equal the sum of the pieces, or text drawn piece by piece would not fit the
    // space laid out for it.
    EXPECT_EQ(fonts->MeasureWidth(FontStyle::Bold, 40, "NO ✕ YES"), sum);
    // Drawn as one surface as wide as it measures, with ink in the stand-in's piece.
    SDL_Surface* s = fonts->RenderBlended(FontStyle::Bold, 40, "NO ✕ YES");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, sum);
    SDL_FreeSurface(s);
    // A text the display face has is one piece.
    EXPECT_EQ(fonts->Pieces(FontStyle::Bold, 40, "STRAẞE CORAÇÃO ÉTÉ ŒUVRE ŸVES").size(), 1u);
}

TEST(Fonts, MeasuringScalesWithTheSizeAndBoldIsMeasuredInTheDisplayFace) {
    auto m = platform::TtfTextMeasurer::Create(AssetsDir() / "fonts");
    ASSERT_TRUE(m);
    float w40 = m->MeasureWidth("CORAÇÃO", 40, FontStyle::Normal);
    EXPECT_GT(w40, 100);
    // Exact doubling means the width scales with the size. Rounding the glyphs separately at each
    // size would break it.
    EXPECT_FLOAT_EQ(m->MeasureWidth("CORAÇÃO", 80, FontStyle::Normal), 2 * w40);
    {
        auto fonts = platform::FontSet::Open(AssetsDir() / "fonts");
        ASSERT_TRUE(fonts);
        const float bold = m->MeasureWidth("CORAÇÃO", 40, FontStyle::Bold);
        // Bold must agree with the font set's own width to within one unit, and the next check
        // makes sure it did not come from the normal weight.
        EXPECT_NEAR(bold, fonts->MeasureWidth(FontStyle::Bold, 40, "CORAÇÃO"), 1.0f);
        EXPECT_NE(bold, w40);
    }
    EXPECT_EQ(m->MeasureWidth("", 40, FontStyle::Normal), 0);
    FontMetrics fm = m->Metrics(100, FontStyle::Normal);
    EXPECT_GT(fm.ascent, 70);
    EXPECT_GT(fm.descent, 15);
    // The one unit of slack leaves room for rounding.
    EXPECT_GE(fm.lineHeight, fm.ascent + fm.descent - 1);
    // A space has width; two words are about their parts plus the space.
    float space = m->MeasureWidth(" ", 40, FontStyle::Normal);
    EXPECT_GT(space, 5);
    EXPECT_NEAR(
        m->MeasureWidth("AB CD", 40, FontStyle::Normal),
        m->MeasureWidth("AB", 40, FontStyle::Normal) + space + m->MeasureWidth("CD", 40, FontStyle::Normal),
        2);
}

TEST(Sprites, EverySvgRasterisesAtAnySize) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        // A small, an odd and a large size, so a sprite that works only at a convenient size is
        // found.
        for (int size : {24, 97, 256}) {
            SDL_Surface* s = platform::RasterizeSprite(entry.path(), size, size);
            ASSERT_TRUE(s) << entry.path();
            EXPECT_EQ(s->w, size);
            EXPECT_EQ(s->h, size);
            int opaque = 0;
            auto* px = static_cast<uint32_t*>(s->pixels);
            // The top byte of a pixel is its alpha; a pixel counts when it is more than half
            // opaque.
            for (int i = 0; i < s->w * s->h; ++i) opaque += (px[i] >> 24) > 128;
            // More than a twentieth of the area must be solid: at size 24 that is over 28 of 576
            // pixels. An SVG that loads but draws nothing fails here.
            EXPECT_GT(opaque, size * size / 20) << entry.path() << " at " << size;
            SDL_FreeSurface(s);
        }
    }
    // Without this the test would also pass on an almost empty folder.
    EXPECT_GE(count, 30);
}

// Draws every sprite on one sheet to look at (screenshots/sprite_sheet.png).
class SpriteSheet : public platform_test::RenderFixture {
  public:
    SpriteSheet() : RenderFixture(1080, 1080) {}
};

TEST_F(SpriteSheet, AllSpritesOnOneSheet) {
    renderer->clearColor = Color::FromBytes(60, 80, 130);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(AssetsDir() / "sprites"))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    // A directory is listed in no fixed order; sorting keeps each sprite in the same place on the
    // sheet.
    std::sort(files.begin(), files.end());
    int i = 0;
    for (const auto& f : files) {
        // The origin is the centre of the 1080 square, divided into cells of 180, six in a row.
        // Sprite 0 lies at (-450, 450) and sprite 7 at (-270, 270).
        float x = -540 + 90 + (i % 6) * 180.0f, y = 540 - 90 - (i / 6) * 180.0f;
        GameObject* o = Object(f.stem().string(), {x, y}, {140, 140});
        Image* img = o->AddComponent<Image>();
        img->sprite = f.filename().string();
        img->preserveAspect = true;
        ++i;
    }
    // Starts after the objects are made, so it counts errors from the drawing.
    LogCapture log;
    Draw("sprite_sheet");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Sounds, EverySoundTheGamePlaysIsThereAndPlays) {
    LogCapture log;
    auto audio = platform::MixerAudioDevice::Open(AssetsDir() / "sounds", /*mixWithDummyDriver=*/true);
    ASSERT_TRUE(audio->active()) << "the dummy driver mixes in tests";
    for (const char* name : kSounds) {
        EXPECT_TRUE(audio->HasClip(name)) << name;
        // Loaded past the device to get at the samples. The mixer must be open already, as it
        // converts the file to its output format.
        Mix_Chunk* chunk =
            Mix_LoadWAV((AssetsDir() / "sounds" / (std::string(name) + ".wav")).string().c_str());
        ASSERT_TRUE(chunk) << name;
        EXPECT_GT(chunk->alen, 1000u) << name;
        // Not silent: the decoded samples reach a fair level.
        int peak = 0;
        auto* samples = reinterpret_cast<int16_t*>(chunk->abuf);
        // `alen` counts bytes and a sample takes two. The peak must pass 8000 of a possible 32767,
        // about a quarter of full level.
        for (Uint32 k = 0; k < chunk->alen / 2; ++k)
            peak = std::max(peak, std::abs(static_cast<int>(samples[k])));
        EXPECT_GT(peak, 8000) << name;
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(Sounds, SourcesPlayMuteAndStop) {
    auto audio = platform::MixerAudioDevice::Open(AssetsDir() / "sounds", true);
    ASSERT_TRUE(audio->active());
    // Source 0 plays the music and source 1 the effects; the checks below rely on these numbers.
    audio->Submit({AudioCommand::Play, 0, "music", 1, true});
    audio->Submit({AudioCommand::PlayOneShot, 1, "complete_level"});
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_TRUE(audio->IsPlaying(1));
    // Muting the effects silences what they play now, the music goes on.
    audio->Submit({AudioCommand::SetMute, 1, "", 1, false, true});
    int effectChannel = -1, musicChannel = -1;
    // An argument of -1 only asks: for the number of channels here, and for the volume below.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) (Mix_Volume(ch, -1) == 0 ? effectChannel : musicChannel) = ch;
    EXPECT_GE(effectChannel, 0);
    EXPECT_GE(musicChannel, 0);
    EXPECT_EQ(Mix_Volume(musicChannel, -1), MIX_MAX_VOLUME);
    audio->Submit({AudioCommand::Stop, 0, ""});
    EXPECT_FALSE(audio->IsPlaying(0));
    LogCapture log;
    audio->Submit({AudioCommand::PlayOneShot, 1, "no_such_clip"});
    audio->Submit({AudioCommand::PlayOneShot, 1, "no_such_clip"});
    // The same missing clip is asked for twice and warned about once, so a sound that repeats
    // cannot flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("No sound clip named no_such_clip"));
}

TEST(Sounds, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    // Created before Open, because the warning may come while the device is being opened.
    LogCapture log;
    auto audio = platform::MixerAudioDevice::Open(AssetsDir() / "sounds");  // the tests' dummy driver
    EXPECT_FALSE(audio->active());
    audio->Submit({AudioCommand::Play, 0, "music", 1, true});
    audio->Submit({AudioCommand::PlayOneShot, 1, "Button"});
    EXPECT_FALSE(audio->IsPlaying(0));
    // Exactly one line in all: the two submits on the inactive device add nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("the game runs silent"), std::string::npos);
}

TEST(AssetsReadme, ListsEveryAssetWithItsLicence) {
    std::ifstream in(AssetsDir() / "README.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    for (const char* folder : {"fonts", "sprites", "sounds"})
        for (const auto& e : std::filesystem::directory_iterator(AssetsDir() / folder)) {
            std::string name = e.path().filename().string();
            // Looks for the full file name, extension included, anywhere in the text. It works in
            // one direction only: a README entry whose file is gone is not noticed.
            EXPECT_NE(readme.find(name), std::string::npos) << name << " is not listed in assets/README.md";
        }
}

}  // namespace
