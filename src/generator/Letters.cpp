#include "generator/Letters.h"

#include <utf8proc.h>

#include <cstdlib>

namespace WordLevelCreator {

std::optional<std::u32string> Letters::Decode(std::string_view utf8) {
    std::u32string out;
    if (!DecodeInto(utf8, out)) return std::nullopt;
    return out;
}

bool Letters::DecodeInto(std::string_view utf8, std::u32string& out) {
    out.clear();
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0 || cp < 0) return false;
        out.push_back(static_cast<char32_t>(cp));
        p += n;
        left -= n;
    }
    return true;
}

void Letters::Append(std::string& out, char32_t letter) {
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(letter), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

std::string Letters::Encode(char32_t letter) {
    std::string out;
    Append(out, letter);
    return out;
}

std::string Letters::Encode(std::u32string_view letters) {
    std::string out;
    out.reserve(letters.size());
    for (char32_t c : letters) Append(out, c);
    return out;
}

char32_t Letters::ToUpper(char32_t letter) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(letter)));
}

std::string Letters::Compose(std::string_view utf8) {
    std::string text(utf8);
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()));
    if (!composed) return text;
    std::string out(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return out;
}

bool Letters::IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
    if (c < 0x80) return false;
    auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

size_t Letters::Length(std::string_view utf8) {
    size_t n = 0;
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
    // Code point starting at byte i (or -1 when that is not valid UTF-8) and its byte count.
    auto at = [&text](size_t i, utf8proc_int32_t& cp) {
        return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + i,
                                static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    };
    size_t begin = 0;
    while (begin < text.size()) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = at(begin, cp);
        if (n <= 0 || !IsWhiteSpace(static_cast<char32_t>(cp))) break;
        begin += static_cast<size_t>(n);
    }
    size_t end = text.size();
    while (end > begin) {
        size_t last = end - 1;
        while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = at(last, cp);
        if (n <= 0 || last + static_cast<size_t>(n) != end || !IsWhiteSpace(static_cast<char32_t>(cp))) break;
        end = last;
    }
    if (end < text.size()) text.erase(end);
    if (begin > 0) text.erase(0, begin);
}

}  // namespace WordLevelCreator
