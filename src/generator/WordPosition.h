#pragma once
// One placed word as the level file stores it: the word, the row and column of its first letter and
// the row and column step from one letter to the next (each -1, 0 or +1).
#include <string>

namespace WordLevelCreator {

struct WordPosition {
    std::string word;
    int xBegin = 0;
    int yBegin = 0;
    int vertical = 0;
    int horizontal = 0;

    bool operator==(const WordPosition&) const = default;
};

}  // namespace WordLevelCreator
