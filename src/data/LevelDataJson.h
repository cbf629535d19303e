#pragma once
// The level file: one JSON object with, in this order,
//   gameMode            level type: 0 word-search level, 1 quote level
//   gridWidth           the board is gridWidth x gridWidth letters
//   dataGridCharacters  JsonArray text of gridWidth row texts, each the JsonArray text of the row's
//                       gridWidth one-letter strings (JSON text inside JSON strings, twice)
//   dataWordPosition    JsonArray text of one WordPosition JSON text per word
//
// The record itself (to_json / from_json) follows the stored-record rules; Read unwraps the nesting
// and checks that the file is a level the game can play, Write is its inverse (what the level tool
// writes).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/WordPosition.h"

struct LevelDataJson {
    int gameMode = 0;
    int gridWidth = 0;
    std::string dataGridCharacters;
    std::string dataWordPosition;

    // A level file unwrapped: grid[x][y] is the letter at row x, column y, as written in the file.
    struct Content {
        int gameMode = 0;
        int gridWidth = 0;
        std::vector<std::vector<std::string>> grid;
        std::vector<WordPosition> words;
    };

    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr int kMaxGridWidth = 50;
    static constexpr int kMinWords = 2;  // the bonus rule may pick the second word

    // Reads a level file. False, with the reason in `error`, when the text is not one: malformed or
    // nested JSON, a member missing or of the wrong type, a level type other than 0 or 1, a width
    // outside 1..kMaxGridWidth, a board that is not gridWidth x gridWidth cells of one letter each,
    // fewer than kMinWords words, a step outside -1..1, or a word whose letters do not lie on the
    // board at its position. Never throws.
    static bool Read(std::string_view text, Content& out, std::string& error);

    // The level file text of `content` (compact, members and words in order).
    static std::string Write(const Content& content);

    // The letters and digits of a word, upper-cased: what it spells on the board and what a
    // selection is compared against ("don't" -> "DONT", "Niño" -> "NIÑO").
    static std::string SearchText(std::string_view word);
};

void to_json(nlohmann::ordered_json& j, const LevelDataJson& l);
void from_json(const nlohmann::ordered_json& j, LevelDataJson& l);
