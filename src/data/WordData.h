#pragma once
// One word of the current level, and the element of a level's stored progress record (members in
// this order in the stored JSON; a member missing from the stored text keeps the default below).
#include <string>

#include <nlohmann/json.hpp>

struct WordData {
    std::string word;
    int hintShow = 0;              // leading letters revealed by hints in the word list
    bool firstLetterShow = false;  // the magnifier marked the first letter on the board
    int x = 0;                     // row of the first letter
    int y = 0;                     // column of the first letter
    int horizontal = 0;            // column step
    int vertical = 0;              // row step
    bool completed = false;
    bool bonus = false;                 // the level's special bonus word
    std::string dataWordsDropPosition;  // not used; kept in the stored record
    int colorIndex = -1;                // highlight colour of the magnifier mark, -1 for none
    int capsuleColorIndex = -1;         // highlight colour of the found word's capsule, -1: none kept

    friend bool operator==(const WordData&, const WordData&) = default;
};

void to_json(nlohmann::ordered_json& j, const WordData& w);
void from_json(const nlohmann::ordered_json& j, WordData& w);
