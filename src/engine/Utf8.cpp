/*
 * Reads and writes UTF-8 and builds the text helpers on those two steps. DecodeNext is the reader:
 * the loops over a string hand it a byte position, and it moves that position on by at least one
 * byte even for bad input, which is what ends the loops. AppendCodePoint is the writer and swaps
 * values that cannot be encoded for U+FFFD, so text that passes through both comes out
 * well-formed. The utf8proc library supplies case mapping, general categories and composition.
 */
#include "engine/Utf8.h"

#include <utf8proc.h>

#include <cstdlib>

namespace engine::Utf8 {

namespace {

constexpr char32_t kSharpS = 0xDF;           // ß
constexpr char32_t kCapitalSharpS = 0x1E9E;  // ẞ

inline bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

// Reads s[pos] without a bounds check, so callers test pos first. The lead byte gives the length
// and the top bits, and each later byte adds six: for C3 9F, 0xC3 & 0x1F is 3, and (3 << 6) | 0x1F
// is 0xDF, the letter ß.
char32_t DecodeNext(std::string_view s, size_t& pos) {
    const size_t n = s.size();
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // Length and the allowed range of the second byte for each lead byte (well-formed table of
    // Unicode, chapter 3): this rejects overlong forms, surrogates and values above U+10FFFF.
    int length;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        // E0 A0 80 is U+0800, the first value that needs three bytes; a lower second byte would be
        // an overlong form.
        if (b0 == 0xE0) lo = 0xA0;
        // ED 9F BF is U+D7FF; a second byte of A0 or more would land in the surrogates.
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        // F0 90 80 80 is U+10000, the first value that needs four bytes.
        if (b0 == 0xF0) lo = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point.
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;  // stray continuation byte or a byte that never starts a sequence
        return kReplacement;
    }
    size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= n) {
            pos = i;  // truncated: the bytes so far are one ill-formed subsequence
            return kReplacement;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        // Only the second byte has the narrowed range; later ones may be anything from 80 to BF.
        const bool ok = k == 1 ? (b >= lo && b <= hi) : IsContinuation(b);
        if (!ok) {
            // For example E2 41 gives U+FFFD and then "A"; skipping the 41 here would lose a good
            // character.
            pos = i;  // the offending byte starts the next decode
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = i;
    return cp;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) out.push_back(DecodeNext(s, pos));
    return out;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the last branch sees nothing above U+10FFFF and
    // four bytes suffice.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00DF: 0xC0 | 3 is C3, then 0x80 | 0x1F is 9F.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(char32_t cp) {
    std::string out;
    AppendCodePoint(out, cp);
    return out;
}

std::string Encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) AppendCodePoint(out, cp);
    return out;
}

bool IsValid(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        // The length alone would not do: the truncated F0 9F 98 also takes three bytes, so the
        // bytes are compared as well.
        const char32_t cp = DecodeNext(s, pos);
        // A U+FFFD written in the text is the well-formed EF BF BD; bad bytes give it otherwise.
        if (cp == kReplacement && !(pos - start == 3 && s.substr(start, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

std::string Sanitize(std::string_view s) {
    std::string out;
    // Only a starting size: a single bad byte such as FF grows to the three bytes of U+FFFD.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendCodePoint(out, DecodeNext(s, pos));
    return out;
}

std::vector<std::string> Split(std::string_view s) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < s.size();) out.push_back(Encode(DecodeNext(s, pos)));
    return out;
}

size_t Length(std::string_view s) {
    size_t count = 0;
    for (size_t pos = 0; pos < s.size(); ++count) DecodeNext(s, pos);
    return count;
}

char32_t ToUpper(char32_t cp) {
    // Answered before utf8proc is asked, so its own mapping of ß does not matter.
    if (cp == kSharpS) return kSharpS;
    if (cp > 0x10FFFF) return kReplacement;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

char32_t ToLower(char32_t cp) {
    if (cp == kCapitalSharpS) return kSharpS;
    if (cp > 0x10FFFF) return kReplacement;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
}

std::string ToUpper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendCodePoint(out, ToUpper(DecodeNext(s, pos)));
    return out;
}

std::string ToLower(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendCodePoint(out, ToLower(DecodeNext(s, pos)));
    return out;
}

bool IsLetter(char32_t cp) {
    if (cp > 0x10FFFF) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO: return true;
        default: return false;
    }
}

bool IsLetter(std::string_view s) {
    if (s.empty()) return false;
    size_t pos = 0;
    const char32_t cp = DecodeNext(s, pos);
    // "e" followed by a combining acute is two code points and fails here, while the composed "é"
    // passes.
    return pos == s.size() && cp != kReplacement && IsLetter(cp);
}

bool IsWhiteSpace(char32_t cp) {
    // U+0085 and U+FEFF are listed by hand because their categories are control and format, not
    // separator.
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xFEFF) return true;
    if (cp < 0x80 || cp > 0x10FFFF) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return true;
        default: return false;
    }
}

std::string Trim(std::string_view s) {
    // Trimming works on code points, so a multi-byte space is removed whole. With nothing but
    // white space b reaches e and the result is empty.
    std::u32string cps = Decode(s);
    size_t b = 0, e = cps.size();
    while (b < e && IsWhiteSpace(cps[b])) ++b;
    while (e > b && IsWhiteSpace(cps[e - 1])) --e;
    return Encode(std::u32string_view(cps).substr(b, e - b));
}

std::string Nfc(std::string_view s) {
    // utf8proc_map reports an error for ill-formed input, so the bytes are repaired first.
    std::string clean = Sanitize(s);
    utf8proc_uint8_t* composed = nullptr;
    // With an explicit length (no NULLTERM option) embedded NUL characters are kept.
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()),
                                      static_cast<utf8proc_ssize_t>(clean.size()), &composed,
                                      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0 || !composed) {
        std::free(composed);
        return clean;  // cannot happen for sanitized text short of running out of memory
    }
    // The buffer was allocated by utf8proc and belongs to this function, so it is copied before
    // being freed.
    std::string out(reinterpret_cast<const char*>(composed), static_cast<size_t>(n));
    std::free(composed);
    return out;
}

}  // namespace engine::Utf8
