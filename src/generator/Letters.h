#pragma once
// Board letters are Unicode code points. Words and alphabets arrive as UTF-8; these helpers split
// them into code points, upper-case them and encode single letters back, on top of the game's
// engine::Utf8 (so the generator cases letters exactly as the rest of the game does: Ä, É, Ñ, Ç
// map one to one, and ß stays ß). What they add is what the search needs: decoding that reports
// text that is not UTF-8 instead of replacing it, into buffers that keep their storage.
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
    // One code point to one code point, as the game upper-cases board letters (ß stays ß).
    static char32_t ToUpper(char32_t letter);
    // Canonical composition (NFC), so a decomposed É becomes the single letter É.
    static std::string Compose(std::string_view utf8);
    // Whitespace as the game trims it (spaces, tabs, line breaks, Unicode separators, BOM).
    static bool IsWhiteSpace(char32_t letter);
    // Number of code points, counting every byte that does not continue a UTF-8 sequence (so text
    // that is not valid UTF-8 still gets a length).
    static size_t Length(std::string_view utf8);
    // Leading and trailing whitespace removed.
    static std::string Trim(std::string_view utf8);
    static void TrimInPlace(std::string& utf8);
};

}  // namespace WordLevelCreator
