#pragma once
// UTF-8 helpers for the whole game: code points, case mapping, letters, validation, trimming.
//
// A namespace of free functions (like engine::Random): they hold no state and are safe from any thread.
//
// Bad input never throws or crashes: every byte sequence that is not well-formed UTF-8 (stray
// continuation bytes, truncated sequences, overlong forms, surrogates, values above U+10FFFF) decodes as
// U+FFFD, one replacement character per maximal ill-formed subsequence (the usual Unicode practice), and
// every function that returns text returns well-formed UTF-8.
//
// Case mapping is per code point (utf8proc's simple mappings), so a string keeps its code point count
// and a board letter stays one letter: "ñandú" -> "ÑANDÚ", "çà" -> "ÇÀ", "ÉLAN" -> "élan". The one
// exception is ß, which stays ß when upper-cased ("straße" -> "STRAßE"), never "SS" and never the rare
// capital ẞ, so German words of the levels, the dictionaries and the board all agree; ẞ lower-cases to ß.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at byte `pos` and advances `pos` past it (past the ill-formed bytes,
// giving kReplacement, when the sequence is bad). `pos` must be below s.size().
char32_t DecodeNext(std::string_view s, size_t& pos);

// All code points (ill-formed sequences as kReplacement).
std::u32string Decode(std::string_view s);
// UTF-8 of one code point; surrogates and values above U+10FFFF give the replacement character.
std::string Encode(char32_t cp);
std::string Encode(std::u32string_view cps);
void AppendCodePoint(std::string& out, char32_t cp);

// True when the whole string is well-formed UTF-8.
bool IsValid(std::string_view s);
// The string with every ill-formed sequence replaced by U+FFFD (unchanged when already valid).
std::string Sanitize(std::string_view s);

// The code points as separate strings ("straße" -> s,t,r,a,ß,e).
std::vector<std::string> Split(std::string_view s);
// Number of code points (each ill-formed sequence counts as one).
size_t Length(std::string_view s);

// Per-code-point case mapping (see above for ß).
char32_t ToUpper(char32_t cp);
char32_t ToLower(char32_t cp);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// Letters by Unicode general category (Lu, Ll, Lt, Lm, Lo).
bool IsLetter(char32_t cp);
// True when `s` is exactly one code point and that code point is a letter.
bool IsLetter(std::string_view s);
// White space: ASCII tab, newline, vertical tab, form feed, carriage return, space, U+0085, the
// separators Zs / Zl / Zp (no-break and ideographic spaces included) and the byte order mark U+FEFF.
bool IsWhiteSpace(char32_t cp);

// The string without leading and trailing white space (as IsWhiteSpace), ill-formed bytes replaced.
std::string Trim(std::string_view s);

// Canonical composition (NFC): "e" + combining acute becomes the single code point "é".
std::string Nfc(std::string_view s);

}  // namespace engine::Utf8
