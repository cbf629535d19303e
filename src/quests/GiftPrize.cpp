/*
 * Keeps at most one unpaid prize as a small JSON text under a single key. Keep overwrites whatever
 * the key held, Load reads it back without changing it, and Clear empties it, so the caller has to
 * call Clear after paying or the next Load returns the same prize again.
 */
#include "quests/GiftPrize.h"

#include <string>

#include "data/JsonReadReport.h"
#include "data/JsonRecord.h"
#include "data/PersistentKeys.h"
#include "data/SafeJson.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// A prize record is a few dozen bytes; anything large is not one.
constexpr size_t kMaxBytes = 4096;

}  // namespace

void GiftPrize::Keep(engine::KeyValueStore* store, const SpinData& prize) {
    if (!store) {
        engine::Log::Error("[DailyGiftPopup] No save store: the prize of the wheel is not kept");
        return;
    }
    Json j = Json::object();
    j["rewardID"] = prize.rewardID;
    j["reward"] = prize.reward;
    j["icon"] = prize.icon;
    store->SetString(PersistentKeys::GiftPrize(), SafeJson::Dump(j));
}

std::optional<SpinData> GiftPrize::Load(const engine::KeyValueStore* store) {
    if (!store) return std::nullopt;
    const std::string key = PersistentKeys::GiftPrize();
    const std::string text = store->GetString(key);
    if (text.empty()) return std::nullopt;
    Json root;
    std::string error;
    // The tests run left to right, so the members are looked up only in text that parsed to an
    // object. A missing icon does not reject the record.
    if (!SafeJson::Parse(text, root, error, kMaxBytes) || !root.is_object() || !root.contains("rewardID") ||
        !root["rewardID"].is_number_integer() || !root.contains("reward") ||
        !root["reward"].is_number_integer()) {
        // Parsing succeeded but the shape was wrong, so the warning needs its own reason.
        if (error.empty()) error = "not a prize record";
        engine::Log::Warning("[DailyGiftPopup] The kept prize \"" + key + "\" cannot be read (" + error +
                             "); nothing is paid for it");
        return std::nullopt;
    }
    SpinData prize;
    {
        // The inner block ends the report's life before the prize is returned.
        JsonReadReport report("\"" + key + "\"");
        JsonRecord r(root, "GiftPrize");
        r.Member("rewardID", prize.rewardID);
        r.Member("reward", prize.reward);
        r.Member("icon", prize.icon);
    }
    return prize;
}

void GiftPrize::Clear(engine::KeyValueStore* store) {
    if (store) store->SetString(PersistentKeys::GiftPrize(), "");
}
