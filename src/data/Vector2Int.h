#pragma once
// An (x, y) pair of ints: a board cell as (row, column). Stored as {"x":..,"y":..}.
#include <nlohmann/json.hpp>

struct Vector2Int {
    int x = 0;
    int y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

void to_json(nlohmann::ordered_json& j, const Vector2Int& v);
void from_json(const nlohmann::ordered_json& j, Vector2Int& v);
