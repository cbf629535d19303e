#pragma once
// Reading stored records member by member: a member that is present and of the field's type
// replaces the field; a missing member keeps the field's default; a member of another type keeps
// the default too and is noted in the current JsonReadReport (one warning line per text read).
//
//   void from_json(const nlohmann::ordered_json& j, PackData& p) {
//       JsonRecord r(j, "PackData");
//       r.Member("packName", p.packName);
//       r.Member("index", p.index);
//   }
//
// Types: int (a JSON integer that fits an int; 3.0 or 1e20 is the wrong type), bool, float (any
// number), std::string, std::vector of those or of records, and records with a from_json of their
// own (a JSON object). A list with one element of the wrong type is the wrong type as a whole.
// Unknown members are ignored. Nothing here throws.
#include <climits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonReadReport.h"

class JsonRecord {
  public:
    using Json = nlohmann::ordered_json;

    JsonRecord(const Json& j, const char* record) : json_(j), record_(record) {
        if (!j.is_object()) JsonReadReport::Note(record, "(record)");
    }

    bool isObject() const { return json_.is_object(); }

    template <class T>
    void Member(const char* name, T& field) const {
        if (!json_.is_object()) return;
        auto it = json_.find(name);
        if (it == json_.end()) return;
        T value = field;
        if (ReadValue(*it, value))
            field = std::move(value);
        else
            JsonReadReport::Note(record_, name);
    }

    // One JSON value as a T; false (out unchanged or partly set) when it has another type.
    template <class T>
    static bool ReadValue(const Json& v, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        } else if constexpr (std::is_same_v<T, int>) {
            if (v.is_number_unsigned()) {
                auto u = v.get<uint64_t>();
                if (u > static_cast<uint64_t>(INT_MAX)) return false;
                out = static_cast<int>(u);
                return true;
            }
            if (v.is_number_integer()) {
                auto i = v.get<int64_t>();
                if (i < INT_MIN || i > INT_MAX) return false;
                out = static_cast<int>(i);
                return true;
            }
            return false;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return false;
            out = v.get_ref<const std::string&>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!v.is_array()) return false;
            T list;
            list.reserve(v.size());
            for (const auto& e : v) {
                typename T::value_type item{};
                if (!ReadValue(e, item)) return false;
                list.push_back(std::move(item));
            }
            out = std::move(list);
            return true;
        } else {
            if (!v.is_object()) return false;
            from_json(v, out);  // the record's own reader (found by argument-dependent lookup)
            return true;
        }
    }

  private:
    template <class U>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};

    const Json& json_;
    const char* record_;
};
