#pragma once
// One placed word as the level file stores it: letter k lies at row xBegin + k*vertical, column
// yBegin + k*horizontal. Members in this order in the JSON text.
#include <string>

#include <nlohmann/json.hpp>

struct WordPosition {
    std::string word;
    int xBegin = 0;
    int yBegin = 0;
    int vertical = 0;
    int horizontal = 0;

    friend bool operator==(const WordPosition&, const WordPosition&) = default;
};

void to_json(nlohmann::ordered_json& j, const WordPosition& w);
void from_json(const nlohmann::ordered_json& j, WordPosition& w);
