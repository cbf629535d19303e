/*
 * Turns a label's text and settings into positioned, colored runs, and answers how wide and tall
 * the text would like to be. Text is parsed into spans, cut into measured tokens, broken into
 * lines and merged into runs; a second step then aligns these in the rect and a third colors them.
 * Setters that change the outcome raise a shared version number, and the parsed spans, the
 * finished layout and both preferred sizes are each rebuilt on the next read that finds its stored
 * version out of date. Work is therefore lazy and done inside const getters, so several setters in
 * a row cost one rebuild. The caches also remember which measurer they used, since another one
 * gives other widths.
 */
#include "engine/Label.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Auto-size stops when the fitting and the failing size are this close.
constexpr float kAutoSizeStep = 0.05f;

// Lets float sums of advances that add up to exactly the rect width still fit.
inline float Slack(float limit) {
    // The allowance grows with the limit because float rounding does: a width of 100 gets 0.001 +
    // 0.001 = 0.002. An infinite limit needs none.
    return std::isfinite(limit) ? 1e-3f + 1e-5f * std::fabs(limit) : 0.0f;
}

// A piece of one span that is all word characters, all spaces, or a line break.
struct Piece {
    std::string text;
    // Empty when the text sets no color of its own; the run then takes the label's color.
    std::optional<Color> tag;
    FontStyle style = FontStyle::Normal;
    float width = 0;
};

enum class TokenKind { Word, Space, Newline };

// A word (possibly made of pieces of several spans), a run of spaces, or one line break.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::vector<Piece> pieces;
    float width = 0;
};

// A line being filled. Pieces go in only together with a word or when the line ends, so while
// hasWord is false during filling the line is still empty.
struct LineBuild {
    std::vector<Piece> pieces;
    float width = 0;
    bool hasWord = false;
};

TokenKind KindOf(char c) {
    return c == '\n' ? TokenKind::Newline : (c == ' ' ? TokenKind::Space : TokenKind::Word);
}

// Splits the spans into tokens and measures every piece at the given size. Spaces and newlines are
// ASCII, so a byte scan never cuts a multi-byte code point.
std::vector<Token> Tokenize(const std::vector<RichTextSpan>& spans, FontStyle baseStyle, float size,
                            TextMeasurer& measurer) {
    std::vector<Token> tokens;
    for (const RichTextSpan& span : spans) {
        // A bold label overrides the style of its spans; otherwise each span keeps its own.
        const FontStyle style = baseStyle == FontStyle::Bold ? FontStyle::Bold : span.style;
        const std::string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
                // Only the '\r' is skipped here; the '\n' after it makes the token on the next
                // turn. A '\r' without a '\n' behind it counts as a word character.
                ++i;  // "\r\n" is one line break
                continue;
            }
            const TokenKind kind = KindOf(t[i]);
            size_t j = i + 1;
            // A newline stays one byte long, so two in a row give two tokens and thus an empty
            // line between them. Other runs stop before a "\r\n", which keeps its '\r' out of the
            // word.
            if (kind != TokenKind::Newline)
                while (j < t.size() && KindOf(t[j]) == kind &&
                       !(t[j] == '\r' && j + 1 < t.size() && t[j + 1] == '\n'))
                    ++j;
            Piece piece{t.substr(i, j - i), span.color, style, 0};
            i = j;
            if (kind == TokenKind::Newline) {
                tokens.push_back({kind, {}, 0});
                continue;
            }
            piece.width = measurer.MeasureWidth(piece.text, size, style);
            // A word or space run continues across span boundaries.
            if (tokens.empty() || tokens.back().kind != kind) tokens.push_back({kind, {}, 0});
            // "ab" in one color followed directly by "cd" in another becomes one word of two
            // pieces, so a change of color or style is no place to wrap.
            tokens.back().width += piece.width;
            tokens.back().pieces.push_back(std::move(piece));
        }
    }
    return tokens;
}

// Breaks lines at newlines and, when limit is finite, at spaces and inside over-long words.
std::vector<LineBuild> BreakLines(std::vector<Token>& tokens, float limit, float size,
                                  TextMeasurer& measurer) {
    std::vector<LineBuild> lines;
    // Empty text has no lines at all, while a text of just "\n" has two empty ones.
    if (tokens.empty()) return lines;
    const float fit = limit + Slack(limit);
    LineBuild line;
    // Spaces wait here until it is known whether a word follows on the same line. Only then do
    // they count toward the line's width, so spaces at a wrap don't shift centered or
    // right-aligned text.
    std::vector<Piece> pendingSpaces;
    float pendingWidth = 0;

    auto dropPending = [&] {
        pendingSpaces.clear();
        pendingWidth = 0;
    };
    auto appendPending = [&] {
        for (Piece& p : pendingSpaces) line.pieces.push_back(std::move(p));
        line.width += pendingWidth;
        dropPending();
    };
    auto finishLine = [&] {
        lines.push_back(std::move(line));
        // A moved-from line keeps its old width and hasWord, so it has to be replaced by a fresh
        // one.
        line = LineBuild{};
        dropPending();
    };
    auto appendWord = [&](Token& word) {
        for (Piece& p : word.pieces) line.pieces.push_back(std::move(p));
        line.width += word.width;
        line.hasWord = true;
    };
    // A word wider than a whole line, from the start of an empty line: as many code points per line as
    // fit, at least one.
    auto breakWord = [&](Token& word) {
        for (const Piece& src : word.pieces) {
            Piece part{{}, src.tag, src.style, 0};
            for (size_t pos = 0; pos < src.text.size();) {
                const size_t start = pos;
                Utf8::DecodeNext(src.text, pos);
                const std::string_view cp = std::string_view(src.text).substr(start, pos - start);
                const float w = measurer.MeasureWidth(cp, size, src.style);
                // line.width already includes the unfinished part. The second condition lets a
                // code point wider than the limit onto an empty line; without it that line would
                // end empty.
                if (line.width + w > fit && (!line.pieces.empty() || !part.text.empty())) {
                    // Copied rather than moved, because part keeps its tag and style for the rest
                    // of the same source piece.
                    if (!part.text.empty()) line.pieces.push_back(part);
                    finishLine();
                    part.text.clear();
                    part.width = 0;
                }
                part.text.append(cp);
                part.width += w;
                line.width += w;
            }
            if (!part.text.empty()) line.pieces.push_back(std::move(part));
        }
        line.hasWord = true;
    };

    for (Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::Newline:
                // Spaces before a line break are kept if they fit and then count in the line's
                // width; otherwise they are dropped.
                if (line.width + pendingWidth <= fit) appendPending();
                finishLine();
                break;
            case TokenKind::Space:
                for (Piece& p : token.pieces) pendingSpaces.push_back(std::move(p));
                pendingWidth += token.width;
                break;
            case TokenKind::Word:
                // With a limit of 30 and characters 10 wide, "aa bb" needs 20 + 10 + 20 = 50, so
                // "bb" starts a new line and the space is dropped. "a b" needs exactly 30 and
                // stays whole.
                if (line.width + pendingWidth + token.width <= fit) {
                    appendPending();
                    appendWord(token);
                    break;
                }
                // Either branch leaves an empty line with no pending spaces, which is what
                // breakWord relies on.
                if (line.hasWord)
                    finishLine();  // wrap at the spaces before the word; they are dropped
                else
                    dropPending();  // leading spaces that do not fit with the word
                if (token.width <= fit)
                    appendWord(token);
                else
                    breakWord(token);
                break;
        }
    }
    if (line.width + pendingWidth <= fit) appendPending();
    // The last line has no newline to end it. A text ending in "\n" gets an empty last line here,
    // which counts in the height.
    finishLine();
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Settings

void Label::Dirty(bool sizeMayChange) {
    ++layoutVersion_;
    layoutValid_ = false;
    if (sizeMayChange)
        if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Dirty();
}

// Returns false when the value must be ignored, and changes a negative size to 0 in the caller's
// variable. NaN is refused because it equals nothing, so the setters' "unchanged" test would never
// hold.
static bool CheckedSize(const char* what, float& size) {
    if (std::isnan(size)) {
        Log::Warning(std::string("Label: ") + what + " is not a number; ignored");
        return false;
    }
    if (size < 0) {
        Log::Warning(std::string("Label: ") + what + " " + std::to_string(size) + " is negative; using 0");
        size = 0;
    }
    return true;
}

void Label::SetFontSize(float size) {
    if (!CheckedSize("font size", size) || size == fontSize_) return;
    fontSize_ = size;
    Dirty();
}

void Label::SetAutoSize(bool on, float minSize, float maxSize) {
    // Both sizes are checked before anything is stored, so one NaN leaves all three settings as
    // they were, including the on/off switch.
    if (!CheckedSize("minimum font size", minSize) || !CheckedSize("maximum font size", maxSize)) return;
    if (minSize > maxSize) {
        Log::Warning("Label: minimum font size " + std::to_string(minSize) + " above the maximum " +
                     std::to_string(maxSize) + "; swapped");
        std::swap(minSize, maxSize);
    }
    if (on == autoSize_ && minSize == fontSizeMin_ && maxSize == fontSizeMax_) return;
    autoSize_ = on;
    fontSizeMin_ = minSize;
    fontSizeMax_ = maxSize;
    Dirty();
}

void Label::SetFontSizeMin(float size) {
    if (!CheckedSize("minimum font size", size) || size == fontSizeMin_) return;
    fontSizeMin_ = size;
    // The maximum is pulled along to keep min <= max: with 10 to 20, a new minimum of 30 gives 30
    // to 30.
    if (fontSizeMax_ < size) fontSizeMax_ = size;
    Dirty();
}

void Label::SetFontSizeMax(float size) {
    if (!CheckedSize("maximum font size", size) || size == fontSizeMax_) return;
    fontSizeMax_ = size;
    // The mirror case: with 10 to 20, a new maximum of 5 gives 5 to 5.
    if (fontSizeMin_ > size) fontSizeMin_ = size;
    Dirty();
}

void Label::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Dirty();
}

void Label::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    Dirty(false);  // positions move, sizes do not
}

void Label::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    Dirty();
}

void Label::SetRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    Dirty();
}

void Label::SetLineSpacing(float spacing) {
    if (std::isnan(spacing)) {
        Log::Warning("Label: line spacing is not a number; ignored");
        return;
    }
    if (spacing == lineSpacing_) return;
    // Negative and zero factors are accepted as they are; only NaN is refused.
    lineSpacing_ = spacing;
    Dirty();
}

void Label::SetColor(Color c) {
    if (c == color()) return;
    Graphic::SetColor(c);
    // Color moves nothing, so a valid layout is repainted in place instead of being rebuilt. An
    // invalid one gets its color in the next Layout call.
    if (layoutValid_) Recolor(layout_);
}

std::string Label::PlainText() const {
    if (richText_) return RichText::PlainText(text_);
    return Utf8::Sanitize(text_);
}

// ---------------------------------------------------------------------------------------------------
// Layout

TextMeasurer& Label::Measurer() const {
    static FixedTextMeasurer fallback;
    Engine* engine = nullptr;
    if (Scene* s = scene()) engine = s->engine();
    if (!engine) engine = Engine::Current();
    if (engine && engine->textMeasurer) return *engine->textMeasurer;
    return fallback;
}

// The returned reference holds until the spans are parsed again, which happens on the first call
// after any Dirty.
const std::vector<RichTextSpan>& Label::Spans() const {
    if (spansVersion_ != layoutVersion_) {
        if (richText_) {
            spans_ = RichText::Parse(text_);
        } else {
            spans_.clear();
            if (!text_.empty()) spans_.push_back({Utf8::Sanitize(text_), std::nullopt, FontStyle::Normal});
        }
        spansVersion_ = layoutVersion_;
    }
    return spans_;
}

// Lines and runs at one size, x from each line's start, and the block size; no alignment yet.
TextLayout Label::Build(float size, Vector2 rectSize, bool wrap, TextMeasurer& measurer) const {
    TextLayout out;
    out.fontSize = size;
    out.metrics = measurer.Metrics(size, fontStyle_);
    out.lineAdvance = out.metrics.lineHeight * lineSpacing_;
    std::vector<Token> tokens = Tokenize(Spans(), fontStyle_, size, measurer);
    // A width of zero or less turns wrapping off instead of putting each code point on its own
    // line. preferredHeight uses this by passing -1.
    const float limit = wrap && rectSize.x > 0 ? rectSize.x : kInfinity;
    std::vector<LineBuild> built = BreakLines(tokens, limit, size, measurer);
    out.lines.reserve(built.size());
    for (LineBuild& b : built) {
        TextLine line;
        for (Piece& p : b.pieces) {
            // Neighbors with equal color tag and style are joined, so a plain line of many words
            // ends up as one run.
            if (!line.runs.empty() && line.runs.back().tagColor == p.tag &&
                line.runs.back().style == p.style) {
                TextRun& run = line.runs.back();
                run.text += p.text;
                run.width += p.width;
            } else {
                TextRun run;
                run.text = std::move(p.text);
                run.style = p.style;
                // line.width is still the width before this piece, which is where the run starts.
                run.x = line.width;
                run.width = p.width;
                run.tagColor = p.tag;
                line.runs.push_back(std::move(run));
            }
            line.width += p.width;
        }
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    }
    // The first line takes ascent plus descent and each further one a full advance: with 8, 2 and
    // an advance of 12, three lines are 10 + 24 = 34 high. Line spacing therefore has no effect on
    // a single line.
    if (!out.lines.empty())
        out.height = out.metrics.ascent + out.metrics.descent +
                     static_cast<float>(out.lines.size() - 1) * out.lineAdvance;
    out.overflowed =
        out.height > rectSize.y + Slack(rectSize.y) || out.width > rectSize.x + Slack(rectSize.x);
    return out;
}

// Aligns the lines inside the rect and sets the baselines (x from the rect's left, y local).
void Label::Place(TextLayout& layout, const Rect& rect) const {
    float top = rect.yMax();
    if (vAlign_ == VerticalAlign::Middle)
        top = rect.center().y + layout.height * 0.5f;
    else if (vAlign_ == VerticalAlign::Bottom)
        top = rect.yMin() + layout.height;
    float baseline = top - layout.metrics.ascent;
    for (TextLine& line : layout.lines) {
        float offset = 0;
        if (hAlign_ == HorizontalAlign::Center)
            offset = (rect.width - line.width) * 0.5f;
        else if (hAlign_ == HorizontalAlign::Right)
            offset = rect.width - line.width;
        for (TextRun& run : line.runs) run.x += offset;
        line.baselineY = baseline;
        baseline -= layout.lineAdvance;
    }
}

void Label::Recolor(TextLayout& layout) const {
    const Color base = color();
    for (TextLine& line : layout.lines)
        for (TextRun& run : line.runs)
            run.color = run.tagColor ? run.tagColor->WithAlpha(run.tagColor->a * base.a) : base;
}

const TextLayout& Label::Layout() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the rect is empty, so nothing wraps.
    const Rect rect = rt ? rt->rect() : Rect{};
    const Vector2 size{rect.width, rect.height};
    TextMeasurer& measurer = Measurer();
    if (layoutValid_ && builtVersion_ == layoutVersion_ && builtMeasurer_ == &measurer &&
        layoutForSize_ == size)
        return layout_;

    if (!autoSize_) {
        layout_ = Build(fontSize_, size, wordWrap_, measurer);
    } else {
        // The largest size is tried first, so text that fits there costs a single build.
        layout_ = Build(fontSizeMax_, size, wordWrap_, measurer);
        if (layout_.overflowed) {
            TextLayout low = Build(fontSizeMin_, size, wordWrap_, measurer);
            if (!low.overflowed) {
                // lo always fits and hi never does.
                float lo = fontSizeMin_, hi = fontSizeMax_;
                // Halves the range until it is small enough: from 10 to 40 that takes ten builds,
                // 30 / 1024 being the first width under 0.05. low holds the layout built at lo, so
                // the result needs no further build.
                while (hi - lo > kAutoSizeStep) {
                    const float mid = 0.5f * (lo + hi);
                    TextLayout trial = Build(mid, size, wordWrap_, measurer);
                    if (trial.overflowed) {
                        hi = mid;
                    } else {
                        lo = mid;
                        low = std::move(trial);
                    }
                }
            }
            layout_ = std::move(low);  // at fontSizeMin_ it keeps overflowed set
        }
    }
    Place(layout_, rect);
    Recolor(layout_);
    layoutValid_ = true;
    builtVersion_ = layoutVersion_;
    builtMeasurer_ = &measurer;
    layoutForSize_ = size;
    return layout_;
}

// ---------------------------------------------------------------------------------------------------
// Layout element

float Label::MeasureWidth(std::string_view plain) const {
    // Measures the string as given in the label's base style: tags are not parsed and lines are
    // not broken. With auto-size on, the maximum size is used, as for the preferred sizes.
    return Measurer().MeasureWidth(plain, autoSize_ ? fontSizeMax_ : fontSize_, fontStyle_);
}

float Label::preferredWidth() const {
    TextMeasurer& measurer = Measurer();
    SizeCache& c = preferredWidth_;
    if (c.version != layoutVersion_ || c.measurer != &measurer) {
        const float size = autoSize_ ? fontSizeMax_ : fontSize_;
        // Unlimited room and no wrapping give the widest line between the text's own line breaks.
        // The result does not depend on the rect, so its width is not part of the cache check.
        c.value = Build(size, {kInfinity, kInfinity}, false, measurer).width;
        c.version = layoutVersion_;
        c.measurer = &measurer;
    }
    return c.value;
}

float Label::preferredHeight() const {
    TextMeasurer& measurer = Measurer();
    const RectTransform* rt = rectTransform();
    // With wrapping on, the height follows the rect's current width, so ask for it after the width
    // is set. Otherwise -1 stands in, and resizing the rect does not outdate the cached height.
    const float width = wordWrap_ && rt ? rt->rect().width : -1;
    SizeCache& c = preferredHeight_;
    if (c.version != layoutVersion_ || c.measurer != &measurer || c.width != width) {
        const float size = autoSize_ ? fontSizeMax_ : fontSize_;
        c.value = Build(size, {width, kInfinity}, wordWrap_, measurer).height;
        c.version = layoutVersion_;
        c.measurer = &measurer;
        c.width = width;
    }
    return c.value;
}

}  // namespace engine
