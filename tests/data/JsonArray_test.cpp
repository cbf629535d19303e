// The JSON layer: the "private_ad" wrapper, records in declaration order with defaults, and the
// limits on text from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JsonArray.h"
#include "data/PackData.h"
#include "data/SafeJson.h"
#include "data/Vector2Int.h"
#include "data/WordData.h"
#include "engine/Log.h"

namespace {

// The tests turn lists into JSON text inside the "private_ad" wrapper, read them back and check
// which faults are repaired and which refuse the whole text. A mistyped member inside a record
// keeps its default and leads to a warning, while an element of the wrong kind makes the read fail
// and leaves the output alone. The SafeJson tests cover the limits on depth and size; the helper
// here builds properly closed nesting of an exact depth for them.
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonArray, WritesEachElementKindInsideTheWrapper) {
    EXPECT_EQ(JsonArray::ToJson(std::vector<int>{12, 7}), R"({"private_ad":[12,7]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<std::string>{"ÑANDÚ", "a\"b"}),
              R"({"private_ad":["ÑANDÚ","a\"b"]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<Vector2Int>{{1, 2}}), R"({"private_ad":[{"x":1,"y":2}]})");
    // An empty list still gets its wrapper, so reading it back yields an empty list and not an
    // error.
    EXPECT_EQ(JsonArray::ToJson(std::vector<Vector2Int>{}), R"({"private_ad":[]})");
    WordData w;
    w.word = "cat";
    w.x = 2;
    w.completed = true;
    // Members left at their defaults are written too, including the -1 of both colour indices.
    EXPECT_EQ(
        JsonArray::ToJson(std::vector<WordData>{w}),
        R"({"private_ad":[{"word":"cat","hintShow":0,"firstLetterShow":false,"x":2,"y":0,"horizontal":0,)"
        R"("vertical":0,"completed":true,"bonus":false,"dataWordsDropPosition":"","colorIndex":-1,)"
        R"("capsuleColorIndex":-1}]})");
}

TEST(JsonArray, ReadsBackWhatItWrote) {
    WordData a;
    a.word = "don't";
    a.hintShow = 2;
    a.colorIndex = 3;
    a.capsuleColorIndex = 5;
    a.bonus = true;
    WordData b;
    b.word = "straße";
    std::vector<WordData> back;
    // The words contain an apostrophe and a ß, which must come back unchanged.
    ASSERT_TRUE(JsonArray::TryFromJson(JsonArray::ToJson(std::vector<WordData>{a, b}), back));
    EXPECT_EQ(back, (std::vector<WordData>{a, b}));
    EXPECT_EQ(JsonArray::FromJson<int>(R"({"private_ad":[3,8]})"), (std::vector<int>{3, 8}));
    EXPECT_EQ(JsonArray::FromJson<std::string>(R"({"private_ad":[]})"), std::vector<std::string>{});
}

TEST(JsonArray, MissingMembersKeepDefaultsAndMistypedOnesAreLoggedOnce) {
    engine::LogCapture log;
    std::vector<WordData> words;
    // Two records with a mistyped hintShow and one with a mistyped x: one warning line for the text.
    ASSERT_TRUE(
        JsonArray::TryFromJson(R"({"private_ad":[{"word":"a","hintShow":"2"},{"word":"b","hintShow":1.5},)"
                               R"({"word":"c","x":true,"colorIndex":4}]})",
                               words));
    // The mistyped records stay in the list with defaults for the bad members, so the words after
    // them keep their positions.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].hintShow, 0);
    EXPECT_EQ(words[0].colorIndex, -1);
    EXPECT_EQ(words[0].capsuleColorIndex, -1);  // a record stored before capsules kept their colour
    // 1.5 is a number but not a whole one, so it counts as mistyped and is not cut to 1.
    EXPECT_EQ(words[1].hintShow, 0);
    EXPECT_EQ(words[2].x, 0);
    EXPECT_EQ(words[2].colorIndex, 4);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // hintShow is wrong in two records and x in one. Each member is named once, and the count
    // covers all three values.
    EXPECT_TRUE(log.ContainsSubstring("WordData.hintShow, WordData.x (3 values)")) << log.Lines()[0].text;
}

TEST(JsonArray, TextThatIsNotTheWrapperIsRefused) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // For plain numbers one bad element refuses the list, and the reason gives its position from
    // 0. 99999999999 counts as the wrong type because it does not fit an int.
    const Case cases[] = {
        {"", "parse error"},
        {"[1,2]", "not a JSON object"},
        {R"({"private_ad":5})", "no \"private_ad\" array"},
        {R"({"other":[1]})", "no \"private_ad\" array"},
        {R"({"private_ad":[1,"2"]})", "element 1 has the wrong type"},
        {R"({"private_ad":[1,2.5]})", "element 1 has the wrong type"},
        {R"({"private_ad":[99999999999]})", "element 0 has the wrong type"},
        {R"({"private_ad":[1,2)", "parse error"},
    };
    for (const Case& c : cases) {
        // The 42 shows that the output is untouched even when the fault comes after a good
        // element.
        std::vector<int> out{42};
        std::string error;
        EXPECT_FALSE(JsonArray::TryFromJson(c.text, out, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(out, std::vector<int>{42}) << c.text;
    }
    engine::LogCapture log;
    // This form has no way to return an error, so it logs one and gives an empty list.
    EXPECT_TRUE(JsonArray::FromJson<int>("not json").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SafeJson, RefusesDeepNestingAndOversizedText) {
    nlohmann::ordered_json value;
    std::string error;
    EXPECT_TRUE(SafeJson::Parse(Nested(SafeJson::kMaxDepth), value, error)) << error;
    // The limit itself is allowed and one level more is refused, which pins the exact boundary.
    EXPECT_FALSE(SafeJson::Parse(Nested(SafeJson::kMaxDepth + 1), value, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(SafeJson::Parse("[\"" + std::string(500, '[') + "\"]", value, error)) << error;
    // A million open brackets: refused quickly, no stack overflow.
    EXPECT_FALSE(SafeJson::Parse(std::string(1'000'000, '['), value, error));
    // The text is valid JSON of 102 bytes, so only the limit of 50 passed here can refuse it.
    EXPECT_FALSE(SafeJson::Parse("[" + std::string(100, ' ') + "]", value, error, 50));
    EXPECT_NE(error.find("above the limit"), std::string::npos);
}

TEST(SafeJson, WritesIllFormedUtf8AsReplacementInsteadOfThrowing) {
    // The byte 0xFF occurs in no UTF-8 text. By default the JSON library throws when it writes
    // such a string; here the byte becomes U+FFFD, the three bytes EF BF BD.
    nlohmann::ordered_json value = nlohmann::ordered_json::array({std::string("a\xff")});
    EXPECT_EQ(SafeJson::Dump(value), "[\"a\xEF\xBF\xBD\"]");
}

TEST(Records, PackDataAndPairsFollowTheSameRules) {
    std::vector<PackData> packs;
    ASSERT_TRUE(
        JsonArray::TryFromJson(R"({"private_ad":[{"index":2,"packName":"Farm"},{"packName":7}]})", packs));
    // The order of members in the text does not matter. The second pack has a number for its name
    // and no index, so both keep their defaults.
    EXPECT_EQ(packs, (std::vector<PackData>{{"Farm", 2}, {"", 0}}));
    std::vector<Vector2Int> cells;
    // The second element is an array where an object is needed. That is not a mistyped member, so
    // no default can stand in and the read fails.
    EXPECT_FALSE(JsonArray::TryFromJson(R"({"private_ad":[{"x":1,"y":2},[1,2]]})", cells));
}

}  // namespace
