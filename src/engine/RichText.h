#pragma once
// The markup of labels, parsed into styled spans:
//   <color=#RRGGBBAA>...</color> and <color=#RRGGBB>...</color>   a colour (the '#' and quotes around
//                                                                  the value optional); tags nest
//   <b>...</b>                                                     bold
// Tag names are matched without regard to case. Anything else that looks like a tag, a closing tag with
// nothing open, a '<' without its '>' and a lone '>' are ordinary text and shown as written; a tag left
// open applies to the end of the text. Newline characters stay in the span text (the label breaks lines
// there). Ill-formed UTF-8 is replaced by U+FFFD.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TextMeasurer.h"

namespace engine {

struct RichTextSpan {
    std::string text;
    std::optional<Color> color;  // the innermost open colour tag; none outside every colour tag
    FontStyle style = FontStyle::Normal;
    bool operator==(const RichTextSpan&) const = default;
};

class RichText {
  public:
    // Spans in text order; neighbours always differ in colour or style, and none is empty.
    static std::vector<RichTextSpan> Parse(std::string_view text);
    // The text without its tags (what Parse's spans spell together).
    static std::string PlainText(std::string_view text);
};

}  // namespace engine
