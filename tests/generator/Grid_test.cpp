// The level file text: members in order, the board and the word positions as nested JSON texts
// wrapped as {"private_ad":[...]}, letters kept as UTF-8.
#include "generator/Grid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GeneratorTestSupport.h"
#include "engine/Log.h"
#include "generator/GridCreatorAction.h"
#include "generator/Letters.h"

namespace {

using Json = nlohmann::ordered_json;
using WordLevelCreator::Grid;

// Checks the text a Grid writes, first against a hand-built expectation and then by parsing it
// back. The small fixed grid pins the exact characters, key order and nesting, while a generated
// board proves that the stored positions and directions lead back to the words. Reading takes one
// parse for each layer: the level, then the board or position list held in it as a string, then
// each row or position inside that list.
Grid ThreeByThree() {
    Grid g;
    g.gameMode = 1;
    g.gridWidth = 3;
    g.gridCharacters = {{"A", "B", "C"}, {"D", "É", "F"}, {"G", "H", "I"}};
    g.wordPositions = {{"ABC", 0, 0, 0, 1}, {"IEA", 2, 2, -1, -1}};
    g.wordsOnLevel = {"ABC", "IEA"};
    return g;
}

// Keys come back in the order they stand in the text, because ordered_json keeps insertion order;
// the default json type would sort them and hide a change of order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(GridToJson, WritesTheLevelFileWithItsNestedTexts) {
    // Has to exist before ToJson is called, since the call itself logs the finished text.
    engine::LogCapture log;
    const std::string text = ThreeByThree().ToJson();

    // Each row is an object turned into text and stored as a string, so its quotes are escaped
    // once here and once more when the whole level is dumped.
    const std::string rows =
        R"({"private_ad":["{\"private_ad\":[\"A\",\"B\",\"C\"]}","{\"private_ad\":[\"D\",\"É\",\"F\"]}",)"
        R"("{\"private_ad\":[\"G\",\"H\",\"I\"]}"]})";
    const std::string words =
        R"({"private_ad":["{\"word\":\"ABC\",\"xBegin\":0,\"yBegin\":0,\"vertical\":0,\"horizontal\":1}",)"
        R"("{\"word\":\"IEA\",\"xBegin\":2,\"yBegin\":2,\"vertical\":-1,\"horizontal\":-1}"]})";
    Json expected;
    expected["gameMode"] = 1;
    expected["gridWidth"] = 3;
    expected["dataGridCharacters"] = rows;
    expected["dataWordPosition"] = words;
    // An indent of -1 gives compact text on one line, and false leaves non-ASCII letters
    // unescaped.
    EXPECT_EQ(text, expected.dump(-1, ' ', false));
    EXPECT_NE(text.find("É"), std::string::npos) << "letters stay UTF-8, not \\u escapes";
    EXPECT_TRUE(log.Contains("Data Final " + text));

    // Read back the way the game reads a level file.
    const Json level = Json::parse(text);
    EXPECT_EQ(Keys(level),
              (std::vector<std::string>{"gameMode", "gridWidth", "dataGridCharacters", "dataWordPosition"}));
    const Json board = Json::parse(level["dataGridCharacters"].get<std::string>());
    ASSERT_EQ(board["private_ad"].size(), 3u);
    for (const auto& row : board["private_ad"])
        EXPECT_EQ(Json::parse(row.get<std::string>())["private_ad"].size(), 3u);
    const Json positions = Json::parse(level["dataWordPosition"].get<std::string>());
    ASSERT_EQ(positions["private_ad"].size(), 2u);
    const Json second = Json::parse(positions["private_ad"][1].get<std::string>());
    EXPECT_EQ(Keys(second), (std::vector<std::string>{"word", "xBegin", "yBegin", "vertical", "horizontal"}));
    EXPECT_EQ(second["word"], "IEA");
}

TEST(GridToJson, AGeneratedBoardReadsBackWordForWord) {
    using namespace generator_test;
    WordLevelCreator::GridCreatorAction action(
        MakeConfig(9, {"FIG", "PEAR", "MANGO", "CHERRY", "APRICOT"}, 11));
    // Runs the search on this thread, so the board can be read straight afterwards without a join.
    action.Run();
    ASSERT_TRUE(action.CompletedBoard) << action.Error;
    const Json level = Json::parse(action.CompletedBoard->ToJson());
    std::vector<std::vector<std::string>> rows;
    const Json board = Json::parse(level["dataGridCharacters"].get<std::string>());
    for (const auto& row : board["private_ad"])
        rows.push_back(Json::parse(row.get<std::string>())["private_ad"].get<std::vector<std::string>>());
    std::vector<std::string> words;
    const Json positions = Json::parse(level["dataWordPosition"].get<std::string>());
    for (const auto& item : positions["private_ad"]) {
        const Json p = Json::parse(item.get<std::string>());
        const std::string word = p["word"];
        std::string read;
        // x with vertical picks the row, y with horizontal the column. A word at 2, 2 with steps
        // -1, -1 reads rows[2][2], rows[1][1], rows[0][0]. The cast to int matters: an unsigned k
        // times -1 would wrap round.
        for (size_t k = 0; k < WordLevelCreator::Letters::Length(word); ++k)
            read += rows[p["xBegin"].get<int>() + static_cast<int>(k) * p["vertical"].get<int>()]
                        [p["yBegin"].get<int>() + static_cast<int>(k) * p["horizontal"].get<int>()];
        EXPECT_EQ(read, word);
        words.push_back(word);
    }
    // The input list reversed, here from seven letters down to three, so a change in the stored
    // order fails the test even if each word still reads correctly.
    EXPECT_EQ(words, (std::vector<std::string>{"APRICOT", "CHERRY", "MANGO", "PEAR", "FIG"}))
        << "in the order of the word positions: last placed first";
}

}  // namespace
