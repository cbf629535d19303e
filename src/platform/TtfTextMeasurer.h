#pragma once
// The engine's text measurer on SDL2_ttf: the same faces the renderer draws with, measured at one large
// reference size and scaled to the requested canvas size, so measurements do not depend on the window
// (headless layout equals the drawn one) and auto-size searches cost one measurement per text.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/TextMeasurer.h"
#include "platform/FontSet.h"

namespace platform {

class TtfTextMeasurer final : public engine::TextMeasurer {
  public:
    // Null (after an error line) when the fonts cannot be opened.
    static std::shared_ptr<TtfTextMeasurer> Create(const std::filesystem::path& fontsDir);

    float MeasureWidth(std::string_view utf8, float fontSize, engine::FontStyle style) override;
    engine::FontMetrics Metrics(float fontSize, engine::FontStyle style) override;

    static constexpr float kReferenceSize = 256;

  private:
    explicit TtfTextMeasurer(std::unique_ptr<FontSet> fonts);
    std::unique_ptr<FontSet> fonts_;
    std::unordered_map<std::string, float> widths_[2];  // at kReferenceSize
    engine::FontMetrics metrics_[2];                    // at kReferenceSize
};

}  // namespace platform
