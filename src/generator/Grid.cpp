/*
 * Turns a finished board into level file text and maps reading directions to grid steps and names.
 * ToJson gathers the word records and the letter grid, turns each into JSON text of its own, and
 * stores those texts as strings in the outer object. A reader therefore has to parse again at each
 * level of nesting. Nothing here changes the grid.
 */
#include "generator/Grid.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace WordLevelCreator {

namespace {

using Json = nlohmann::ordered_json;

// Compact text, UTF-8 kept as it is; bytes that are not UTF-8 become U+FFFD instead of throwing.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// {"private_ad":[...]}
std::string Wrap(Json array) {
    Json wrapper;
    wrapper["private_ad"] = std::move(array);
    return Dump(wrapper);
}

}  // namespace

void Grid::WordDirectionToRowColInc(WordDirection direction, int& rowInc, int& colInc) {
    switch (direction) {
        case WordDirection::Up:
            rowInc = -1;
            colInc = 0;
            return;
        case WordDirection::UpRight:
            rowInc = -1;
            colInc = 1;
            return;
        case WordDirection::Right:
            rowInc = 0;
            colInc = 1;
            return;
        case WordDirection::DownRight:
            rowInc = 1;
            colInc = 1;
            return;
        case WordDirection::Down:
            rowInc = 1;
            colInc = 0;
            return;
        case WordDirection::DownLeft:
            rowInc = 1;
            colInc = -1;
            return;
        case WordDirection::Left:
            rowInc = 0;
            colInc = -1;
            return;
        case WordDirection::UpLeft:
            rowInc = -1;
            colInc = -1;
            return;
        default:
            rowInc = 0;
            colInc = 0;
            return;
    }
}

const char* Grid::DirectionName(WordDirection direction) {
    // Indexed by enum value, so the order must follow WordDirection; COUNT (8) falls outside and
    // gives "None".
    static const char* const names[] = {"Up",   "UpRight",  "Right", "DownRight",
                                        "Down", "DownLeft", "Left",  "UpLeft"};
    int d = static_cast<int>(direction);
    return d >= 0 && d < 8 ? names[d] : "None";
}

std::string Grid::ConvertGridCharacterToString(const std::vector<std::vector<std::string>>& gridCharacters,
                                               int width) {
    Json rows = Json::array();
    for (int i = 0; i < width; ++i) {
        Json letters = Json::array();
        for (int j = 0; j < width; ++j) {
            // The row test comes first and guards the column lookup. Short or missing rows are
            // padded with "", and cells beyond width are dropped.
            const bool present = i < static_cast<int>(gridCharacters.size()) &&
                                 j < static_cast<int>(gridCharacters[static_cast<size_t>(i)].size());
            letters.push_back(present ? gridCharacters[static_cast<size_t>(i)][static_cast<size_t>(j)]
                                      : std::string());
        }
        // The row goes in as a string, so its quotes get escaped: A, B becomes
        // "{\"private_ad\":[\"A\",\"B\"]}".
        rows.push_back(Wrap(std::move(letters)));
    }
    return Wrap(std::move(rows));
}

std::string Grid::ToJson() const {
    Json positions = Json::array();
    for (const WordPosition& p : wordPositions) {
        // The ordered JSON type writes members in the order they are assigned here.
        Json record;
        record["word"] = p.word;
        // WriteGrid stores the row in xBegin and the column in yBegin; vertical and horizontal are
        // steps, so DownLeft gives 1 and -1.
        record["xBegin"] = p.xBegin;
        record["yBegin"] = p.yBegin;
        record["vertical"] = p.vertical;
        record["horizontal"] = p.horizontal;
        positions.push_back(Dump(record));
    }
    Json level;
    level["gameMode"] = gameMode;
    level["gridWidth"] = gridWidth;
    level["dataGridCharacters"] = ConvertGridCharacterToString(gridCharacters, gridWidth);
    level["dataWordPosition"] = Wrap(std::move(positions));
    std::string text = Dump(level);
    engine::Log::Info("Data Final " + text);
    return text;
}

}  // namespace WordLevelCreator
