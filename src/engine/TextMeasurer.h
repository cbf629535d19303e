#pragma once
// Measures text with the game's fonts. The platform supplies one on SDL2_ttf (the same fonts the game
// draws with, no window needed); without one the engine uses FixedTextMeasurer, a simple metric that
// keeps headless tests deterministic.
#include <string_view>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };

struct FontMetrics {
    float ascent = 0;      // above the baseline, positive
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Advance width of a UTF-8 run at a font size in canvas units.
    virtual float MeasureWidth(std::string_view utf8, float fontSize, FontStyle style) = 0;
    virtual FontMetrics Metrics(float fontSize, FontStyle style) = 0;
};

// Every code point advances 0.6 em (a space 0.3 em); ascent 0.8 em, descent 0.2 em, line 1.2 em.
class FixedTextMeasurer final : public TextMeasurer {
  public:
    float MeasureWidth(std::string_view utf8, float fontSize, FontStyle style) override;
    FontMetrics Metrics(float fontSize, FontStyle style) override;
};

}  // namespace engine
