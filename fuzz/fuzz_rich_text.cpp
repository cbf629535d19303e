// Label markup and layout on any text: RichText::Parse and PlainText, then a Label laid out with
// the fixed text measurer in a rect, font settings and alignment chosen by the input's first bytes.
//   spans      valid UTF-8, none empty, neighbours differ in colour or style, and they spell PlainText
//   layout     finite numbers, an auto size within its bounds, runs in order along their line, and
//              every letter of the spans in the runs (only spaces and line breaks may go)
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"

namespace {

engine::Engine* TheEngine() {
    static engine::Engine* e = [] {
        auto* made = new engine::Engine();  // lives for the whole run; no text measurer: the fixed one
        made->MakeCurrent();
        return made;
    }();
    return e;
}

// The settings bytes: missing ones read as zero.
struct Settings {
    const uint8_t* data;
    size_t size;
    size_t next = 0;
    uint8_t Byte() { return next < size ? data[next++] : 0; }
};

// What a span's text shows apart from spaces and line breaks, as the label's tokenizer reads it
// ("\r\n" is one line break, a lone '\r' is shown).
std::string Letters(std::string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ' ' || t[i] == '\n') continue;
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        out += t[i];
    }
    return out;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    TheEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kSettings = 8;
    Settings settings{data, size < kSettings ? size : kSettings};
    const std::string_view text =
        size > kSettings ? fuzz::Text(data + kSettings, size - kSettings) : std::string_view{};

    // Markup.
    const std::vector<engine::RichTextSpan> spans = engine::RichText::Parse(text);
    const std::string plain = engine::RichText::PlainText(text);
    fuzz::Check(engine::Utf8::IsValid(plain), "PlainText gives valid UTF-8");
    std::string spelled;
    for (size_t i = 0; i < spans.size(); ++i) {
        fuzz::Check(!spans[i].text.empty(), "no span is empty");
        fuzz::Check(engine::Utf8::IsValid(spans[i].text), "spans are valid UTF-8");
        if (i > 0)
            fuzz::Check(spans[i].color != spans[i - 1].color || spans[i].style != spans[i - 1].style,
                        "neighbouring spans differ in colour or style");
        spelled += spans[i].text;
    }
    fuzz::Check(spelled == plain, "the spans spell PlainText");
    fuzz::Check(engine::RichText::Parse(text) == spans, "parsing is deterministic");

    // Layout.
    const uint8_t flags = settings.Byte();
    const bool rich = (flags & 1) != 0;
    const bool wrap = (flags & 2) != 0;
    const bool autoSize = (flags & 4) != 0;
    const bool bold = (flags & 8) != 0;
    const auto h = static_cast<engine::HorizontalAlign>((flags >> 4) % 3);
    const auto v = static_cast<engine::VerticalAlign>((flags >> 6) % 3);
    const float width = static_cast<float>(settings.Byte()) * 8.0f;   // 0 .. 2040
    const float height = static_cast<float>(settings.Byte()) * 8.0f;  // 0 .. 2040
    const float fontSize = 1.0f + static_cast<float>(settings.Byte());
    const float sizeMin = 1.0f + static_cast<float>(settings.Byte()) * 0.5f;
    const float sizeMax = 1.0f + static_cast<float>(settings.Byte());
    const float spacing = static_cast<float>(settings.Byte()) / 64.0f;  // 0 .. 4

    engine::GameObject* object = engine::GameObject::Create("label");
    object->rectTransform()->SetSizeDelta({width, height});
    auto* label = object->AddComponent<engine::Label>();
    label->SetRichText(rich);
    label->SetWordWrap(wrap);
    label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label->SetAlignment(h, v);
    label->SetFontSize(fontSize);
    label->SetLineSpacing(spacing);
    label->SetAutoSize(autoSize, sizeMin, sizeMax);
    label->SetText(std::string(text));

    const engine::TextLayout& layout = label->Layout();
    fuzz::Check(Finite(layout.fontSize) && Finite(layout.width) && Finite(layout.height) &&
                    Finite(layout.lineAdvance),
                "layout sizes are finite");
    fuzz::Check(layout.width >= 0 && layout.height >= 0, "layout sizes are not negative");
    if (autoSize) {
        const float lo = label->fontSizeMin(), hi = label->fontSizeMax();
        fuzz::Check(lo <= hi, "the auto-size bounds are in order");
        fuzz::Check(layout.fontSize >= lo - 1e-3f && layout.fontSize <= hi + 1e-3f,
                    "the auto size lies within its bounds");
    } else {
        fuzz::Check(layout.fontSize == label->fontSize(), "without auto-size the font size is used");
    }
    std::string shown;
    for (const engine::TextLine& line : layout.lines) {
        fuzz::Check(Finite(line.width) && Finite(line.baselineY), "line numbers are finite");
        fuzz::Check(line.width <= layout.width, "no line is wider than the layout");
        float x = -INFINITY;
        for (const engine::TextRun& run : line.runs) {
            fuzz::Check(Finite(run.x) && Finite(run.width) && run.width >= 0, "run numbers are finite");
            fuzz::Check(run.x >= x - 1e-3f * (1 + std::fabs(x)), "runs go left to right");
            x = run.x + run.width;
            fuzz::Check(engine::Utf8::IsValid(run.text), "runs are valid UTF-8");
            fuzz::Check(run.text.find('\n') == std::string::npos, "no run holds a line break");
            shown += run.text;
        }
    }
    std::string expected;
    if (rich) {
        for (const engine::RichTextSpan& span : spans) expected += Letters(span.text);
    } else {
        expected = Letters(engine::Utf8::Sanitize(text));
    }
    fuzz::Check(Letters(shown) == expected, "every letter of the text is laid out, in order");
    fuzz::Check(label->PlainText() == (rich ? plain : engine::Utf8::Sanitize(text)),
                "the label's plain text");
    fuzz::Check(Finite(label->preferredWidth()) && Finite(label->preferredHeight()),
                "preferred sizes are finite");
    // Laying out again without a change gives the same lines.
    fuzz::Check(label->Layout().lines.size() == layout.lines.size(), "the cached layout is kept");

    engine::GameObject::DestroyImmediate(object);
    // The destroyed label is freed at the end of a frame, as in the game: one frame per input keeps
    // the scene empty (without it every label ever made stays in memory).
    TheEngine()->Tick(1.0f / 60.0f);
    return 0;
}
