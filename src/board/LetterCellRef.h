#pragma once
// A letter cell of the word list: cell `cell` of entry `entry` of the entries in game (the word list
// panel owns the cells; the board only remembers which one a flying letter is meant for).
struct LetterCellRef {
    int entry = -1;
    int cell = -1;

    bool valid() const { return entry >= 0 && cell >= 0; }
    friend bool operator==(const LetterCellRef&, const LetterCellRef&) = default;
};
