#pragma once
// The player's progress record, stored as JSON text under "Data" (members in declaration order;
// a missing or mistyped member keeps the creation default below). The three lists are stored twice,
// directly and as a JsonArray text copy; on loading the copies decide (Load).
//
// The game controller owns the record. The data operations it needs are here, with what they need
// from the controller passed in (the language count, COMPLETED_STAGES_EARN_GOLD, today's date):
//   start-up   ReadStored -> FirstStart: SetUpFirstStart on a copy of the first-play record
//                         -> Loaded: ReduceProgressEarnReward, ...
//                         -> Unreadable: the text was kept aside (one error line); start as FirstStart
//              then ApplyLastLevelLanguage(last normal level index of the current language, language count)
//   saving     SaveData(saveExtraWord): if saveExtraWord Save(); WriteStored(store)
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GiftDate.h"

namespace engine {
class KeyValueStore;
}

class DataInGame {
  public:
    int gold = 0;
    int lastLevel = 0;      // the current normal level of the current language
    int monthComplete = 0;  // not used; kept in the stored record
    int currentTheme = 0;
    int currentLanguage = 0;
    int themeIndexEarn = 0;
    int boosterMagicWand = 0;
    int boosterHint = 0;
    int boosterMagnifier = 0;
    bool muteSound = false;
    bool muteMusic = false;
    std::vector<int> lastLevelLanguage;  // lastLevel of each language, by language index
    std::string lastLevelData;           // JsonArray text copy of lastLevelLanguage
    int ProgressEarnReward = 0;
    int ProgressEarnTheme = 0;
    int startMonthCalendar = 0;
    int startYearCalendar = 0;
    int limitMonthCalendar = 0;
    int limitYearCalendar = 0;
    bool tipsHint = true;
    bool tipsMagnifier = true;
    bool tipsMagicWand = true;
    bool tipsSpecialBonus = true;
    bool tipsExtraWord = true;
    bool tipsDailyPuzzle = true;
    bool tipsQuest = true;
    bool showRateUs = false;
    int dayGift = 0;
    int monthGift = 0;
    int yearGift = 0;
    std::vector<std::string> extraWordFound;  // not yet rewarded, oldest first
    std::string extraWordData;                // JsonArray text copy of extraWordFound
    std::vector<int> levelIndexDaily;         // daily level indices already given to a day
    std::string levelIndexDailyData;          // JsonArray text copy of levelIndexDaily

    friend bool operator==(const DataInGame&, const DataInGame&) = default;

    // extraWordData = the copy of extraWordFound.
    void Save();
    // levelIndexDailyData = the copy of levelIndexDaily.
    void SaveLevelIndexDaily();
    // lastLevelData = the copy of lastLevelLanguage (after every change of the list).
    void SaveLastLevelLanguage();

    // Rebuilds the lists from their copies right after parsing, each on its own:
    //   extraWordFound     = the copy's words (empty when the copy is empty);
    //   levelIndexDaily    = the copy's indices when the copy is not empty, else as parsed;
    //   lastLevelLanguage  = one entry per language: element i of the copy, 0 where the copy is
    //                        shorter or empty (languages added since start at 0, removed ones drop).
    // A copy that cannot be read leaves its list as parsed (warning line). Counts and indices are
    // brought within 0..kMaxCount (a warning line names those above it), and a currentLanguage that is
    // not one of the languageCount languages becomes 0, the first (warning line).
    void Load(int languageCount);

    // Every count and index of the record stays within 0..kMaxCount: AddCount is count + value
    // saturated to that range (gold, boosters).
    static constexpr int kMaxCount = 999'999'999;
    static int AddCount(int count, int value);

    // Compact JSON text, members in declaration order.
    std::string ToJsonText() const;
    // Parses stored text into `out` (no Load). False with the reason when the text is not a JSON
    // object within the size and depth limits.
    static bool FromJsonText(std::string_view text, DataInGame& out, std::string& error);

    enum class StoredState {
        FirstStart,  // "Data" absent or empty
        Loaded,      // parsed and Load-ed into `out`
        Unreadable,  // kept aside beside the store; start as on a first start
    };
    // Reads "Data". Unreadable text, and a value that is not text at all (a blob, a number), is written to a new file beside the save store
    // ("Data.unreadable-<n>.txt", never overwriting one) and one error line names that file;
    // `keptAside` receives its path (empty when it could not be written).
    static StoredState ReadStored(const engine::KeyValueStore& store, int languageCount, DataInGame& out,
                                  std::filesystem::path* keptAside = nullptr);
    // "Data" = ToJsonText().
    void WriteStored(engine::KeyValueStore& store) const;

    // First start, on a copy of the first-play record: the gift date becomes yesterday's, and
    // lastLevelLanguage one 0 per language with its copy. (The calendar sets its own start and
    // limit months: RefeshCalendar.)
    void SetUpFirstStart(int languageCount, const GiftDate& today);
    // A later start: a ProgressEarnReward above `completedStagesEarnGold` loses it once (23 -> 3
    // with 20; 20 stays 20).
    void ReduceProgressEarnReward(int completedStagesEarnGold);
    // The current language's entry of lastLevelLanguage, clamped to 0..lastNormalLevelIndex, becomes
    // lastLevel (the list grows to hold the entry; the copy is refreshed when the list changed). A
    // currentLanguage that is not one of the languageCount languages becomes 0 (warning line) before it
    // sizes anything.
    void ApplyLastLevelLanguage(int lastNormalLevelIndex, int languageCount);

    // The stored gift date, or yesterday when it is not a date.
    GiftDate GiftDateOrYesterday(const GiftDate& today) const;
    void SetGiftDate(const GiftDate& date);
    // Whole days from midnight of the gift date (GiftDateOrYesterday) to today.
    int DaysSinceGift(const GiftDate& today) const;

    static constexpr size_t kMaxStoredBytes = size_t{4} << 20;
};

void to_json(nlohmann::ordered_json& j, const DataInGame& d);
void from_json(const nlohmann::ordered_json& j, DataInGame& d);
