#include "engine/TextMeasurer.h"

#include "engine/Utf8.h"

namespace engine {

float FixedTextMeasurer::MeasureWidth(std::string_view utf8, float fontSize, FontStyle style) {
    // Counted in tenths of an em so that long texts add up exactly.
    long tenths = 0;
    for (size_t pos = 0; pos < utf8.size();) tenths += Utf8::DecodeNext(utf8, pos) == U' ' ? 3 : 6;
    return static_cast<float>(tenths) * fontSize / 10.0f;
}

FontMetrics FixedTextMeasurer::Metrics(float fontSize, FontStyle style) {
    return {0.8f * fontSize, 0.2f * fontSize, 1.2f * fontSize};
}

}  // namespace engine
