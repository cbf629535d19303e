/*
 * Validates, measures and trims UTF-8 text, and leaves case mapping, composition and multi-byte
 * encoding to engine::Utf8. The functions share no state. Decoding and trimming both step through
 * DecodeNext, which advances the position it is given.
 */
#include "generator/Letters.h"

#include "engine/Utf8.h"

namespace WordLevelCreator {

std::optional<std::u32string> Letters::Decode(std::string_view utf8) {
    std::u32string out;
    if (!DecodeInto(utf8, out)) return std::nullopt;
    return out;
}

// On false, out still holds the letters decoded before the bad bytes.
bool Letters::DecodeInto(std::string_view utf8, std::u32string& out) {
    out.clear();
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const char32_t cp = engine::Utf8::DecodeNext(utf8, pos);
        // U+FFFD itself is fine; the decoder also gives it for bytes that are not UTF-8.
        if (cp == engine::Utf8::kReplacement && utf8.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
        out.push_back(cp);
    }
    return true;
}

void Letters::Append(std::string& out, char32_t letter) {
    if (letter < 0x80) {
        out.push_back(static_cast<char>(letter));
        return;
    }
    engine::Utf8::AppendCodePoint(out, letter);
}

std::string Letters::Encode(char32_t letter) {
    return engine::Utf8::Encode(letter);
}

std::string Letters::Encode(std::u32string_view letters) {
    return engine::Utf8::Encode(letters);
}

char32_t Letters::ToUpper(char32_t letter) {
    return engine::Utf8::ToUpper(letter);
}

std::string Letters::Compose(std::string_view utf8) {
    return engine::Utf8::Nfc(utf8);
}

bool Letters::IsWhiteSpace(char32_t c) {
    return engine::Utf8::IsWhiteSpace(c);
}

size_t Letters::Length(std::string_view utf8) {
    size_t n = 0;
    // É is C3 89: 89 & C0 gives 80 and is skipped, so it counts once.
    for (unsigned char b : utf8)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

std::string Letters::Trim(std::string_view utf8) {
    std::string text(utf8);
    TrimInPlace(text);
    return text;
}

void Letters::TrimInPlace(std::string& text) {
    if (text.empty()) return;
    // Most words: nothing to trim.
    const auto front = static_cast<unsigned char>(text.front());
    const auto back = static_cast<unsigned char>(text.back());
    // A byte from 0x80 up may belong to a multi-byte space, so it takes the decoding path below.
    if (front < 0x80 && back < 0x80 && !IsWhiteSpace(front) && !IsWhiteSpace(back)) return;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        const char32_t cp = engine::Utf8::DecodeNext(text, next);
        if (!IsWhiteSpace(cp)) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        // Back up over continuation bytes to where the last code point starts, never past begin.
        size_t last = end - 1;
        while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        size_t next = last;
        const char32_t cp = engine::Utf8::DecodeNext(text, next);
        // A sequence that ends before end leaves stray bytes behind it, which are kept as text.
        if (next != end || !IsWhiteSpace(cp)) break;
        end = last;
    }
    // The tail goes first, because erasing the front would shift end. For all-whitespace text
    // begin reaches the size, and the front erase empties it.
    if (end < text.size()) text.erase(end);
    if (begin > 0) text.erase(0, begin);
}

}  // namespace WordLevelCreator
