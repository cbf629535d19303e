// The language file "Language/Language": {"private_ad":[{"name":..., "languageData":{...texts...}}]}.
// Read generically, with the same limits as every outside text (size cap, depth limit), through
// the wrapper and the record reader; whatever is read writes back to text that reads the same.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "data/JsonArray.h"
#include "data/JsonReadReport.h"
#include "data/JsonRecord.h"
#include "data/SafeJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Every text member of a language's record, in file order; members that are not text keep no value.
struct LanguageDataShape {
    std::vector<std::pair<std::string, std::string>> texts;
    bool operator==(const LanguageDataShape&) const = default;
};

struct LanguageInforShape {
    std::string name;
    LanguageDataShape languageData;
    bool operator==(const LanguageInforShape&) const = default;
};

void to_json(Json& j, const LanguageDataShape& d) {
    j = Json::object();
    for (const auto& [key, text] : d.texts) j[key] = text;
}

void from_json(const Json& j, LanguageDataShape& d) {
    JsonRecord record(j, "LanguageData");
    if (!record.isObject()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_string())
            d.texts.emplace_back(it.key(), it->get<std::string>());
        else
            JsonReadReport::Note("LanguageData", it.key());
    }
}

void to_json(Json& j, const LanguageInforShape& l) {
    j = Json::object();
    j["name"] = l.name;
    j["languageData"] = l.languageData;
}

void from_json(const Json& j, LanguageInforShape& l) {
    JsonRecord r(j, "LanguageInfor");
    r.Member("name", l.name);
    r.Member("languageData", l.languageData);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    Json value;
    std::string error;
    if (SafeJson::Parse(text, value, error)) {
        // Copying and writing recurse: the depth limit keeps them safe.
        Json copy = value;
        const std::string dumped = SafeJson::Dump(copy);
        Json back;
        fuzz::Check(SafeJson::Parse(dumped, back, error), "a written value reads back");
        fuzz::Check(back == value, "a written value reads back the same");
    }
    std::vector<LanguageInforShape> languages;
    if (JsonArray::TryFromJson(text, languages)) {
        std::vector<LanguageInforShape> again;
        fuzz::Check(JsonArray::TryFromJson(JsonArray::ToJson(languages), again), "languages read back");
        // Duplicate keys collapse on writing, so compare what a second round gives.
        std::vector<LanguageInforShape> third;
        fuzz::Check(JsonArray::TryFromJson(JsonArray::ToJson(again), third) && third == again,
                    "languages are stable");
    }
    return 0;
}
