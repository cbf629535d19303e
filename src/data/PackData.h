#pragma once
// One pack (chapter) of a language as the catalogue lists it.
#include <string>

#include <nlohmann/json.hpp>

struct PackData {
    std::string packName;
    int index = 0;

    friend bool operator==(const PackData&, const PackData&) = default;
};

void to_json(nlohmann::ordered_json& j, const PackData& p);
void from_json(const nlohmann::ordered_json& j, PackData& p);
