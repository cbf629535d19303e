#pragma once
// A generated level: the board (rows of one-letter strings, row 0 at the top, column 0 at the left)
// and where each word lies. ToJson writes it as a level file: a JSON object whose "dataGridCharacters"
// and "dataWordPosition" members hold JSON texts of their own, each array wrapped as {"private_ad":[...]}.
#include <cstdint>
#include <string>
#include <vector>

#include "generator/WordPosition.h"

namespace WordLevelCreator {

class Grid {
  public:
    // The letter of an empty cell while the search runs.
    static constexpr char32_t BlankChar = 0;

    // The eight reading directions; even values are straight, odd values diagonal, and the opposite
    // of d is (d + 4) % 8.
    enum class WordDirection : uint8_t {
        Up = 0,
        UpRight = 1,
        Right = 2,
        DownRight = 3,
        Down = 4,
        DownLeft = 5,
        Left = 6,
        UpLeft = 7,
        COUNT = 8,
    };

    int gameMode = 0;
    int gridWidth = 0;
    std::vector<std::string> wordsOnLevel;                 // placed words, in wordPositions order
    std::vector<std::vector<std::string>> gridCharacters;  // [row][column], one letter each ("" = blank)
    std::vector<WordPosition> wordPositions;

    // Row and column step of a direction (0, 0 for anything else).
    static void WordDirectionToRowColInc(WordDirection direction, int& rowInc, int& colInc);
    static WordDirection Opposite(WordDirection direction) {
        return static_cast<WordDirection>((static_cast<int>(direction) + 4) % 8);
    }
    // "Right", "DownLeft", ...
    static const char* DirectionName(WordDirection direction);

    // The level file text. Logs "Data Final " followed by it.
    std::string ToJson() const;
    // The board part of the level file: the wrapped array of the wrapped rows.
    static std::string ConvertGridCharacterToString(
        const std::vector<std::vector<std::string>>& gridCharacters, int width);
};

}  // namespace WordLevelCreator
