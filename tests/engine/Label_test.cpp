// Rich-text markup and label layout: wrapping, alignment, auto-size, colour runs, preferred sizes and
// the layout cache. Numbers come from FixedTextMeasurer: at font size 10 a letter is 6 wide, a space 3,
// ascent 8, descent 2, line height 12.
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/TextMeasurer.h"
#include "engine/Utf8.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------------------------------------------
// RichText

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// Built from bytes because 0x80 is 128 of 255, about 0.502; a plain 0.5 would not compare equal to
// the colour parsed from #FF000080.
const Color kHalfRed = Color::FromBytes(255, 0, 0, 128);

// One input with the exact spans expected from it. A span with no colour stands for text outside
// any accepted colour tag, so whoever draws it must supply a colour.
struct RichCase {
    const char* name;
    std::string markup;
    std::vector<RichTextSpan> spans;
};

// The table fixes the rule that markup which can't be read as a tag stays in the text character
// for character. A closing tag counts only while a matching tag is open: after the refused #GG0000
// the </color> has nothing to close, so it is kept as text too. Bold and colour are tracked
// separately, which is why "<b><color=#FF0000>a</b>b</color>" gives a bold red "a" and then a
// normal red "b".
TEST(RichText, ParsesTagsAndKeepsEverythingElseAsText) {
    using S = RichTextSpan;
    constexpr auto N = FontStyle::Normal;
    constexpr auto B = FontStyle::Bold;
    const RichCase cases[] = {
        {"plain", "plain text", {S{"plain text", std::nullopt, N}}},
        {"empty", "", {}},
        {"one colour",
         "a<color=#FF000080>red</color>b",
         {S{"a", std::nullopt, N}, S{"red", kHalfRed, N}, S{"b", std::nullopt, N}}},
        {"nested colours",
         "<color=#FF0000FF>r<color=#00FF00FF>g</color>r</color>x",
         {S{"r", kRed, N}, S{"g", kGreen, N}, S{"r", kRed, N}, S{"x", std::nullopt, N}}},
        {"six-digit colour is opaque", "<color=#00FF00>g</color>", {S{"g", kGreen, N}}},
        {"tag names ignore case, quotes allowed", "<COLOR=\"#00ff00\">g</Color>", {S{"g", kGreen, N}}},
        {"bold", "x<b>y</b>z", {S{"x", std::nullopt, N}, S{"y", std::nullopt, B}, S{"z", std::nullopt, N}}},
        {"bold and colour overlap", "<b><color=#FF0000>a</b>b</color>", {S{"a", kRed, B}, S{"b", kRed, N}}},
        {"unknown tag kept", "<i>x</i>", {S{"<i>x</i>", std::nullopt, N}}},
        {"bad colour kept, its close too",
         "<color=#GG0000>x</color>",
         {S{"<color=#GG0000>x</color>", std::nullopt, N}}},
        {"short colour kept", "<color=#F00>x", {S{"<color=#F00>x", std::nullopt, N}}},
        {"unclosed colour runs to the end",
         "a<color=#FF0000>rest",
         {S{"a", std::nullopt, N}, S{"rest", kRed, N}}},
        {"unterminated tag", "a <color=#FF0000 b", {S{"a <color=#FF0000 b", std::nullopt, N}}},
        {"stray '<'", "1 < 2", {S{"1 < 2", std::nullopt, N}}},
        {"'<' before a tag", "a<<b>c</b>", {S{"a<", std::nullopt, N}, S{"c", std::nullopt, B}}},
        {"'>' alone", "2 > 1 >", {S{"2 > 1 >", std::nullopt, N}}},
        {"close with nothing open", "x</b></color>", {S{"x</b></color>", std::nullopt, N}}},
        {"empty tag pair leaves nothing", "<color=#FF0000></color>", {}},
        {"newlines stay in the text", "<color=#FF0000>a\nb</color>", {S{"a\nb", kRed, N}}},
        {"invisible spacer", "<color=#00000000>.</color>", {S{".", Color::Clear(), N}}},
        {"bad bytes replaced",
         "a\xFF<b>\xC3</b>",
         {S{"a\xEF\xBF\xBD", std::nullopt, N}, S{"\xEF\xBF\xBD", std::nullopt, B}}},
    };
    // Every row checks both functions. The plain text is built by joining the expected spans, so
    // PlainText has to drop and keep exactly the same tags as Parse.
    for (const RichCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.markup), c.spans) << c.name;
        std::string plain;
        for (const RichTextSpan& s : c.spans) plain += s.text;
        EXPECT_EQ(RichText::PlainText(c.markup), plain) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------
// Label

// Counts the measurer's calls, to see when the label lays out again.
class CountingMeasurer final : public TextMeasurer {
  public:
    // Only width measurements are counted; Metrics passes through uncounted. A test that compares
    // counts therefore sees whether text was measured again, not whether font metrics were read.
    float MeasureWidth(std::string_view utf8, float fontSize, FontStyle style) override {
        ++calls;
        return inner.MeasureWidth(utf8, fontSize, style);
    }
    FontMetrics Metrics(float fontSize, FontStyle style) override { return inner.Metrics(fontSize, style); }
    // Nothing resets this, so tests store the value at one point and compare it with a later one.
    int calls = 0;
    FixedTextMeasurer inner;
};

// GoogleTest builds a new fixture for each test, so labels, queued layouts and the measurer set on
// the engine don't carry over from one test to the next.
class LabelTest : public ::testing::Test {
  protected:
    // A label in a rect of that size centred on the canvas origin (local rect from -size/2 to size/2).
    Label* MakeLabel(const std::string& text, Vector2 size, float fontSize = 10) {
        GameObject* o = GameObject::Create("label", nullptr);
        // Both anchors sit at the same point, so the size delta is the rect's size and the canvas
        // size has no influence on the numbers.
        o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* label = o->AddComponent<Label>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        // Set explicitly so that a test which names no alignment can count x from the rect's left
        // edge, as the run positions 6 and 12 in the colour test do.
        label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
        return label;
    }
    // Joins the runs of a line, which hides where colours or styles split it: the runs "ab" and
    // "cd" come back as "abcd". Tests that care about the split read the runs themselves.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> out;
        for (const TextLine& line : layout.lines) {
            std::string s;
            for (const TextRun& run : line.runs) s += run.text;
            out.push_back(s);
        }
        return out;
    }
    static std::vector<float> Widths(const TextLayout& layout) {
        std::vector<float> out;
        for (const TextLine& line : layout.lines) out.push_back(line.width);
        return out;
    }
    Engine engine;
};

// The widths are chosen around the fixed metric. "hello world" is 5 * 6 + 3 + 5 * 6 = 63 and fits
// in 70, while adding " again" makes 96 and forces a wrap. A width of 30 holds exactly five
// letters, so the twelve-letter word splits into 5, 5 and 2. At width 4 not even one letter fits,
// yet each line still takes one, which keeps the breaking loop moving forward.
TEST_F(LabelTest, WrapsAtSpacesAndBreaksOverlongWords) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits on one line", "hello world", 100, {"hello world"}},
        {"wraps at the space, which is dropped", "hello world again", 70, {"hello world", "again"}},
        {"several spaces at a wrap are dropped", "ab   cd", 20, {"ab", "cd"}},
        {"long word starts a new line and breaks", "ab abcdefghijkl", 30, {"ab", "abcde", "fghij", "kl"}},
        {"one code point per line at least", "abc", 4, {"a", "b", "c"}},
        {"breaks between code points, not bytes", "ñandúß", 18, {"ñan", "dúß"}},
        {"leading spaces kept when they fit", "  ab", 60, {"  ab"}},
        {"leading spaces dropped when they do not", "    abcd", 30, {"abcd"}},
        {"word across colour tags stays whole", "xx ab<color=#FF0000>cd</color>", 30, {"xx", "abcd"}},
        {"explicit newlines", "a\n\nb\n", 100, {"a", "", "b", ""}},
        {"CRLF is one break", "a\r\nb", 100, {"a", "b"}},
        {"spaces before a newline kept", "ab  \ncd", 100, {"ab  ", "cd"}},
    };
    for (const Case& c : cases) {
        Label* label = MakeLabel(c.text, {c.width, 200});
        EXPECT_EQ(Lines(label->Layout()), c.lines) << c.name;
        // Only a line of a single code point may be wider than the rect.
        const std::vector<std::string> lines = Lines(label->Layout());
        // Checks the width the layout reports and not just the text, so a line that was broken
        // correctly but measured with its dropped spaces would fail here. The small margin absorbs
        // float rounding.
        for (size_t i = 0; i < lines.size(); ++i)
            if (Utf8::Length(lines[i]) > 1)
                EXPECT_LE(label->Layout().lines[i].width, c.width + 1e-3f) << c.name;
    }

    Label* label = MakeLabel("hello world again", {70, 200});
    // The space dropped at the wrap is not part of the width: the first line is 63, not 66, and
    // "again" is 5 * 6 = 30.
    EXPECT_EQ(Widths(label->Layout()), (std::vector<float>{63, 30}));
    label->SetWordWrap(false);
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"hello world again"}));
    EXPECT_TRUE(label->Layout().overflowed);  // wider than the rect
}

TEST_F(LabelTest, AlignsLinesInsideTheRect) {
    // Rect 100 x 100 around the origin; "abc" is 18 wide, "a" 6; two lines of spacing 1.5 are 28 high.
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float x0, x1;        // first run of each line, from the rect's left
        float base0, base1;  // baselines in local y
    };
    // Local y runs from 50 at the top to -50 at the bottom. The block is one line of 8 + 2 plus
    // one step of 12 * 1.5 = 18. At the top the baselines are 50 - 8 = 42 and 42 - 18 = 24. In the
    // middle the block starts at 14, giving 6 and -12; at the bottom it starts at -50 + 28 = -22,
    // giving -30 and -48. Each line is aligned by its own width: centred, (100 - 18) / 2 = 41 and
    // (100 - 6) / 2 = 47.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0, 42, 24},
        {HorizontalAlign::Center, VerticalAlign::Middle, 41, 47, 6, -12},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 82, 94, -30, -48},
    };
    for (const Case& c : cases) {
        Label* label = MakeLabel("abc\na", {100, 100});
        label->SetLineSpacing(1.5f);
        label->SetAlignment(c.h, c.v);
        const TextLayout& layout = label->Layout();
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.height, 28);
        EXPECT_FLOAT_EQ(layout.lines[0].runs[0].x, c.x0);
        EXPECT_FLOAT_EQ(layout.lines[1].runs[0].x, c.x1);
        EXPECT_FLOAT_EQ(layout.lines[0].baselineY, c.base0);
        EXPECT_FLOAT_EQ(layout.lines[1].baselineY, c.base1);
    }

    // A single line: the first baseline is the ascent below the block's top.
    Label* one = MakeLabel("abc", {100, 100});
    // The block is 10 high, so centring puts its top at 5. Line spacing adds nothing to a single
    // line: with the line height of 12 the top would be at 6.
    one->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    EXPECT_FLOAT_EQ(one->Layout().lines[0].baselineY, 5 - 8);
    one->SetAlignment(HorizontalAlign::Center, VerticalAlign::Bottom);
    // The block's bottom rests on the rect's bottom, which leaves the baseline one descent above
    // it.
    EXPECT_FLOAT_EQ(one->Layout().lines[0].baselineY, -50 + 2);
}

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits) {
    // "abcd efgh" is 5.1 em on one line; wrapped it is two lines 2.4 em wide and 2.2 em high. In a
    // 100 x 100 rect one line fits up to 19.6 and two lines up to 100 / 2.4 = 41.67 (height allows 45.45).
    Label* label = MakeLabel("abcd efgh", {100, 100});
    label->SetAutoSize(true, 10, 72);
    const TextLayout& layout = label->Layout();
    // The result may stop up to half a unit short of the exact limit, but the next check doesn't
    // let it go over, because a size above the limit would overflow.
    EXPECT_NEAR(layout.fontSize, 100 / 2.4f, 0.5f);
    EXPECT_LE(layout.fontSize, 100 / 2.4f + 1e-3f);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"abcd", "efgh"}));
    EXPECT_FALSE(layout.overflowed);
    EXPECT_LE(layout.height, 100);

    // Without wrapping only the single line can fit.
    label->SetWordWrap(false);
    EXPECT_NEAR(label->Layout().fontSize, 100 / 5.1f, 0.5f);
    EXPECT_LE(label->Layout().width, 100 + 1e-3f);

    // Short text takes the maximum.
    label->SetText("ab");
    // At 72 "ab" is 2 * 0.6 * 72 = 86.4 wide and 72 high, so the upper bound is what limits the
    // size here, not the rect.
    EXPECT_FLOAT_EQ(label->Layout().fontSize, 72);

    // Even the minimum overflows: the minimum, flagged.
    Label* tiny = MakeLabel("abcdefgh", {20, 10});
    tiny->SetAutoSize(true, 10, 30);
    // At size 10 three letters fill 18 of the 20 units, so the word breaks into three lines, 10 +
    // 2 * 12 = 34 high in a rect of 10.
    EXPECT_FLOAT_EQ(tiny->Layout().fontSize, 10);
    EXPECT_TRUE(tiny->Layout().overflowed);

    // The range follows its bounds; crossing bounds are put in order with a warning.
    LogCapture log;
    tiny->SetAutoSize(true, 40, 20);
    EXPECT_EQ(tiny->fontSizeMin(), 20);
    EXPECT_EQ(tiny->fontSizeMax(), 40);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A maximum set below the current minimum of 20 pulls the minimum down with it, so the range
    // stays ordered.
    tiny->SetFontSizeMax(15);
    EXPECT_EQ(tiny->fontSizeMin(), 15);
}

// A tag's colour replaces the label's red, green and blue but is multiplied by its alpha: b has
// 128 / 255 * 0.5, about 0.25. Text outside colour tags takes the label's colour whole, and that
// includes the bold run.
TEST_F(LabelTest, RunsCarryTagColoursTimesTheLabelAlphaAndStyles) {
    Label* label = MakeLabel("a<color=#FF000080>b</color><b>c</b>", {100, 100});
    label->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextRun>& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, kHalfRed.a * 0.5f}));
    EXPECT_EQ(runs[2].style, FontStyle::Bold);
    EXPECT_EQ(runs[2].color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FLOAT_EQ(runs[1].x, 6);
    EXPECT_FLOAT_EQ(runs[2].x, 12);

    // A new label colour recolours the cached runs.
    label->SetAlpha(1);
    // The factor is now 1, so b returns to the tag's own alpha. A layout that multiplied the alpha
    // already stored in its runs would keep the earlier half.
    EXPECT_FLOAT_EQ(label->Layout().lines[0].runs[1].color.a, kHalfRed.a);
    EXPECT_FLOAT_EQ(label->Layout().lines[0].runs[0].color.a, 1);

    // A bold label is bold throughout; without rich text the tags are shown.
    label->SetFontStyle(FontStyle::Bold);
    for (const TextRun& run : label->Layout().lines[0].runs) EXPECT_EQ(run.style, FontStyle::Bold);
    label->SetRichText(false);
    // The raw markup is 35 characters without a space, too long for 100 units, so wrapping would
    // break it up and the comparison with one line would fail.
    label->SetWordWrap(false);
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"a<color=#FF000080>b</color><b>c</b>"}));
    EXPECT_EQ(label->PlainText(), label->text());
    label->SetRichText(true);
    EXPECT_EQ(label->PlainText(), "abc");
}

// The rect is only 10 high and the preferred heights go beyond that, so the rect's height doesn't
// limit them. Its width matters for the wrapped height alone: at 40 "hello" and "world" need a
// line each.
TEST_F(LabelTest, PreferredSizeIsTheUnwrappedTextOrTheWrappedHeight) {
    Label* label = MakeLabel("hello world", {40, 10});
    EXPECT_FLOAT_EQ(label->preferredWidth(), 63);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 10 + 12);  // wrapped at the rect width 40
    label->SetWordWrap(false);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 10);
    label->SetAutoSize(true, 5, 20);
    // The upper bound of 20 is twice the size used before, so 63 becomes 126.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 126);  // at the maximum
    label->SetAutoSize(false);
    label->SetText("ab\ncdef");
    // The widest line counts: "cdef" is 4 * 6 = 24. The explicit newline still makes two lines
    // with wrapping off, hence the height of 22.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 24);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 22);

    // The wrapped height follows the rect width.
    label->SetWordWrap(true);
    label->SetText("aa bb cc");
    label->rectTransform()->SetSizeDelta({60, 10});
    EXPECT_FLOAT_EQ(label->preferredHeight(), 10);
    label->rectTransform()->SetSizeDelta({15, 10});
    // At 60 the text, 42 wide, stays on one line. At 15 a word of 12 fits but two words need 27,
    // so each word takes its own line.
    EXPECT_FLOAT_EQ(label->preferredHeight(), 10 + 2 * 12);
    EXPECT_FLOAT_EQ(label->preferredWidth(), 42);  // unwrapped whatever the width
}

TEST_F(LabelTest, VerticalGroupGivesTheWrappedHeightAndFollowsNewText) {
    GameObject* column = GameObject::Create("column", nullptr);
    column->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 300});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // With force-expand on, the label would be stretched towards the column's 300 and its height
    // would say nothing about the text. It is set before the first tick, so no SetDirty is needed.
    group->childForceExpandHeight = false;
    GameObject* o = GameObject::Create("label", column);
    auto* label = o->AddComponent<Label>();
    label->SetFontSize(10);
    label->SetText("hello");
    engine.Tick(1 / 60.f);
    // "hello" is just 30 wide; the column gives the label its full width of 40, and that is the
    // width the text is then wrapped at.
    EXPECT_FLOAT_EQ(o->rectTransform()->size().x, 40);
    EXPECT_FLOAT_EQ(o->rectTransform()->size().y, 10);

    label->SetText("hello world");  // two lines at width 40
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(o->rectTransform()->size().y, 22);
}

TEST_F(LabelTest, LaysOutAgainOnlyWhenSomethingChanged) {
    auto measurer = std::make_shared<CountingMeasurer>();
    // Set before the label is made, so the label's first measurement is already counted.
    engine.textMeasurer = measurer;
    Label* label = MakeLabel("some words here", {60, 100});
    engine.Tick(1 / 60.f);

    label->Layout();
    int calls = measurer->calls;
    EXPECT_GT(calls, 0);
    for (int i = 0; i < 5; ++i) {
        engine.Tick(1 / 60.f);
        label->Layout();
        label->SetText("some words here");  // the same text
        // The last pass has i = 4, which is even, so the colour ends as red; the check after the
        // loop relies on this.
        label->SetColor(i % 2 ? kGreen : kRed);
    }
    // Five ticks, repeated Layout calls, equal text and new colours must not measure at all, while
    // the red found next shows that the cached runs were still recoloured.
    EXPECT_EQ(measurer->calls, calls);
    EXPECT_EQ(label->Layout().lines[0].runs[0].color, kRed);

    label->rectTransform()->SetSizeDelta({200, 100});
    // All three words are 13 * 6 + 2 * 3 = 84 wide: too much for the former 60, enough room in
    // 200. The larger count then shows that a changed size drops the cached layout.
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"some words here"}));
    EXPECT_GT(measurer->calls, calls);
    calls = measurer->calls;
    label->rectTransform()->SetAnchoredPosition({30, 30});  // moving keeps the size
    label->Layout();
    EXPECT_EQ(measurer->calls, calls);

    // Text changes queue the layout of the rect (so groups sized by text re-lay); colours do not.
    engine.Tick(1 / 60.f);
    label->SetColor(kGreen);
    EXPECT_FALSE(engine.scene().HasLayoutDirty());
    label->SetText("other");
    EXPECT_TRUE(engine.scene().HasLayoutDirty());
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"other"}));

    // Without a measurer from the platform the fixed metric is used.
    engine.textMeasurer = nullptr;
    // The measurer can be swapped while labels exist. "other" is 5 * 6 = 30 by the fixed metric.
    EXPECT_FLOAT_EQ(label->Layout().width, 30);
}

TEST_F(LabelTest, EmptyAndBrokenTextNeverFail) {
    Label* label = MakeLabel("", {100, 100});
    // Empty text gives no lines at all, unlike text ending in a newline, which gives an empty last
    // line. Code reading lines[0] has to allow for this.
    EXPECT_TRUE(label->Layout().lines.empty());
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(label->preferredHeight(), 0);
    EXPECT_FALSE(label->Layout().overflowed);
    label->SetText("\xFF\xC3 ok");
    // 0xFF can't occur in UTF-8 and 0xC3 lacks the byte that should follow it; each becomes its
    // own U+FFFD, three bytes long.
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD ok"}));

    LogCapture log;
    label->SetFontSize(-3);
    label->SetFontSize(std::nanf(""));
    EXPECT_EQ(label->fontSize(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // Random markup, bytes and sizes: a layout comes back, and every line with more than one code
    // point fits the width.
    std::mt19937 random(3);
    // The space is listed twice to get more wraps. 0xC3 followed by 0xA9 forms one valid letter,
    // while either alone is broken, so both valid and broken sequences turn up.
    const char alphabet[] = {'a', 'b', ' ', ' ', '\n', '<', '>', '/', '#', 'F', '0', '\xC3', '\xA9', '\xFF'};
    const std::string tags[] = {"<color=#FF0000>", "</color>", "<b>", "</b>", "<color=#00FF0080>"};
    // The upper bound is inclusive: 14 characters and 5 tags need the values 0 to 18, which is 14
    // + 4. A 14 picks the first tag and an 18 the last. A tag added to the list needs this bound
    // raised.
    std::uniform_int_distribution<int> pick(0, sizeof alphabet + 4), length(0, 40), width(0, 80);
    // The size is still 0 from the checks above; without this the rounds that don't auto-size
    // would lay out text of no size.
    label->SetFontSize(10);
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            int k = pick(random);
            text += k < static_cast<int>(sizeof alphabet) ? std::string(1, alphabet[k])
                                                          : tags[k - sizeof alphabet];
        }
        const float w = static_cast<float>(width(random));
        label->SetText(text);
        label->SetAutoSize(i % 3 == 0, 5, 30);
        label->rectTransform()->SetSizeDelta({w, 40});
        const TextLayout& layout = label->Layout();
        for (const TextLine& line : layout.lines) {
            std::string s;
            for (const TextRun& run : line.runs) s += run.text;
            ASSERT_TRUE(Utf8::IsValid(s)) << text;
            // A width of 0 is left out because no line could fit it; the layout must still come
            // back.
            if (w > 0 && Utf8::Length(s) > 1) ASSERT_LE(line.width, w + 1e-2f) << text;
        }
    }
}

}  // namespace
