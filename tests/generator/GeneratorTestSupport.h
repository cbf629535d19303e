#pragma once
// Shared helpers of the generator tests: a fake clock, configs, reading a word back off a board.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "generator/Grid.h"
#include "generator/GridCreator.h"

namespace generator_test {

using WordLevelCreator::Grid;
using WordLevelCreator::MonotonicClock;
using Config = WordLevelCreator::GridCreator::BoardConfig;

// A clock that moves on by `step` every time it is read, so the time budget runs out after a known
// number of looks at the clock, however fast the machine is.
inline MonotonicClock SteppingClock(std::chrono::nanoseconds step) {
    auto now = std::make_shared<std::chrono::nanoseconds>(0);
    return [now, step] { return *now += step; };
}

inline Config MakeConfig(int width, std::vector<std::string> words, uint64_t seed, int64_t budgetMs = 2000) {
    Config c;
    c.gridWidth = width;
    c.words = std::move(words);
    c.algoTimeoutInMilliseconds = budgetMs;
    c.random.Seed(seed);
    c.clock = SteppingClock(std::chrono::microseconds(10));
    return c;
}

// The letters along a word position, or "" when it leaves the board.
inline std::string ReadAt(const Grid& grid, const WordLevelCreator::WordPosition& p, size_t letters) {
    std::string out;
    for (size_t k = 0; k < letters; ++k) {
        const int row = p.xBegin + static_cast<int>(k) * p.vertical;
        const int col = p.yBegin + static_cast<int>(k) * p.horizontal;
        if (row < 0 || col < 0 || row >= grid.gridWidth || col >= grid.gridWidth) return "";
        out += grid.gridCharacters[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    return out;
}

}  // namespace generator_test
