/*
 * Stores a pair as an object with members x and y, read back under the same names.
 */
#include "data/Vector2Int.h"

#include "data/JsonRecord.h"

void to_json(nlohmann::ordered_json& j, const Vector2Int& v) {
    j = nlohmann::ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
}

void from_json(const nlohmann::ordered_json& j, Vector2Int& v) {
    JsonRecord r(j, "Vector2Int");
    r.Member("x", v.x);
    r.Member("y", v.y);
}
