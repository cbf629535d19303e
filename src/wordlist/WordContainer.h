#pragma once
// One word position of the word list panel. In a word-search level every position is a level word;
// in a quote level it is one whitespace-separated word of the quotation.
#include <string>

struct WordContainer {
    // The label text shown for the position (quote levels: rich text with the invisible word and the
    // punctuation around it); the word itself in word-search levels.
    std::string wordShow;
    // The level word as written in the level's word list, or the plain quotation word.
    std::string wordFull;
    // The position gets a word entry with letter cells (it is searchable).
    bool isWordFind = false;
    // Quote levels: the text drawn invisibly under the letter cells (the quotation word with its
    // punctuation, in the case of the cells' letters); empty for every other position.
    std::string wordHidden;
    // Quote levels: the letters the cells show, as the quotation spells them ("can" for the level
    // word CAN); empty: the letters of wordFull.
    std::string cellLetters;
};
