/*
 * Splits label markup into styled spans in one pass from left to right. Plain text gathers in a
 * pending buffer, which is flushed into a span just before a tag changes the style. Open colours
 * form a stack and bold is a depth count, so the two kinds may overlap without closing each other.
 * Whatever ReadTag rejects goes back into the text.
 */
#include "engine/RichText.h"

#include <cctype>

#include "engine/Utf8.h"

namespace engine {

namespace {

enum class TagKind { None, OpenColor, CloseColor, OpenBold, CloseBold };

// The colour has meaning only for OpenColor.
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values, which bytes above 127 can be where char is
    // signed, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The content between '<' and '>'; TagKind::None when it is not one of our tags.
Tag ReadTag(std::string_view content) {
    if (EqualsIgnoreCase(content, "b")) return {TagKind::OpenBold, {}};
    if (EqualsIgnoreCase(content, "/b")) return {TagKind::CloseBold, {}};
    if (EqualsIgnoreCase(content, "/color")) return {TagKind::CloseColor, {}};
    constexpr std::string_view kColor = "color=";
    if (content.size() > kColor.size() && EqualsIgnoreCase(content.substr(0, kColor.size()), kColor)) {
        std::string_view value = content.substr(kColor.size());
        // The length check keeps a lone quote from counting as its own closing partner.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // A value that is no valid colour falls through to None, so the whole tag is shown.
        if (std::optional<Color> c = Color::FromHex(value)) return {TagKind::OpenColor, *c};
    }
    return {};
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view input) {
    // Scanning works on this owned copy; the views handed to ReadTag point into it.
    const std::string text = Utf8::Sanitize(input);
    std::vector<RichTextSpan> spans;
    std::vector<Color> colors;
    int bold = 0;
    std::string pending;

    // Must run before colors or bold change, because it styles the pending text with their current
    // values.
    auto flush = [&] {
        if (pending.empty()) return;
        RichTextSpan span{std::move(pending),
                          colors.empty() ? std::nullopt : std::optional<Color>(colors.back()),
                          bold > 0 ? FontStyle::Bold : FontStyle::Normal};
        pending.clear();
        // Merging keeps neighbours distinct: "a<b></b>b" yields the single span "ab".
        if (!spans.empty() && spans.back().color == span.color && spans.back().style == span.style)
            spans.back().text += span.text;
        else
            spans.push_back(std::move(span));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            // Copy up to the next '<' in one go (tags are ASCII, so bytes are safe to scan).
            size_t next = text.find('<', i);
            if (next == std::string::npos) next = text.size();
            pending.append(text, i, next - i);
            i = next;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t reopen = text.find('<', i + 1);
        // A '<' that meets another '<' before any '>' is literal. In "1 < 2 <b>x</b>" the first
        // one is kept as text and the bold tag still works.
        if (close != std::string::npos && (reopen == std::string::npos || close < reopen)) {
            Tag tag = ReadTag(std::string_view(text).substr(i + 1, close - i - 1));
            bool used = true;
            switch (tag.kind) {
                case TagKind::OpenColor:
                    flush();
                    colors.push_back(tag.color);
                    break;
                case TagKind::CloseColor:
                    if (colors.empty())
                        used = false;
                    else {
                        flush();
                        colors.pop_back();
                    }
                    break;
                case TagKind::OpenBold:
                    flush();
                    // Counting lets bold nest: in "<b><b>x</b>y</b>" the y is still bold.
                    ++bold;
                    break;
                case TagKind::CloseBold:
                    if (bold == 0)
                        used = false;
                    else {
                        flush();
                        --bold;
                    }
                    break;
                case TagKind::None: used = false; break;
            }
            if (used) {
                i = close + 1;
                continue;
            }
        }
        // Only the '<' is consumed here; the rest of a rejected tag is picked up as ordinary text
        // by the next round.
        pending.push_back('<');  // not a tag of ours: shown as written
        ++i;
    }
    // Emits the text after the last tag, with any styles still open.
    flush();
    return spans;
}

// Going through Parse means unrecognised tags stay in the result, just as the label shows them.
std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (const RichTextSpan& span : Parse(text)) out += span.text;
    return out;
}

}  // namespace engine
