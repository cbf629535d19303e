/*
 * Turns the player's progress record into JSON text and back, keeps that text in a key-value store
 * and brings what it reads into a usable state. Reading goes from ReadStored through FromJsonText
 * and from_json into a fresh record, then through Load, and only a record that passed these steps
 * reaches the caller. Writing goes from WriteStored through ToJsonText to to_json, which takes the
 * text copies of the lists as they stand. So after a list changes, its own save method has to run
 * before WriteStored, because Load prefers a non-empty copy to the list itself.
 */
#include "data/DataInGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "data/JsonArray.h"
#include "data/JsonReadReport.h"
#include "data/JsonRecord.h"
#include "data/PersistentKeys.h"
#include "data/SafeJson.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using Json = nlohmann::ordered_json;

// An ordered_json object keeps its keys in the order they are first assigned, so the order of
// these lines is the order of the stored text. A new member needs a line here and one with the
// same key in from_json, otherwise it is lost between two starts.
void to_json(Json& j, const DataInGame& d) {
    j = Json::object();
    j["gold"] = d.gold;
    j["lastLevel"] = d.lastLevel;
    j["monthComplete"] = d.monthComplete;
    j["currentTheme"] = d.currentTheme;
    j["currentLanguage"] = d.currentLanguage;
    j["themeIndexEarn"] = d.themeIndexEarn;
    j["boosterMagicWand"] = d.boosterMagicWand;
    j["boosterHint"] = d.boosterHint;
    j["boosterMagnifier"] = d.boosterMagnifier;
    j["muteSound"] = d.muteSound;
    j["muteMusic"] = d.muteMusic;
    j["lastLevelLanguage"] = d.lastLevelLanguage;
    j["lastLevelData"] = d.lastLevelData;
    j["ProgressEarnReward"] = d.ProgressEarnReward;
    j["ProgressEarnTheme"] = d.ProgressEarnTheme;
    j["startMonthCalendar"] = d.startMonthCalendar;
    j["startYearCalendar"] = d.startYearCalendar;
    j["limitMonthCalendar"] = d.limitMonthCalendar;
    j["limitYearCalendar"] = d.limitYearCalendar;
    j["tipsHint"] = d.tipsHint;
    j["tipsMagnifier"] = d.tipsMagnifier;
    j["tipsMagicWand"] = d.tipsMagicWand;
    j["tipsSpecialBonus"] = d.tipsSpecialBonus;
    j["tipsExtraWord"] = d.tipsExtraWord;
    j["tipsDailyPuzzle"] = d.tipsDailyPuzzle;
    j["tipsQuest"] = d.tipsQuest;
    j["showRateUs"] = d.showRateUs;
    j["dayGift"] = d.dayGift;
    j["monthGift"] = d.monthGift;
    j["yearGift"] = d.yearGift;
    j["extraWordFound"] = d.extraWordFound;
    j["extraWordData"] = d.extraWordData;
    j["levelIndexDaily"] = d.levelIndexDaily;
    j["levelIndexDailyData"] = d.levelIndexDailyData;
}

// Members are filled in place, so whatever d holds beforehand is what a missing or mistyped member
// is left with; FromJsonText therefore passes a newly created record. Nothing is checked for range
// or agreement between lists here, which is left to Load.
void from_json(const Json& j, DataInGame& d) {
    JsonRecord r(j, "DataInGame");
    r.Member("gold", d.gold);
    r.Member("lastLevel", d.lastLevel);
    r.Member("monthComplete", d.monthComplete);
    r.Member("currentTheme", d.currentTheme);
    r.Member("currentLanguage", d.currentLanguage);
    r.Member("themeIndexEarn", d.themeIndexEarn);
    r.Member("boosterMagicWand", d.boosterMagicWand);
    r.Member("boosterHint", d.boosterHint);
    r.Member("boosterMagnifier", d.boosterMagnifier);
    r.Member("muteSound", d.muteSound);
    r.Member("muteMusic", d.muteMusic);
    r.Member("lastLevelLanguage", d.lastLevelLanguage);
    r.Member("lastLevelData", d.lastLevelData);
    r.Member("ProgressEarnReward", d.ProgressEarnReward);
    r.Member("ProgressEarnTheme", d.ProgressEarnTheme);
    r.Member("startMonthCalendar", d.startMonthCalendar);
    r.Member("startYearCalendar", d.startYearCalendar);
    r.Member("limitMonthCalendar", d.limitMonthCalendar);
    r.Member("limitYearCalendar", d.limitYearCalendar);
    r.Member("tipsHint", d.tipsHint);
    r.Member("tipsMagnifier", d.tipsMagnifier);
    r.Member("tipsMagicWand", d.tipsMagicWand);
    r.Member("tipsSpecialBonus", d.tipsSpecialBonus);
    r.Member("tipsExtraWord", d.tipsExtraWord);
    r.Member("tipsDailyPuzzle", d.tipsDailyPuzzle);
    r.Member("tipsQuest", d.tipsQuest);
    r.Member("showRateUs", d.showRateUs);
    r.Member("dayGift", d.dayGift);
    r.Member("monthGift", d.monthGift);
    r.Member("yearGift", d.yearGift);
    r.Member("extraWordFound", d.extraWordFound);
    r.Member("extraWordData", d.extraWordData);
    r.Member("levelIndexDaily", d.levelIndexDaily);
    r.Member("levelIndexDailyData", d.levelIndexDailyData);
}

namespace {

// The copy's elements; false (with one warning naming the member) when it cannot be read.
template <class T>
bool ReadCopy(const std::string& copy, const char* member, std::vector<T>& out) {
    std::string error;
    if (JsonArray::TryFromJson(copy, out, &error)) return true;
    engine::Log::Warning(std::string("[DataInGame] The copy \"") + member +
                         "\" of the saved progress cannot be read (" + error +
                         "); its list is kept as saved");
    return false;
}

// A count or index read from the record, within 0..kMaxCount; true when it had to be moved.
bool InRange(int& v) {
    // Negative values count as moved too: -5 becomes 0 and gives true. Load compares the old value
    // itself to tell the two ends of the range apart.
    const int in = std::clamp(v, 0, DataInGame::kMaxCount);
    const bool moved = in != v;
    v = in;
    return moved;
}

// Writes `text` to a new file "Data.unreadable-<n>.txt" in `folder`; the path, or empty with `why`.
std::filesystem::path KeepAside(const std::filesystem::path& folder, std::string_view text,
                                std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        std::filesystem::path path = folder / ("Data.unreadable-" + std::to_string(n) + ".txt");
        // O_EXCL makes the open fail with EEXIST when the name is taken, so an earlier kept file
        // is never overwritten and the loop tries the next number. Another error ends the search
        // at once with its reason. Mode 0600 lets only the owning user read the progress.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            why = std::strerror(errno);
            return {};
        }
        // write may take fewer bytes than it was offered, so the loop continues from the count
        // done so far, and an interrupted call (EINTR) is simply repeated. Empty text skips the
        // loop and leaves an empty file.
        size_t done = 0;
        bool ok = true;
        while (done < text.size()) {
            ssize_t w = ::write(fd, text.data() + done, text.size() - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                why = std::strerror(errno);
                ok = false;
                break;
            }
            done += static_cast<size_t>(w);
        }
        // The path is returned only once the bytes are forced to storage, since the caller's error
        // line names the file as holding the text. The reason is copied from errno before close,
        // which may change it.
        if (ok && ::fsync(fd) != 0) {
            why = std::strerror(errno);
            ok = false;
        }
        ::close(fd);
        if (!ok) return {};
        return path;
    }
    why = "no free file name";
    return {};
}

}  // namespace

// Has to follow a change of extraWordFound that should last: Load rebuilds the list from this
// copy, so words missing from it are gone at the next start, even though the list is stored as
// well.
void DataInGame::Save() {
    extraWordData = JsonArray::ToJson(extraWordFound);
}

void DataInGame::SaveLevelIndexDaily() {
    levelIndexDailyData = JsonArray::ToJson(levelIndexDaily);
}

void DataInGame::SaveLastLevelLanguage() {
    lastLevelData = JsonArray::ToJson(lastLevelLanguage);
}

// Works on the record just parsed and changes only the lists and numbers. The text copies stay as
// they were read until one of the save methods rewrites them.
void DataInGame::Load(int languageCount) {
    // 1. Extra words: the copy decides; an empty copy empties the list.
    if (extraWordData.empty()) {
        extraWordFound.clear();
    } else {
        std::vector<std::string> words;
        if (ReadCopy(extraWordData, "extraWordData", words)) extraWordFound = std::move(words);
    }
    // 2. Daily level indices: the copy decides when there is one.
    if (!levelIndexDailyData.empty()) {
        std::vector<int> indices;
        if (ReadCopy(levelIndexDailyData, "levelIndexDailyData", indices))
            levelIndexDaily = std::move(indices);
    }
    // Applies to the list whether it came from the copy or from the record. Negative indices are
    // dropped rather than raised to 0, which would mark daily level 0 as already given.
    std::erase_if(levelIndexDaily, [](int i) { return i < 0; });
    // 3. Last level per language, one entry per language of this build.
    std::vector<int> source;
    // An empty copy leaves source empty, so each language starts at 0, while an unreadable one
    // falls back to the parsed list. That list must be taken here, because the assign below
    // overwrites it.
    if (!lastLevelData.empty() && !ReadCopy(lastLevelData, "lastLevelData", source))
        source = lastLevelLanguage;
    // A negative count cast straight to size_t would become a huge size, so it is treated as 0
    // languages.
    const size_t count = languageCount > 0 ? static_cast<size_t>(languageCount) : 0;
    // With 5 languages a copy of [12, 3] gives [12, 3, 0, 0, 0]; with 1 language it gives [12].
    lastLevelLanguage.assign(count, 0);
    for (size_t i = 0; i < count && i < source.size(); ++i)
        lastLevelLanguage[i] = std::clamp(source[i], 0, kMaxCount);

    // Counts and indices within 0..kMaxCount, so that nothing the game adds to them can overflow.
    // Negative ones were never written by the game; larger ones only by hand.
    const std::pair<const char*, int*> counts[] = {
        {"gold", &gold},
        {"lastLevel", &lastLevel},
        {"currentTheme", &currentTheme},
        {"themeIndexEarn", &themeIndexEarn},
        {"boosterMagicWand", &boosterMagicWand},
        {"boosterHint", &boosterHint},
        {"boosterMagnifier", &boosterMagnifier},
        {"ProgressEarnReward", &ProgressEarnReward},
        {"ProgressEarnTheme", &ProgressEarnTheme},
    };
    std::string clamped;
    for (const auto& [name, v] : counts) {
        // Kept for the warning, since InRange overwrites the value.
        const int was = *v;
        // InRange must stay the left operand: it does the clamping, and behind the comparison it
        // would be skipped for negative values. Those are raised to 0 without a mention in the
        // warning.
        if (InRange(*v) && was > kMaxCount)
            clamped += std::string(clamped.empty() ? "" : ", ") + name + " " + std::to_string(was);
    }
    if (!clamped.empty())
        engine::Log::Warning("[DataInGame] The saved progress counts more than " + std::to_string(kMaxCount) +
                             " (" + clamped + "); read as " + std::to_string(kMaxCount));
    // The language indexes the per-language lists: one that is not a language of this build reads as
    // the first.
    if (currentLanguage < 0 || (count > 0 && static_cast<size_t>(currentLanguage) >= count)) {
        engine::Log::Warning("[DataInGame] The saved language " + std::to_string(currentLanguage) +
                             " is not one of the " + std::to_string(count) + " languages; the first is used");
        currentLanguage = 0;
    }
}

// The sum is formed in long long because two ints can overflow an int. 999,999,990 + 20 gives
// 999,999,999, and 3 + -5 gives 0, so spending more than there is stops at 0.
int DataInGame::AddCount(int count, int value) {
    const long long sum = static_cast<long long>(count) + value;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxCount));
}

std::string DataInGame::ToJsonText() const {
    return SafeJson::Dump(Json(*this));
}

bool DataInGame::FromJsonText(std::string_view text, DataInGame& out, std::string& error) {
    Json root;
    if (!SafeJson::Parse(text, root, error, kMaxStoredBytes)) return false;
    // Text such as "[1, 2]" is valid JSON but has no members to read, so it is refused instead of
    // giving a record made of defaults.
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Filled apart from out, so the caller's record is untouched on each path that returns false.
    DataInGame record;
    {
        JsonReadReport report("\"Data\"");
        from_json(root, record);
    }
    out = std::move(record);
    return true;
}

DataInGame::StoredState DataInGame::ReadStored(const engine::KeyValueStore& store, int languageCount,
                                               DataInGame& out, std::filesystem::path* keptAside) {
    // Cleared before the early returns, so a path from an earlier call cannot be mistaken for a
    // result of this one.
    if (keptAside) keptAside->clear();
    const engine::KeyValueStore::StoredValue stored = store.GetStored(PersistentKeys::kData);
    using Type = engine::KeyValueStore::StoredType;
    // Only text can count as empty here. An empty value of another type goes on to the unreadable
    // branch and is kept aside.
    if (stored.type == Type::Missing || (stored.type == Type::Text && stored.bytes.empty()))
        return StoredState::FirstStart;
    const std::string& text = stored.bytes;
    DataInGame record;
    std::string error;
    if (stored.type != Type::Text) {
        // Written by something else than the game (the game only ever stores text here).
        error = "stored as " + (stored.typeName == "integer" ? "an integer" : "a " + stored.typeName) +
                ", not as text";
    } else if (FromJsonText(text, record, error)) {
        // Load runs before the record is handed over, so the caller never sees lists that disagree
        // with their copies' rules or numbers outside the range.
        record.Load(languageCount);
        out = std::move(record);
        return StoredState::Loaded;
    }
    std::string why;
    std::filesystem::path aside = KeepAside(store.Path().parent_path(), text, why);
    if (!aside.empty()) {
        engine::Log::Error("[DataInGame] The saved progress \"Data\" cannot be read (" + error +
                           "); its text is kept in \"" + aside.string() +
                           "\" and the game starts as on a first start");
    } else {
        engine::Log::Error("[DataInGame] The saved progress \"Data\" cannot be read (" + error +
                           ") and its text could not be kept aside (" + why +
                           "); the game starts as on a first start");
    }
    if (keptAside) *keptAside = aside;
    return StoredState::Unreadable;
}

void DataInGame::WriteStored(engine::KeyValueStore& store) const {
    store.SetString(PersistentKeys::kData, ToJsonText());
}

// Yesterday's date makes DaysSinceGift give 1 on the very first day. Calendar months, boosters and
// the other members keep what the record already held.
void DataInGame::SetUpFirstStart(int languageCount, const GiftDate& today) {
    SetGiftDate(today.Yesterday());
    lastLevelLanguage.assign(languageCount > 0 ? static_cast<size_t>(languageCount) : 0, 0);
    SaveLastLevelLanguage();
}

// Subtracts a single time, not down to a remainder: 45 with 20 becomes 25.
void DataInGame::ReduceProgressEarnReward(int completedStagesEarnGold) {
    if (ProgressEarnReward > completedStagesEarnGold) ProgressEarnReward -= completedStagesEarnGold;
}

void DataInGame::ApplyLastLevelLanguage(int lastNormalLevelIndex, int languageCount) {
    bool changed = false;
    // The list is sized by a language of this build only: any other index is the first language.
    const int languages = std::max(languageCount, 1);
    if (currentLanguage < 0 || currentLanguage >= languages) {
        engine::Log::Warning("[DataInGame] The language " + std::to_string(currentLanguage) +
                             " is not one of the " + std::to_string(languages) +
                             " languages; the first is used");
        currentLanguage = 0;
    }
    // The list may be shorter than the language index, for example 2 entries with language 2; it
    // then grows to 3, the new entry being 0.
    if (lastLevelLanguage.size() <= static_cast<size_t>(currentLanguage)) {
        lastLevelLanguage.resize(static_cast<size_t>(currentLanguage) + 1, 0);
        changed = true;
    }
    const size_t at = static_cast<size_t>(currentLanguage);
    // The reference is taken after the resize, which may move the elements and leave an earlier
    // reference dangling.
    int& entry = lastLevelLanguage[at];
    // A language without levels can pass -1 as its last index. Raising it to 0 keeps the upper
    // bound from falling below the lower one, for which std::clamp is undefined, and the entry
    // becomes 0.
    const int clamped = std::clamp(entry, 0, std::max(lastNormalLevelIndex, 0));
    if (clamped != entry) {
        entry = clamped;
        changed = true;
    }
    // Set even when the entry did not change, because lastLevel may still belong to another
    // language.
    lastLevel = entry;
    if (changed) SaveLastLevelLanguage();
}

GiftDate DataInGame::GiftDateOrYesterday(const GiftDate& today) const {
    return GiftDate::StoredOrYesterday(dayGift, monthGift, yearGift, today);
}

void DataInGame::SetGiftDate(const GiftDate& date) {
    dayGift = date.day;
    monthGift = date.month;
    yearGift = date.year;
}

// A stored date that is not valid counts as yesterday, so the result is then 1.
int DataInGame::DaysSinceGift(const GiftDate& today) const {
    return GiftDate::DaysBetween(GiftDateOrYesterday(today), today);
}
