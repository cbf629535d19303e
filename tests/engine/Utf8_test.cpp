// UTF-8 helpers: code points, case mapping of the five languages' letters, bad bytes, trimming.
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks the Utf8 helpers on tables of literal rows and then on random bytes. Decode and Encode
// serve as the yardstick: validity, sanitising and length are compared with what the two give for
// the same bytes, so the helpers cannot drift apart unnoticed. The character in this constant
// takes the place of ill-formed bytes and of code points that cannot be encoded. The tests share
// nothing but this constant and may run in any order.
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(Utf8, SplitsAndCasesWordsOfTheLanguages) {
    struct Case {
        std::string text;
        std::vector<std::string> letters;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        {"straße", {"s", "t", "r", "a", "ß", "e"}, "STRAßE", "straße"},  // ß stays one letter
        {"ñandú", {"ñ", "a", "n", "d", "ú"}, "ÑANDÚ", "ñandú"},
        {"çà", {"ç", "à"}, "ÇÀ", "çà"},
        {"ÉLAN", {"É", "L", "A", "N"}, "ÉLAN", "élan"},
        {"Über", {"Ü", "b", "e", "r"}, "ÜBER", "über"},
        {"coração", {"c", "o", "r", "a", "ç", "ã", "o"}, "CORAÇÃO", "coração"},
        {"ẞ", {"ẞ"}, "ẞ", "ß"},
        {"", {}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Split(c.text), c.letters) << c.text;
        EXPECT_EQ(Utf8::Length(c.text), c.letters.size()) << c.text;
        EXPECT_EQ(Utf8::ToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(Utf8::ToLower(c.text), c.lower) << c.text;
        // Case mapping never changes the number of letters.
        EXPECT_EQ(Utf8::Length(Utf8::ToUpper(c.text)), c.letters.size()) << c.text;
    }
}

TEST(Utf8, IllFormedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    // A sequence that breaks off gives one replacement for the part that was still possible: E2 82
    // gives one. In E0 80 AF the 80 cannot follow E0, so the three bytes give three.
    const Case cases[] = {
        {"lone lead byte", "\xFF", U"\uFFFD"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at the end", "ab\xE2\x82", U"ab\uFFFD"},
        {"truncated before ASCII",
         "\xE2\x82"
         "a",
         U"\uFFFDa"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte then lead byte", "\xC3\xC3\xA9", U"\uFFFD\u00E9"},
        {"four-byte emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a real U+FFFD", "\xEF\xBF\xBD", U"\uFFFD"},
        {"NUL kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded) << c.name;
        // Bytes are well formed exactly when decoding and encoding give them back. EF BF BD
        // passes, while FF decodes to the same U+FFFD but encodes to three other bytes, so it
        // fails.
        const bool wellFormed = Utf8::Encode(c.decoded) == c.bytes;
        EXPECT_EQ(Utf8::IsValid(c.bytes), wellFormed) << c.name;
        EXPECT_EQ(Utf8::Sanitize(c.bytes), Utf8::Encode(c.decoded)) << c.name;
        EXPECT_EQ(Utf8::Length(c.bytes), c.decoded.size()) << c.name;
        EXPECT_TRUE(Utf8::IsValid(Utf8::ToUpper(c.bytes))) << c.name;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Trim(c.bytes))) << c.name;
    }
    // The literal is cut in two because the a is a hex digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(Utf8::Split("\xC3"
                          "a\xA9"),
              (std::vector<std::string>{kFFFD, "a", kFFFD}));
}

TEST(Utf8, RandomBytesAlwaysGiveWellFormedText) {
    // A constant seed repeats the same strings on each run of a build, so a failing one can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 24);
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        for (int n = length(random); n > 0; --n) s.push_back(static_cast<char>(byte(random)));
        const std::string clean = Utf8::Sanitize(s);
        ASSERT_TRUE(Utf8::IsValid(clean));
        ASSERT_EQ(Utf8::Decode(clean), Utf8::Decode(s));
        ASSERT_EQ(Utf8::Length(s), Utf8::Split(s).size());
        ASSERT_TRUE(Utf8::IsValid(Utf8::Nfc(s)));
    }
}

TEST(Utf8, EncodeRefusesSurrogatesAndOutOfRangeValues) {
    EXPECT_EQ(Utf8::Encode(U'ß'), "ß");
    // The casts are needed because a character literal cannot name a surrogate; 0x110000 is the
    // first value past the last code point.
    EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0xD800)), kFFFD);
    EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0x110000)), kFFFD);
    EXPECT_EQ(Utf8::Encode(U"a\U0001F600"), "a\xF0\x9F\x98\x80");
}

TEST(Utf8, LettersByCategory) {
    for (const char* letter : {"a", "Z", "ß", "Ñ", "é", "ç", "中", "ǅ"})
        EXPECT_TRUE(Utf8::IsLetter(letter)) << letter;
    // Both ab and the empty string fail, since the argument must be exactly one letter.
    for (const char* other : {"1", " ", "-", "'", ".", "\xC2\xA0", "ab", "", "\xFF", "\xEF\xBF\xBD"})
        EXPECT_FALSE(Utf8::IsLetter(other)) << other;
}

TEST(Utf8, TrimRemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(Utf8::Trim("  \t ñ a \r\n"), "ñ a");
    EXPECT_EQ(Utf8::Trim("\xEF\xBB\xBFword\xC2\xA0\xE3\x80\x80"), "word");  // BOM, no-break, ideographic
    EXPECT_EQ(Utf8::Trim(" \n "), "");
    EXPECT_EQ(Utf8::Trim("inner  space"), "inner  space");
}

TEST(Utf8, NfcComposesCombiningMarks) {
    EXPECT_EQ(Utf8::Nfc("e\xCC\x81lan"), "élan");
    // Seven code points go in and five come out; n and u each merge with the mark after them.
    EXPECT_EQ(Utf8::Length(Utf8::Nfc("n\xCC\x83"
                                     "andu\xCC\x81")),
              5u);
    EXPECT_EQ(Utf8::Nfc(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
