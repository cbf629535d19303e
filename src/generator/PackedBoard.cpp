#include "generator/PackedBoard.h"

#include <algorithm>

namespace WordLevelCreator {

namespace {

constexpr int kRowInc[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kColInc[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Cells from (row, col) to the board edge in direction d, the cell itself included.
int CellsToEdge(int row, int col, int d, int width) {
    int n = width;
    if (kRowInc[d] < 0) n = std::min(n, row + 1);
    if (kRowInc[d] > 0) n = std::min(n, width - row);
    if (kColInc[d] < 0) n = std::min(n, col + 1);
    if (kColInc[d] > 0) n = std::min(n, width - col);
    return n;
}

}  // namespace

int PackedBoard::WordsFor(int width) {
    if (width < 1 || width > MaxWidth) return 0;
    const int words = (width * width + 63) / 64;
    for (int n : {1, 2, 3, 4, 8, 16})
        if (words <= n) return n;
    return 0;
}

void PackedBoard::SetUp(int width, int letterCount) {
    const int words = WordsFor(width);
    if (words == 0) throw std::invalid_argument("The packed board holds boards of width 1 to 32");
    if (letterCount < 0 || letterCount > MaxLetters)
        throw std::invalid_argument("The packed board holds up to 255 different letters");
    width_ = width;
    words_ = words;
    letterCount_ = letterCount;
    for (int d = 0; d < 8; ++d) step_[d] = kRowInc[d] * width + kColInc[d];
    const size_t sets = 5 + static_cast<size_t>(letterCount);
    if (store_.size() < sets * static_cast<size_t>(words)) store_.resize(sets * static_cast<size_t>(words));
    if (fitsWidth_ == width) return;
    // A fresh cell may start a word in direction d when the next cell that way is on the board,
    // and the word fits when it has as many cells up to the edge as letters.
    fits_.assign(static_cast<size_t>(width + 1) * 8 * static_cast<size_t>(words), 0);
    for (int length = 1; length <= width; ++length)
        for (int d = 0; d < 8; ++d) {
            uint64_t* set = fits_.data() + (static_cast<size_t>(length) * 8 + static_cast<size_t>(d)) *
                                               static_cast<size_t>(words);
            for (int cell = 0; cell < width * width; ++cell) {
                const int room = CellsToEdge(cell / width, cell % width, d, width);
                if (room >= 2 && room >= length) set[cell >> 6] |= uint64_t{1} << (cell & 63);
            }
        }
    fitsWidth_ = width;
}

}  // namespace WordLevelCreator
