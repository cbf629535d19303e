// The progress record: its stored form, loading across language counts and restarts, the
// start-up helpers, unreadable saves, gift dates, the key formats and the replayable shuffle.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "DataTestSupport.h"
#include "data/DataInGame.h"
#include "data/GiftDate.h"
#include "data/JsonArray.h"
#include "data/ListExtensions.h"
#include "data/PersistentKeys.h"
#include "engine/Log.h"

namespace {

using datatest::DataTest;
using datatest::ReadFile;
namespace fs = std::filesystem;

// The tests store a progress record in the key-value store, read it back and check what loading
// repairs, pads or refuses. Restart is the usual path: it writes the record, reopens the store on
// the same folder and reads with a given language count, so the result has really passed through
// the disk. Some lists are held twice, as a member and as a JSON text copy refreshed by separate
// save calls, and many cases turn on which of the two decides. The later tests cover gift dates,
// key formats and shuffling, which need no store.
class DataInGameTest : public DataTest {
  protected:
    // ReadStored fills the optional aside path when it has put unreadable data into a file. The
    // language count is what the loaded list of last levels is fitted to.
    DataInGame::StoredState Read(int languages, DataInGame& out, fs::path* aside = nullptr) {
        return DataInGame::ReadStored(store(), languages, out, aside);
    }
    // Saves, restarts the store and loads again, as a later start of the game does.
    DataInGame Restart(const DataInGame& record, int languages) {
        // The record is const here, so its text copies are written as they stand. A test that
        // wants them current must call the matching save method first.
        record.WriteStored(store());
        ReopenStore();
        DataInGame loaded;
        // EXPECT is used because a gtest ASSERT can only stand in a function that returns void.
        EXPECT_EQ(Read(languages, loaded), DataInGame::StoredState::Loaded);
        return loaded;
    }
};

TEST_F(DataInGameTest, StoredMembersFollowDeclarationOrder) {
    DataInGame d;
    d.gold = 5;
    d.lastLevelLanguage = {12, 7};
    // Each text copy has its own call: this one refreshes lastLevelData, and Save further down
    // refreshes extraWordData. SaveLevelIndexDaily is not called, so levelIndexDailyData stays
    // empty in the expected text.
    d.SaveLastLevelLanguage();
    d.extraWordFound = {"SEA"};
    d.Save();
    const std::string text = d.ToJsonText();
    // The copies are JSON texts stored as strings inside the record, hence the escaped quotes. The
    // comparison is exact, so a new, renamed or moved member has to be entered here too.
    EXPECT_EQ(
        text,
        R"({"gold":5,"lastLevel":0,"monthComplete":0,"currentTheme":0,"currentLanguage":0,"themeIndexEarn":0,)"
        R"("boosterMagicWand":0,"boosterHint":0,"boosterMagnifier":0,"muteSound":false,"muteMusic":false,)"
        R"("lastLevelLanguage":[12,7],"lastLevelData":"{\"private_ad\":[12,7]}","ProgressEarnReward":0,)"
        R"("ProgressEarnTheme":0,"startMonthCalendar":0,"startYearCalendar":0,"limitMonthCalendar":0,)"
        R"("limitYearCalendar":0,"tipsHint":true,"tipsMagnifier":true,"tipsMagicWand":true,)"
        R"("tipsSpecialBonus":true,"tipsExtraWord":true,"tipsDailyPuzzle":true,"tipsQuest":true,)"
        R"("showRateUs":false,"dayGift":0,"monthGift":0,"yearGift":0,"extraWordFound":["SEA"],)"
        R"("extraWordData":"{\"private_ad\":[\"SEA\"]}","levelIndexDaily":[],"levelIndexDailyData":""})");
    DataInGame back;
    std::string error;
    ASSERT_TRUE(DataInGame::FromJsonText(text, back, error));
    EXPECT_EQ(back, d);
}

TEST_F(DataInGameTest, MissingMembersKeepCreationDefaultsAndMistypedOnesToo) {
    engine::LogCapture log;
    DataInGame d;
    std::string error;
    // The number 1 is not taken for true, and the unknown member "extra" is ignored without a
    // warning.
    ASSERT_TRUE(DataInGame::FromJsonText(
        R"({"gold":"lots","tipsHint":false,"boosterHint":3,"muteMusic":1,"lastLevelLanguage":[1,"2"],"extra":{}})",
        d, error));
    EXPECT_EQ(d.gold, 0);
    EXPECT_FALSE(d.tipsHint);
    EXPECT_TRUE(d.tipsQuest);
    EXPECT_EQ(d.boosterHint, 3);
    EXPECT_FALSE(d.muteMusic);
    // One wrong element refuses the whole list; the sound 1 before it is not kept.
    EXPECT_TRUE(d.lastLevelLanguage.empty());
    // The three mistyped members share one line, so a badly damaged record does not flood the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(
        log.Lines()[0].text,
        "[Data] \"Data\": members of the wrong type kept their defaults: DataInGame.gold, DataInGame.muteMusic, "
        "DataInGame.lastLevelLanguage (3 values)");
}

TEST_F(DataInGameTest, LastLevelsFollowTheLanguageCount) {
    DataInGame saved;
    saved.lastLevelLanguage = {12, 7};
    saved.SaveLastLevelLanguage();
    // The list holds one level per language. A build with three languages pads [12,7] with a zero,
    // and one with a single language cuts it to [12].
    EXPECT_EQ(Restart(saved, 3).lastLevelLanguage, (std::vector<int>{12, 7, 0}));
    EXPECT_EQ(Restart(saved, 1).lastLevelLanguage, (std::vector<int>{12}));

    // The copy decides: an empty copy gives zeros even when the list itself was stored.
    DataInGame noCopy;
    noCopy.lastLevelLanguage = {12, 7};
    // SaveLastLevelLanguage was never called on this record, so its copy is empty although the
    // list itself was written.
    EXPECT_EQ(Restart(noCopy, 2).lastLevelLanguage, (std::vector<int>{0, 0}));
    // A copy that cannot be read leaves the stored list (padded), with a warning.
    DataInGame badCopy = saved;
    // The copy is cut off in the middle of its array, while the list member beside it still holds
    // 12 and 7.
    badCopy.lastLevelData = "{\"private_ad\":[12,";
    engine::LogCapture log;
    EXPECT_EQ(Restart(badCopy, 3).lastLevelLanguage, (std::vector<int>{12, 7, 0}));
    EXPECT_TRUE(log.ContainsSubstring("The copy \"lastLevelData\" of the saved progress cannot be read"));
}

TEST_F(DataInGameTest, ExtraWordsComeFromTheirCopyOnly) {
    DataInGame d;
    d.extraWordFound = {"SEA", "SUN"};  // found since the last Save: not in the copy
    // Nothing has called Save yet, so the copy is empty and both words are lost in the restart.
    EXPECT_TRUE(Restart(d, 2).extraWordFound.empty());
    EXPECT_EQ(Restart(d, 2).lastLevelLanguage, (std::vector<int>{0, 0}));  // still rebuilt and padded
    d.Save();
    d.extraWordFound.push_back("MOON");
    // MOON was added after Save, so it is in the stored list but not in the copy, and the copy
    // decides.
    EXPECT_EQ(Restart(d, 2).extraWordFound, (std::vector<std::string>{"SEA", "SUN"}));
}

TEST_F(DataInGameTest, DailyLevelIndicesStayAcrossRestarts) {
    DataInGame d;
    d.levelIndexDaily = {3, 8};
    d.SaveLevelIndexDaily();
    for (int start = 0; start < 3; ++start) {
        // The result is assigned back to d, so each round starts from what the one before stored.
        // A copy lost or changed by loading would show in the second round.
        d = Restart(d, 1);
        EXPECT_EQ(d.levelIndexDaily, (std::vector<int>{3, 8})) << start;
        EXPECT_EQ(d.levelIndexDailyData, R"({"private_ad":[3,8]})");
    }
    // Without a copy the list stays as stored.
    DataInGame direct;
    direct.levelIndexDaily = {4};
    // This differs from the last levels and the extra words, where an empty copy overrides the
    // stored list.
    EXPECT_EQ(Restart(direct, 1).levelIndexDaily, (std::vector<int>{4}));
}

TEST_F(DataInGameTest, NegativeCountsFromATamperedSaveBecomeZero) {
    store().SetString(
        "Data",
        R"({"gold":-5,"currentLanguage":-2,"boosterHint":-1,"lastLevelData":"{\"private_ad\":[-3,4]}",)"
        R"("levelIndexDaily":[-1,2]})");
    DataInGame d;
    ASSERT_EQ(Read(2, d), DataInGame::StoredState::Loaded);
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.currentLanguage, 0);
    EXPECT_EQ(d.boosterHint, 0);
    // The negative entry becomes 0 and keeps its place, because the position is the language.
    // Dropping it would give language 0 the level of language 1.
    EXPECT_EQ(d.lastLevelLanguage, (std::vector<int>{0, 4}));
    // The positions in this list name no language, so the negative index is simply removed and 2
    // moves to the front.
    EXPECT_EQ(d.levelIndexDaily, (std::vector<int>{2}));
}

TEST_F(DataInGameTest, CountsAndIndicesOfATamperedSaveStayInRange) {
    // The limit equals the 999999999 of the last case, which passes without a warning. Two such
    // counts add up to 1999999998, which still fits an int.
    constexpr int kMax = DataInGame::kMaxCount;
    struct Case {
        const char* record;
        // A function picks the value to check, because the cases look at different members and one
        // looks at the size of a list.
        std::function<int(const DataInGame&)> field;
        int expected;
        int warnings;
    };
    // The records are read for two languages, so 1 is the last valid currentLanguage and 9 is out
    // of range. A top-level count that is cut down gives one warning, while an entry cut down
    // inside the lastLevelData copy gives none.
    const std::vector<Case> cases = {
        // A language that is none of the build's reads as the first and sizes nothing.
        {R"({"currentLanguage":2147483647})", [](auto& d) { return d.currentLanguage; }, 0, 1},
        {R"({"currentLanguage":9,"lastLevelData":"{\"private_ad\":[4,6]}"})",
         [](auto& d) { return static_cast<int>(d.lastLevelLanguage.size()); }, 2, 1},
        {R"({"currentLanguage":1})", [](auto& d) { return d.currentLanguage; }, 1, 0},
        // Counts are held below the point where the game's additions could overflow.
        {R"({"gold":2147483647})", [](auto& d) { return d.gold; }, kMax, 1},
        {R"({"boosterHint":2000000000})", [](auto& d) { return d.boosterHint; }, kMax, 1},
        {R"({"ProgressEarnTheme":2147483647})", [](auto& d) { return d.ProgressEarnTheme; }, kMax, 1},
        {R"({"themeIndexEarn":2147483647})", [](auto& d) { return d.themeIndexEarn; }, kMax, 1},
        {R"({"lastLevelData":"{\"private_ad\":[2147483647]}"})",
         [](auto& d) { return d.lastLevelLanguage[0]; }, kMax, 0},
        {R"({"gold":999999999})", [](auto& d) { return d.gold; }, kMax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        store().SetString("Data", c.record);
        engine::LogCapture log;
        DataInGame d;
        ASSERT_EQ(Read(2, d), DataInGame::StoredState::Loaded);
        EXPECT_EQ(c.field(d), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        // The list must still have one entry per language after this call, whatever number the
        // save gave as its language.
        d.ApplyLastLevelLanguage(29, 2);
        EXPECT_EQ(d.lastLevelLanguage.size(), 2u);
    }
}

TEST(DataInGameCounts, AddingSaturates) {
    constexpr int kMax = DataInGame::kMaxCount;
    // Results are held between 0 and kMax. With kMax - 1 and INT_MAX the plain sum is 3147483645,
    // too large for an int, so the addition itself must not be done in int. 3 plus INT_MIN falls
    // below zero and gives 0.
    const std::tuple<int, int, int> cases[] = {
        {10, 5, 15}, {10, -5, 5}, {kMax, 1, kMax}, {kMax - 1, INT_MAX, kMax}, {3, INT_MIN, 0}, {0, -1, 0},
    };
    for (auto [count, value, expected] : cases)
        EXPECT_EQ(DataInGame::AddCount(count, value), expected) << count << " + " << value;
}

TEST_F(DataInGameTest, DataThatIsNotTextIsKeptAsideToo) {
    // The store is an SQLite file. The test writes to it through a connection of its own, because
    // SetString stores text and these cases need other storage types.
    const fs::path db = store().Path();
    struct Case {
        const char* name;
        const char* sql;  // the value of "Data"
        std::string kept;
        const char* says;
    };
    // Blobs are kept byte for byte and numbers as their digits. NULL and the empty blob leave an
    // empty file, but a file is still written and named. The second case gives its length, 3,
    // because it begins with a zero byte that would end a C string.
    const std::vector<Case> cases = {
        {"a blob of a record", "CAST('{\"gold\":12}' AS BLOB)", "{\"gold\":12}", "stored as a blob"},
        {"a blob of bytes", "x'00ff10'", std::string("\0\xff\x10", 3), "stored as a blob"},
        {"an empty blob", "x''", "", "stored as a blob"},
        {"an integer", "42", "42", "stored as an integer"},
        {"a real", "2.5", "2.5", "stored as a real"},
        {"NULL", "NULL", "", "stored as a null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        // The value is joined in as an SQL expression, since its form decides the storage type.
        // REPLACE overwrites the row left by the case before.
        const std::string sql = std::string("REPLACE INTO kv VALUES('Data', ") + c.sql + ")";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        sqlite3_close(raw);

        engine::LogCapture log;
        DataInGame d;
        fs::path aside;
        EXPECT_EQ(Read(2, d, &aside), DataInGame::StoredState::Unreadable);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadFile(aside), c.kept);
        // A single line has to carry both the reason and the path of the kept file.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(aside.string()), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(DataInGameTest, ProgressEarnRewardLosesOneChapterOnce) {
    // Only a value above the chapter size loses anything: 23 becomes 3, while exactly 20 stays. 41
    // becomes 21 and not 1, because the size is taken off once and not as a remainder.
    for (auto [stored, expected] :
         {std::pair{23, 3}, std::pair{20, 20}, std::pair{41, 21}, std::pair{0, 0}}) {
        DataInGame d;
        d.ProgressEarnReward = stored;
        d.ReduceProgressEarnReward(20);
        EXPECT_EQ(d.ProgressEarnReward, expected) << stored;
    }
}

TEST_F(DataInGameTest, AbsentOrEmptyDataIsAFirstStart) {
    DataInGame d;
    // The 9 is a marker: on a first start ReadStored leaves the record alone, and the caller fills
    // it in.
    d.gold = 9;
    EXPECT_EQ(Read(2, d), DataInGame::StoredState::FirstStart);
    store().SetString("Data", "");
    EXPECT_EQ(Read(2, d), DataInGame::StoredState::FirstStart);
    EXPECT_EQ(d.gold, 9);

    DataInGame first;
    first.gold = 200;
    first.boosterHint = 1;
    // Values set before the call, such as the gold, are kept. The gift date becomes the day before
    // the given one, here 29 February of a leap year, so one day has passed since the gift on the
    // very first start.
    first.SetUpFirstStart(3, GiftDate{1, 3, 2024});
    EXPECT_EQ(first.gold, 200);
    EXPECT_EQ((GiftDate{first.dayGift, first.monthGift, first.yearGift}), (GiftDate{29, 2, 2024}));
    EXPECT_EQ(first.lastLevelLanguage, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(first.lastLevelData, R"({"private_ad":[0,0,0]})");
    EXPECT_EQ(first.DaysSinceGift(GiftDate{1, 3, 2024}), 1);
}

TEST_F(DataInGameTest, UnreadableDataIsKeptAsideUnderANewNameEachTime) {
    const fs::path folder = store().Path().parent_path();
    // These fail in different ways: a record cut off before its end, valid JSON that is not an
    // object, and 200 open brackets that are never closed.
    const std::string texts[] = {"{\"gold\":12", "[1,2,3]", std::string(200, '[')};
    std::vector<fs::path> kept;
    for (const std::string& text : texts) {
        store().SetString("Data", text);
        engine::LogCapture log;
        DataInGame d;
        d.gold = 77;
        fs::path aside;
        EXPECT_EQ(Read(2, d, &aside), DataInGame::StoredState::Unreadable);
        EXPECT_EQ(d.gold, 77);  // untouched: the caller starts as on a first start
        ASSERT_FALSE(aside.empty());
        // The kept file lies beside the save itself, so it can be found from the store's path.
        EXPECT_EQ(aside.parent_path(), folder);
        EXPECT_EQ(ReadFile(aside), text);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("\"" + aside.string() + "\""), std::string::npos)
            << log.Lines()[0].text;
        kept.push_back(aside);
    }
    // The number goes up with each unreadable text, so a later failure takes a new name and the
    // earlier files stay.
    EXPECT_EQ(kept[0].filename(), "Data.unreadable-1.txt");
    EXPECT_EQ(kept[1].filename(), "Data.unreadable-2.txt");
    EXPECT_EQ(kept[2].filename(), "Data.unreadable-3.txt");
    EXPECT_EQ(ReadFile(kept[0]), texts[0]);  // never overwritten
}

TEST_F(DataInGameTest, LastLevelIsTheLanguagesEntryWithinItsLevels) {
    DataInGame d;
    d.currentLanguage = 1;
    d.lastLevelLanguage = {3, 40};
    d.SaveLastLevelLanguage();
    // The first argument is the last level index of the current language, the second the number of
    // languages. Language 1 stands at 40, which is beyond 29, so 29 goes into lastLevel, the list
    // and its text copy alike. The list keeps its two entries, since the current language already
    // has one.
    d.ApplyLastLevelLanguage(29, 5);
    EXPECT_EQ(d.lastLevel, 29);
    EXPECT_EQ(d.lastLevelLanguage, (std::vector<int>{3, 29}));
    EXPECT_EQ(d.lastLevelData, R"({"private_ad":[3,29]})");
    d.currentLanguage = 0;
    d.ApplyLastLevelLanguage(29, 5);
    // Language 0 stands at 3, which is within its levels, so the value is taken over unchanged.
    EXPECT_EQ(d.lastLevel, 3);
    d.currentLanguage = 3;            // a language of the build beyond the list: the list grows
    d.ApplyLastLevelLanguage(-1, 5);  // a language without levels
    EXPECT_EQ(d.lastLevel, 0);
    // Language 3 needs a fourth entry, so the list grows to four and not to the five languages of
    // the build.
    EXPECT_EQ(d.lastLevelLanguage, (std::vector<int>{3, 29, 0, 0}));
    // No language of the build sizes nothing: the first language is used, with one warning.
    for (int language : {5, -1, INT_MAX}) {
        SCOPED_TRACE(language);
        d.currentLanguage = language;
        engine::LogCapture log;
        d.ApplyLastLevelLanguage(29, 5);
        EXPECT_EQ(d.currentLanguage, 0);
        // The fallback takes the entry of language 0, which is still 3, and the list stays at four
        // entries.
        EXPECT_EQ(d.lastLevel, 3);
        EXPECT_EQ(d.lastLevelLanguage.size(), 4u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST(GiftDate, DatesThatAreNotDatesCountAsYesterday) {
    // New Year's Day is chosen so that the day before also changes the month and the year.
    const GiftDate today{1, 1, 2025};
    struct Case {
        int day, month, year;
        bool valid;
    };
    // The leap-year rule is tested at its exceptions: 1900 is divisible by 100 and has no 29
    // February, while 2000 is divisible by 400 and has one. Years are valid from 1 to 9999.
    const Case cases[] = {{31, 12, 2024, true}, {29, 2, 2024, true},  {29, 2, 2023, false},
                          {29, 2, 1900, false}, {29, 2, 2000, true},  {0, 1, 2024, false},
                          {31, 4, 2024, false}, {1, 13, 2024, false}, {1, 0, 2024, false},
                          {1, 1, 0, false},     {1, 1, 10000, false}, {-5, -5, -5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GiftDate::IsValid(c.day, c.month, c.year), c.valid)
            << c.day << "/" << c.month << "/" << c.year;
        const GiftDate got = GiftDate::StoredOrYesterday(c.day, c.month, c.year, today);
        EXPECT_EQ(got, (c.valid ? GiftDate{c.day, c.month, c.year} : GiftDate{31, 12, 2024}));
    }
    DataInGame d;  // a record that never had a gift: 0/0/0
    // 0/0/0 is no date and so counts as yesterday, which gives one day and not a span of two
    // thousand years.
    EXPECT_EQ(d.DaysSinceGift(today), 1);
    d.SetGiftDate(today);
    EXPECT_EQ(d.DaysSinceGift(today), 0);
    d.SetGiftDate(GiftDate{31, 12, 2024});  // yesterday, at any hour
    EXPECT_EQ(d.DaysSinceGift(today), 1);
    // 29 February 2024 lies in between, so the step takes two days; in a common year it would be
    // one.
    EXPECT_EQ(GiftDate::DaysBetween({28, 2, 2024}, {1, 3, 2024}), 2);
    // Thirty years of 365 days are 10950, and the seven leap days from 1972 to 1996 make 10957.
    EXPECT_EQ(GiftDate::DaysBetween({1, 1, 1970}, {1, 1, 2000}), 10957);
    EXPECT_EQ((GiftDate{1, 3, 2023}).Yesterday(), (GiftDate{28, 2, 2023}));
}

TEST(PersistentKeys, EveryKeyFormat) {
    // Saved values are found under these exact strings, so a changed format would no longer find
    // what was stored under the old one.
    EXPECT_EQ(PersistentKeys::Data(), "Data");
    EXPECT_EQ(PersistentKeys::LevelData(12, 1, 3), "LevelData_12_1_3");
    EXPECT_EQ(PersistentKeys::LevelWordsDrop(12, 1, 3), "LevelData_12_1_3_WordsDrop");
    EXPECT_EQ(PersistentKeys::LevelCompleted(0, 0, 4), "LevelCompleted_0_0_4");
    EXPECT_EQ(PersistentKeys::Theme(5), "Theme_5");
    EXPECT_EQ(PersistentKeys::Achievement(), "achievement");
    EXPECT_EQ(PersistentKeys::GiftPrize(), "GiftPrize");
    EXPECT_EQ(PersistentKeys::Quest("EXTRA_WORD", 2), "EXTRA_WORD_2");
    // The day comes first. Day and month are padded to two digits and the year to four, so 987 is
    // written 0987.
    EXPECT_EQ(PersistentKeys::CalendarDay(5, 3, 2025), "05-03-2025");
    EXPECT_EQ(PersistentKeys::CalendarDay(25, 12, 987), "25-12-0987");
    EXPECT_EQ(PersistentKeys::CalendarDayPaid(5, 3, 2025), "05-03-2025_Paid");
}

TEST(ListExtensions, ShuffleIsAPermutationThatReplaysWithTheSeed) {
    std::vector<int> base(20);
    for (int i = 0; i < 20; ++i) base[i] = i;
    // Each call copies base and makes a fresh generator, so the seed is the only thing that can
    // make two results differ.
    auto shuffled = [&](uint64_t seed) {
        std::vector<int> list = base;
        std::mt19937_64 random(seed);
        ListExtensions::Shuffle(list, random);
        return list;
    };
    std::vector<int> a = shuffled(3);
    EXPECT_EQ(a, shuffled(3));
    EXPECT_NE(a, base);
    // A shuffle may by chance repeat an order. The seeds are fixed, so this check does not vary
    // from run to run.
    EXPECT_NE(a, shuffled(4));
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // The base is in ascending order, so sorting the shuffled list must give it back; a lost or
    // doubled element would show.
    EXPECT_EQ(sorted, base);

    // With the engine's generator: two engines with the same seed shuffle alike.
    std::vector<int> first = base, second = base;
    {
        // This form of Shuffle takes no generator and uses the engine's. The block ends the first
        // engine before the second is created, so each shuffle starts from a freshly seeded one.
        engine::Engine e(engine::EngineConfig{.seed = 11});
        ListExtensions::Shuffle(first);
    }
    {
        engine::Engine e(engine::EngineConfig{.seed = 11});
        ListExtensions::Shuffle(second);
    }
    EXPECT_EQ(first, second);
    std::vector<int> one{1};
    // Both engines are gone by now, so a list of one element has to come back unchanged with no
    // engine alive.
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

}  // namespace
