/*
 * Converts the cell pair to and from a JSON object and reads a whole list of cells out of stored
 * text. CellsFromJson fills a local vector first and hands it over at the end, so a failure leaves
 * the caller's cells untouched, although malformed is already reset.
 */
#include "data/Vector2Int.h"

#include <climits>

#include "data/JsonRecord.h"
#include "data/SafeJson.h"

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

bool Vector2Int::CellsFromJson(std::string_view text, std::vector<Vector2Int>& cells, int& malformed,
                               std::string* error) {
    malformed = 0;
    nlohmann::ordered_json root;
    std::string why;
    if (!SafeJson::Parse(text, root, why)) {
        if (error) *error = why;
        return false;
    }
    auto list = root.is_object() ? root.find("private_ad") : root.end();
    // The end() test must come before list->is_array(), because an end iterator must not be
    // dereferenced.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        if (error) *error = root.is_object() ? "no \"private_ad\" array" : "not a JSON object";
        return false;
    }
    std::vector<Vector2Int> out;
    for (const auto& e : *list) {
        Vector2Int cell;
        // The contains tests guard e["x"] and e["y"]: a const lookup of a missing key is undefined
        // behaviour.
        const bool pair = e.is_object() && e.contains("x") && e.contains("y") &&
                          JsonRecord::ReadValue(e["x"], cell.x) && JsonRecord::ReadValue(e["y"], cell.y);
        if (pair)
            out.push_back(cell);
        else
            ++malformed;
    }
    cells = std::move(out);
    return true;
}
