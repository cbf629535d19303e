#pragma once
// A rich-text label: UTF-8 text with <color=#RRGGBBAA>...</color> runs (also <color=#RRGGBB>, <b>, and
// "\n" line breaks), horizontal and vertical alignment, word wrapping, and auto-size: the largest font
// size between fontSizeMin and fontSizeMax at which the text fits the rect. The layout (lines, runs,
// positions) is computed here with the engine's TextMeasurer, so headless layout equals the drawn one.
//
// Layout rules:
// - The markup is RichText's (unknown tags are shown as written); with rich text off the text is shown
//   as written. Ill-formed UTF-8 is shown as U+FFFD. "\r\n" counts as one line break.
// - Lines break at newline characters and, with word wrap on and a rect width above zero, at spaces:
//   the spaces at a wrap point are dropped, spaces before a newline or the end are kept. A word wider
//   than the whole line starts a new line and is broken between code points.
// - Each line is aligned inside the rect width; the block of lines inside the rect height. The first
//   baseline lies the font ascent below the block's top, each next one lineHeight * lineSpacing lower;
//   the block is ascent + descent + (lines - 1) * lineHeight * lineSpacing high. Empty text has no lines.
// - Run colours: the label colour outside colour tags; inside one, the tag's colour with its alpha
//   multiplied by the label colour's alpha (SetColor recolours the cached layout without re-measuring).
// - Auto-size: the largest size in [fontSizeMin, fontSizeMax] (to 0.05) at which the wrapped block fits
//   the rect height and no line is wider than the rect; fontSizeMin with overflowed set when even that
//   does not fit. Without auto-size, overflowed tells whether the text at fontSize exceeds the rect.
// - The layout is cached and rebuilt only when the text, a text setting, the rect size or the
//   measurer changed; text setters that change nothing do nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/LayoutTypes.h"
#include "engine/Math.h"
#include "engine/RichText.h"
#include "engine/TextMeasurer.h"

namespace engine {

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

// One styled piece of a laid-out line, in the label's local space (x from the rect's left, baseline y).
struct TextRun {
    std::string text;
    Color color;  // the label colour unless a colour tag says otherwise
    FontStyle style = FontStyle::Normal;
    float x = 0;
    float width = 0;
    std::optional<Color> tagColor;  // the colour tag's own colour, when the run is inside one
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float baselineY = 0;  // local y of the baseline (rect coordinates, y up)
};

struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;  // the size used (after auto-size)
    float width = 0;     // widest line
    float height = 0;    // all lines
    bool overflowed = false;
    FontMetrics metrics;    // of the font at fontSize
    float lineAdvance = 0;  // baseline to baseline: metrics.lineHeight * lineSpacing
};

class Label : public Graphic, public ILayoutElement {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool on, float minSize = 10, float maxSize = 72);
    float fontSizeMin() const { return fontSizeMin_; }
    float fontSizeMax() const { return fontSizeMax_; }
    // One bound of the auto-size range (the other is moved along when they would cross).
    void SetFontSizeMin(float size);
    void SetFontSizeMax(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    void SetHorizontalAlign(HorizontalAlign h) { SetAlignment(h, vAlign_); }
    void SetVerticalAlign(VerticalAlign v) { SetAlignment(hAlign_, v); }
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    float lineSpacing() const { return lineSpacing_; }  // multiplier of the font's line height
    void SetLineSpacing(float spacing);
    void SetColor(Color c) override;

    // The layout for the current rect (recomputed when text, style, size or the rect changed).
    const TextLayout& Layout() const;
    // Text without tags.
    std::string PlainText() const;
    // The width this label gives `plain` (no markup) on one line, at fontSize (fontSizeMax when
    // auto-sized) and the label's style: the measure of one of its runs.
    float MeasureWidth(std::string_view plain) const;

    // Layout element: preferred size is the unwrapped text at fontSize (or fontSizeMax when auto-sized);
    // with word wrap on, the preferred height is that of the text wrapped at the current rect width.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float preferredWidth() const override;
    float preferredHeight() const override;
    std::string TypeName() const override { return "Label"; }

  private:
    struct SizeCache {
        uint64_t version = UINT64_MAX;
        const TextMeasurer* measurer = nullptr;
        float width = -1;  // the rect width it was computed for (preferred height with word wrap)
        float value = 0;
    };
    void Dirty(bool sizeMayChange = true);
    TextMeasurer& Measurer() const;
    const std::vector<RichTextSpan>& Spans() const;
    TextLayout Build(float size, Vector2 rectSize, bool wrap, TextMeasurer& measurer) const;
    void Place(TextLayout& layout, const Rect& rect) const;
    void Recolor(TextLayout& layout) const;

    std::string text_;
    float fontSize_ = 36;
    bool autoSize_ = false;
    float fontSizeMin_ = 10;
    float fontSizeMax_ = 72;
    FontStyle fontStyle_ = FontStyle::Normal;
    HorizontalAlign hAlign_ = HorizontalAlign::Center;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    bool wordWrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable Vector2 layoutForSize_{-1, -1};
    mutable uint64_t layoutVersion_ = 0;
    mutable uint64_t builtVersion_ = UINT64_MAX;
    mutable const TextMeasurer* builtMeasurer_ = nullptr;
    mutable std::vector<RichTextSpan> spans_;
    mutable uint64_t spansVersion_ = UINT64_MAX;
    mutable SizeCache preferredWidth_;
    mutable SizeCache preferredHeight_;
};

}  // namespace engine
