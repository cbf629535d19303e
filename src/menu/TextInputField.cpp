/*
 * Keeps a text and its label in step, and reports edits only through Submit.
 */
#include "menu/TextInputField.h"

#include <charconv>

#include "engine/Label.h"

void TextInputField::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    if (textComponent) textComponent->SetText(text_);
}

void TextInputField::Submit(const std::string& text) {
    SetTextWithoutNotify(text);
    onEndEdit.Invoke(text_);
}

void TextInputField::Step(int delta) {
    int value = 0;
    // A failed parse leaves value at 0, so a step of 5 turns "120" into "125" and "abc" into "5".
    ParseInt(text_, value);
    Submit(std::to_string(value + delta));
}

bool TextInputField::ParseInt(const std::string& text, int& value) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars accepts a minus but no plus. Trailing characters or overflow give false and leave
    // `value` unchanged.
    if (*first == '+') ++first;
    int parsed = 0;
    auto [ptr, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || ptr != last) return false;
    value = parsed;
    return true;
}
