#pragma once
// A rich-text label: UTF-8 text with <color=#RRGGBBAA>...</color> runs (also <color=#RRGGBB>, <b>, and
// "\n" line breaks), horizontal and vertical alignment, word wrapping, and auto-size: the largest font
// size between fontSizeMin and fontSizeMax at which the text fits the rect. The layout (lines, runs,
// positions) is computed here with the engine's TextMeasurer, so headless layout equals the drawn one.
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/LayoutTypes.h"
#include "engine/Math.h"
#include "engine/TextMeasurer.h"

namespace engine {

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

// One styled piece of a laid-out line, in the label's local space (x from the rect's left, baseline y).
struct TextRun {
    std::string text;
    Color color;       // the label colour unless a colour tag says otherwise
    FontStyle style = FontStyle::Normal;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float baselineY = 0;  // local y of the baseline (rect coordinates, y up)
};

struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;    // the size used (after auto-size)
    float width = 0;       // widest line
    float height = 0;      // all lines
    bool overflowed = false;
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
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    VerticalAlign verticalAlign() const { return vAlign_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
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

    // Layout element: preferred size is the unwrapped text at fontSize (or fontSizeMax when auto-sized).
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float preferredWidth() const override;
    float preferredHeight() const override;
    std::string TypeName() const override { return "Label"; }

private:
    void Dirty();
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
};

}  // namespace engine
