#pragma once
// Board letters are Unicode code points. Words and alphabets arrive as UTF-8; these helpers split
// them into code points, upper-case them (so Ä, É, Ñ, Ç behave) and encode single letters back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WordLevelCreator {

class Letters {
public:
    // The code points of UTF-8 text; nullopt when the text is not valid UTF-8.
    static std::optional<std::u32string> Decode(std::string_view utf8);
    // The same into a buffer that keeps its storage (cleared first); false when not valid UTF-8.
    static bool DecodeInto(std::string_view utf8, std::u32string& out);
    // Appends the UTF-8 form of one code point.
    static void Append(std::string& out, char32_t letter);
    static std::string Encode(char32_t letter);
    static std::string Encode(std::u32string_view letters);
    // Simple (one code point to one code point) upper-casing; ß stays ß.
    static char32_t ToUpper(char32_t letter);
    // Canonical composition (NFC), so a decomposed É becomes the single letter É. Text that is not
    // valid UTF-8 comes back unchanged.
    static std::string Compose(std::string_view utf8);
    // Whitespace as trimming understands it (spaces, tabs, line breaks, Unicode space separators).
    static bool IsWhiteSpace(char32_t letter);
    // Number of code points, counting every byte that does not continue a UTF-8 sequence (so text
    // that is not valid UTF-8 still gets a length).
    static size_t Length(std::string_view utf8);
    // Leading and trailing whitespace removed.
    static std::string Trim(std::string_view utf8);
    static void TrimInPlace(std::string& utf8);
};

}  // namespace WordLevelCreator
