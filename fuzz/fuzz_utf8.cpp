// engine::Utf8 on any bytes: whatever comes in, what comes out is well-formed UTF-8 and the helpers
// agree with each other (Sanitize, Split, Decode and the case mappings see the same code points).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Utf8.h"

namespace Utf8 = engine::Utf8;

// libFuzzer calls this once, before the first input, so the setup here is not repeated for each
// one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

// Runs every check on one input. The values clean, length and cps are worked out first and serve
// as the reference that the later results are compared with, so a disagreement between two helpers
// shows even when each gives well-formed text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    const std::string clean = Utf8::Sanitize(text);
    fuzz::Check(Utf8::IsValid(clean), "Sanitize gives valid UTF-8");
    fuzz::Check(Utf8::Sanitize(clean) == clean, "Sanitize keeps valid text as it is");
    if (Utf8::IsValid(text)) fuzz::Check(clean == text, "valid text is its own sanitized form");

    // One code point per ill-formed sequence or letter, however it is counted.
    const size_t length = Utf8::Length(text);
    // Counts by hand: the bytes 61 FF C3 A9 are three steps, a letter, one ill-formed byte and a
    // two-byte letter.
    size_t stepped = 0;
    for (size_t pos = 0; pos < text.size(); ++stepped) {
        const size_t before = pos;
        Utf8::DecodeNext(text, pos);
        // A step that did not move would loop for ever, and one past the end would read outside
        // the input.
        fuzz::Check(pos > before && pos <= text.size(), "DecodeNext moves forward within the text");
    }
    fuzz::Check(stepped == length, "Length counts what DecodeNext steps over");

    const std::vector<std::string> pieces = Utf8::Split(text);
    fuzz::Check(pieces.size() == length, "Split gives Length pieces");
    std::string joined;
    for (const std::string& piece : pieces) {
        fuzz::Check(Utf8::IsValid(piece) && Utf8::Length(piece) == 1, "every piece is one valid code point");
        joined += piece;
    }
    fuzz::Check(joined == clean, "the pieces join back to the sanitized text");

    const std::u32string cps = Utf8::Decode(text);
    fuzz::Check(cps.size() == length, "Decode gives Length code points");
    // Compared with clean, not with text: ill-formed bytes are already replaced in cps and cannot
    // come back.
    fuzz::Check(Utf8::Encode(cps) == clean, "Decode then Encode gives the sanitized text");

    const std::string upper = Utf8::ToUpper(text);
    const std::string lower = Utf8::ToLower(text);
    fuzz::Check(Utf8::IsValid(upper) && Utf8::IsValid(lower), "case mapping gives valid UTF-8");
    // Code points are compared, not bytes, since the other case of a letter may take a different
    // number of bytes.
    fuzz::Check(Utf8::Length(upper) == length && Utf8::Length(lower) == length,
                "case mapping keeps the code point count");
    std::string upperOneByOne, lowerOneByOne;
    for (char32_t cp : cps) {
        fuzz::Check(Utf8::Decode(Utf8::Encode(cp)) == std::u32string(1, cp),
                    "a decoded code point encodes back");
        Utf8::AppendCodePoint(upperOneByOne, Utf8::ToUpper(cp));
        Utf8::AppendCodePoint(lowerOneByOne, Utf8::ToLower(cp));
        // The answers are not used: the two calls are there to run on every decoded code point.
        Utf8::IsLetter(cp);
        Utf8::IsWhiteSpace(cp);
    }
    fuzz::Check(upper == upperOneByOne && lower == lowerOneByOne,
                "strings are case-mapped code point by code point");
    // ß stays ß when upper-cased: no capital sharp s appears that was not there.
    const std::u32string upperCps = Utf8::Decode(upper);
    // The input may hold the capital itself, so the counts must match rather than be zero.
    fuzz::Check(std::count(upperCps.begin(), upperCps.end(), U'\u1E9E') ==
                    std::count(cps.begin(), cps.end(), U'\u1E9E'),
                "upper-casing never makes a capital sharp s");

    const std::string trimmed = Utf8::Trim(text);
    fuzz::Check(Utf8::IsValid(trimmed), "Trim gives valid UTF-8");
    // Text of white space alone trims to nothing, and find places an empty string at 0, so it
    // passes too.
    fuzz::Check(clean.find(trimmed) != std::string::npos, "Trim gives a part of the sanitized text");
    const std::u32string trimmedCps = Utf8::Decode(trimmed);
    // front() and back() are undefined on an empty string.
    if (!trimmedCps.empty())
        fuzz::Check(!Utf8::IsWhiteSpace(trimmedCps.front()) && !Utf8::IsWhiteSpace(trimmedCps.back()),
                    "Trim leaves no white space at either end");
    fuzz::Check(Utf8::Trim(trimmed) == trimmed, "Trim is idempotent");

    const std::string nfc = Utf8::Nfc(text);
    fuzz::Check(Utf8::IsValid(nfc), "Nfc gives valid UTF-8");
    // No length check here: composing may join code points, as e and U+0301 become the single
    // U+00E9.
    fuzz::Check(Utf8::Nfc(nfc) == nfc, "Nfc is idempotent");

    Utf8::IsLetter(text);
    return 0;
}
