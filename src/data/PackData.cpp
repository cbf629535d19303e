/*
 * Converts a pack to and from a JSON object, using the member names packName and index in both
 * directions.
 */
#include "data/PackData.h"

#include "data/JsonRecord.h"

void to_json(nlohmann::ordered_json& j, const PackData& p) {
    j = nlohmann::ordered_json::object();
    j["packName"] = p.packName;
    j["index"] = p.index;
}

void from_json(const nlohmann::ordered_json& j, PackData& p) {
    JsonRecord r(j, "PackData");
    r.Member("packName", p.packName);
    r.Member("index", p.index);
}
