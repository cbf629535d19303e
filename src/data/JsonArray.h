#pragma once
// Every list the game stores or reads as JSON is wrapped in an object with one member "private_ad":
//
//   JsonArray::ToJson(std::vector<int>{3, 8})   ->  {"private_ad":[3,8]}
//   JsonArray::ToJson(std::vector<int>{})       ->  {"private_ad":[]}       (never an empty string)
//
// Elements: int (a JSON number), std::string (a JSON string), bool, and any record with to_json /
// from_json for nlohmann::ordered_json (a JSON object: WordData, Vector2Int, PackData, ...).
// Reading takes text from anywhere (the save store, packaged files) and trusts none of it: a size
// cap and a depth limit (SafeJson), a root that must be the wrapper, and every element of the
// element's kind; members of records follow JsonRecord (defaults kept for missing or mistyped ones).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonReadReport.h"
#include "data/JsonRecord.h"
#include "data/SafeJson.h"

class JsonArray {
  public:
    using Json = nlohmann::ordered_json;

    template <class T>
    struct Wrapper {
        std::vector<T> private_ad;
    };

    // Compact text of the wrapper.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        Json wrapper = Json::object();
        Json& list = wrapper["private_ad"] = Json::array();
        for (const T& item : array) list.push_back(Json(item));
        return SafeJson::Dump(wrapper);
    }

    // The wrapper's array. Text that is not a readable wrapper gives false and a reason in `error`
    // (out is left unchanged then).
    template <class T>
    static bool TryFromJson(std::string_view json, std::vector<T>& out, std::string* error = nullptr,
                            size_t maxBytes = SafeJson::kDefaultMaxBytes) {
        std::string why;
        Json root;
        if (!SafeJson::Parse(json, root, why, maxBytes)) {
            if (error) *error = why;
            return false;
        }
        return TryFromValue(root, out, error);
    }

    // The same for an already parsed value.
    template <class T>
    static bool TryFromValue(const Json& root, std::vector<T>& out, std::string* error = nullptr) {
        if (!root.is_object()) {
            if (error) *error = "not a JSON object";
            return false;
        }
        auto it = root.find("private_ad");
        if (it == root.end() || !it->is_array()) {
            if (error) *error = "no \"private_ad\" array";
            return false;
        }
        JsonReadReport report("JSON array");
        std::vector<T> list;
        list.reserve(it->size());
        size_t index = 0;
        for (const auto& e : *it) {
            T item{};
            if (!JsonRecord::ReadValue(e, item)) {
                if (error) *error = "element " + std::to_string(index) + " has the wrong type";
                return false;
            }
            list.push_back(std::move(item));
            ++index;
        }
        out = std::move(list);
        return true;
    }

    // The wrapper's array; text that cannot be read gives an empty array and one error line.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        std::vector<T> out;
        std::string error;
        if (!TryFromJson(json, out, &error)) LogUnreadable(json, error);
        return out;
    }

  private:
    static void LogUnreadable(std::string_view json, const std::string& error);
};
