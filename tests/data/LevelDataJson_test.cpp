// The level file format: what the level tool writes is what the game reads, and files that are
// not a playable level are refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataTestSupport.h"
#include "data/JsonArray.h"
#include "data/LevelDataJson.h"
#include "data/SafeJson.h"

namespace {

using Content = LevelDataJson::Content;
using Json = nlohmann::ordered_json;

// Builds a valid 4x4 level that the other tests compare with or damage. A word is given as text,
// start row, start column, row step and column step, with (0,0) at the top left. NAAN starts at
// (3,3) with step (-1,0), so it is read upwards: N, A, A, N. SEA runs diagonally through (0,0),
// (1,1) and (2,2). The refusal cases pick words by position in this list, so changing the order or
// the letters changes what they test.
Content Daily0() {
    Content c;
    c.gameMode = 0;
    c.gridWidth = 4;
    c.grid = {{"S", "U", "N", "N"}, {"X", "E", "A", "A"}, {"X", "X", "A", "A"}, {"M", "O", "O", "N"}};
    c.words = {{"SEA", 0, 0, 1, 1}, {"MOON", 3, 0, 0, 1}, {"NAAN", 3, 3, -1, 0}};
    return c;
}

// Compares the written text with the fixture character for character, so spacing and member order
// count as part of the format.
TEST(LevelDataJson, WriteGivesTheNestedFormatAndReadInvertsIt) {
    const std::string text = LevelDataJson::Write(Daily0());
    EXPECT_EQ(text, datatest::ReadFile(datatest::FixtureAssets() / "DataFile/Levels/English/Daily/0.json"));
    // Two levels of JSON text inside JSON strings.
    Json file = Json::parse(text);
    // The ordered JSON type keeps members as they stand in the text, so begin() really is the
    // first one written.
    EXPECT_EQ(file.begin().key(), "gameMode");
    // The member is a string holding a JSON wrapper, and each row inside it is again such a
    // string, so it takes two decoding steps to reach the letters.
    auto rows = JsonArray::FromJson<std::string>(file["dataGridCharacters"].get<std::string>());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(JsonArray::FromJson<std::string>(rows[3]), (std::vector<std::string>{"M", "O", "O", "N"}));

    Content back;
    std::string error;
    ASSERT_TRUE(LevelDataJson::Read(text, back, error)) << error;
    EXPECT_EQ(back.grid, Daily0().grid);
    EXPECT_EQ(back.words, Daily0().words);
}

// Covers the four things that can happen to a character: ASCII letters are upper-cased, ñ becomes
// Ñ, ß stays as it is rather than growing into SS, and punctuation is dropped.
TEST(LevelDataJson, SearchTextKeepsLettersAndDigitsOfAnyLanguage) {
    EXPECT_EQ(LevelDataJson::SearchText("don't"), "DONT");
    EXPECT_EQ(LevelDataJson::SearchText("niño,"), "NIÑO");
    EXPECT_EQ(LevelDataJson::SearchText("straße"), "STRAßE");
    EXPECT_EQ(LevelDataJson::SearchText("R2-D2"), "R2D2");
}

TEST(LevelDataJson, FilesThatAreNotPlayableLevelsAreRefused) {
    struct Case {
        const char* name;
        std::function<std::string()> text;
        const char* reason;
    };
    // Changes one thing in the valid level and sends it through Write, so the JSON itself stays
    // well formed and Read has to refuse it for its content.
    auto edited = [](std::function<void(Content&)> edit) {
        return [edit] {
            Content c = Daily0();
            edit(c);
            return LevelDataJson::Write(c);
        };
    };
    // Changes the JSON after writing, for faults that Content cannot hold, such as a missing
    // member or a string where a number belongs. A null value means the member is removed.
    auto member = [](const char* name, Json value) {
        return [name, value] {
            Json j = Json::parse(LevelDataJson::Write(Daily0()));
            if (value.is_null())
                j.erase(name);
            else
                j[name] = value;
            return j.dump();
        };
    };
    // Each reason is a part of the expected message. For "off the board", MOON starting at column
    // 1 would need columns 1 to 4, but the last is 3. For "wrong letters", NOON is read upwards
    // from (3,3): N fits, then O meets the A at (2,3).
    const Case cases[] = {
        {"truncated", [] { return std::string(R"({"gameMode":0,"gridWidth":)"); }, "parse error"},
        {"array", [] { return std::string("[]"); }, "not a JSON object"},
        {"no width", member("gridWidth", nullptr), "\"gridWidth\" is missing"},
        {"string width", member("gridWidth", "4"), "\"gridWidth\" has the wrong type"},
        {"level type 2", edited([](Content& c) { c.gameMode = 2; }), "gameMode 2"},
        {"width 0", edited([](Content& c) { c.gridWidth = 0; }), "gridWidth 0"},
        {"width too large", edited([](Content& c) { c.gridWidth = 51; }), "gridWidth 51"},
        {"row missing", edited([](Content& c) { c.grid.pop_back(); }), "has 3 rows, not 4"},
        {"short row", edited([](Content& c) { c.grid[1].pop_back(); }), "row 1 has 3 letters"},
        {"two letters in a cell", edited([](Content& c) { c.grid[2][0] = "XY"; }),
         "cell (2,0) is not one letter"},
        {"grid not a wrapper", member("dataGridCharacters", "[1]"), "dataGridCharacters: not a JSON object"},
        {"one word", edited([](Content& c) { c.words.resize(1); }), "1 words, fewer than 2"},
        {"step 2", edited([](Content& c) { c.words[0].vertical = 2; }), "step outside -1..1"},
        {"no direction", edited([](Content& c) { c.words[1].horizontal = 0; }), "no direction"},
        {"off the board", edited([](Content& c) { c.words[1].yBegin = 1; }), "\"MOON\" leaves the board"},
        {"huge start", edited([](Content& c) { c.words[1].xBegin = 2147483647; }), "leaves the board"},
        {"wrong letters", edited([](Content& c) { c.words[2].word = "NOON"; }),
         "does not match the board at (2,3)"},
        {"no letters", edited([](Content& c) { c.words[0].word = "--"; }), "has no letters"},
        {"word not an object",
         member("dataWordPosition", JsonArray::ToJson(std::vector<std::string>{"1", "2"})),
         "word 0: not a JSON object"},
        {"nested too deep", [] { return std::string(100, '[') + std::string(100, ']'); }, "nested deeper"},
    };
    for (const Case& c : cases) {
        Content out;
        // A marker value that no case contains: if it is still 99 afterwards, the failed Read has
        // not touched the caller's content.
        out.gridWidth = 99;
        std::string error;
        EXPECT_FALSE(LevelDataJson::Read(c.text(), out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.gridWidth, 99) << c.name;
    }
}

}  // namespace
