#pragma once
// Every key the game reads or writes in the save store. Nothing is ever deleted from the store; a
// reset writes empty text.
//
//   "Data"                               JSON text of DataInGame (every SaveData)
//   "LevelData_{0}_{1}_{2}"              JsonArray of WordData, or empty after a reset
//   "LevelData_{0}_{1}_{2}_WordsDrop"    JsonArray of (x, y) pairs
//   "LevelCompleted_{0}_{1}_{2}"         integer 1 once the level is won
//        {0} level ID, {1} level type from the level file, {2} language index
//   "Theme_{0}"                          integer 1 once theme {0} is unlocked
//   "achievement"                        JsonArray of AchievementData (quest progress)
//   "{0}_{1}"                            integer 1 once quest kind {0} (its name) reached level {1}
//   "{0}-{1}-{2}"                        JSON text of CalendarItemData of the day: {0} day and {1} month
//                                        with two digits, {2} the year with four ("05-03-2025")
//   "{0}-{1}-{2}_Paid"                   integer 1 once an earlier day's price was paid (same {0}..{2});
//                                        the day then plays free until it is completed
//   "GiftPrize"                          JSON text {"rewardID","reward","icon"} of the gift wheel's prize
//                                        from the moment the wheel stops until it is paid; empty text
//                                        once paid
//   "ColourSafeCapsules"                 integer 1 while the capsules use the colour-blind-safe
//                                        palette, 0 (or absent) for the bright one
//   "LargeText"                          integer 1 while the word list, tips and windows show their
//                                        texts at 125 %, 0 (or absent) at their designed size
#include <string>
#include <string_view>

class PersistentKeys {
  public:
    static constexpr std::string_view kData = "Data";
    static constexpr std::string_view kAchievement = "achievement";
    static constexpr std::string_view kGiftPrize = "GiftPrize";
    static constexpr std::string_view kColourSafeCapsules = "ColourSafeCapsules";
    static constexpr std::string_view kLargeText = "LargeText";

    static std::string Data() { return std::string(kData); }
    static std::string LevelData(int id, int levelType, int language);
    static std::string LevelWordsDrop(int id, int levelType, int language);
    static std::string LevelCompleted(int id, int levelType, int language);
    static std::string Theme(int themeIndex);
    static std::string Achievement() { return std::string(kAchievement); }
    static std::string GiftPrize() { return std::string(kGiftPrize); }
    static std::string ColourSafeCapsules() { return std::string(kColourSafeCapsules); }
    static std::string LargeText() { return std::string(kLargeText); }
    static std::string Quest(std::string_view kindName, int level);
    static std::string CalendarDay(int day, int month, int year);
    static std::string CalendarDayPaid(int day, int month, int year);
};
