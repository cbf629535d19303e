#pragma once
// An (x, y) pair of ints: a board cell as (row, column). Stored as {"x":..,"y":..}.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct Vector2Int {
    int x = 0;
    int y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;

    // The cells of a stored JsonArray of pairs, strictly: an element that is not an object with the
    // two integers "x" and "y" is left out and counted in `malformed` ({"x":"a","y":3} is no cell
    // (0,3)). False with the reason when the text is not a readable JsonArray at all.
    static bool CellsFromJson(std::string_view text, std::vector<Vector2Int>& cells, int& malformed,
                              std::string* error = nullptr);
};

void to_json(nlohmann::ordered_json& j, const Vector2Int& v);
void from_json(const nlohmann::ordered_json& j, Vector2Int& v);
