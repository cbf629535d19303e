// Day keys, day records in a real save store, the price of a day and the completed days of a month.
#include "calendar/CalendarDay.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "data/JsonArray.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a store in a temporary folder of its own. Checks made after Reopen() read what
// was written to that folder, not what the first store object held in memory.
class CalendarDayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = engine::KeyValueStore::Open(folder.path());
        ASSERT_TRUE(store);
    }
    void TearDown() override { store.reset(); }
    // The old store is released before the folder is opened again, because a plain assignment
    // would open the second store while the first still existed. Pointers taken from store.get()
    // earlier are dangling afterwards. A failed ASSERT_TRUE leaves only this function, and the
    // calling test goes on.
    void Reopen() {
        store.reset();
        store = engine::KeyValueStore::Open(folder.path());
        ASSERT_TRUE(store);
    }

    // Declared before the store, so it is destroyed after it.
    testsupport::TempDir folder{"ws_calendar"};
    std::unique_ptr<engine::KeyValueStore> store;
};

}  // namespace

// Both overloads must give the same text, since a day's record is found again by this key alone.
// Day comes before month: 12, 1, 2021 is 12 January.
TEST(CalendarDayKeyTest, DayAndMonthHaveTwoDigitsAndTheYearFollows) {
    EXPECT_EQ(CalendarDay::Key(5, 11, 2020), "05-11-2020");
    EXPECT_EQ(CalendarDay::Key(12, 1, 2021), "12-01-2021");
    EXPECT_EQ(CalendarDay::Key(GiftDate{7, 3, 2021}), "07-03-2021");
    EXPECT_EQ(CalendarDay::Key(GiftDate{31, 12, 2024}), "31-12-2024");
    EXPECT_EQ(CalendarDay::Key(1, 10, 2025), "01-10-2025");
}

TEST(CalendarDayStateTest, TodayIsFreeEarlierDaysCostFutureAndCompleteDaysCannotBeStarted) {
    engine::LogCapture log;
    const GiftDate today{10, 3, 2025};
    const CalendarItemData open;
    const CalendarItemData done{true, 2};
    struct Case {
        const char* what;
        GiftDate day;
        CalendarItemData record;
        CalendarDay::State state;
        std::optional<int> price;
    };
    using S = CalendarDay::State;
    // Completion is decided before the date, so today's finished level is Complete and has no
    // price. A price of 0 means free, while nullopt means the day cannot be started. The whole
    // date counts: 10 March 2026 shares its day and month with today and is still Future.
    const Case cases[] = {
        {"today", today, open, S::Today, 0},
        {"today with its level already drawn", today, {false, 1}, S::Today, 0},
        {"today complete", today, done, S::Complete, std::nullopt},
        {"yesterday", {9, 3, 2025}, open, S::Past, 25},
        {"the last day of the month before", {28, 2, 2025}, {false, 0}, S::Past, 25},
        {"an earlier day complete", {1, 3, 2025}, done, S::Complete, std::nullopt},
        {"tomorrow", {11, 3, 2025}, open, S::Future, std::nullopt},
        {"next year's day of the month", {10, 3, 2026}, open, S::Future, std::nullopt},
    };
    for (const Case& c : cases) {
        const S state = CalendarDay::StateOf(c.day, today, c.record);
        EXPECT_EQ(state, c.state) << c.what;
        EXPECT_EQ(CalendarDay::PlayPrice(state, 25), c.price) << c.what;
        // Once paid, an earlier day costs nothing more; the others are as they were.
        EXPECT_EQ(CalendarDay::PlayPrice(state, 25, true), state == S::Past ? 0 : c.price) << c.what;
    }
    // No case above may log, so the single error counted below belongs to the impossible date.
    // Compared field by field, 31 February 2025 would come before 10 March and cost 25, which is
    // why the expected state is Future.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // A day that is not a date cannot be played.
    EXPECT_EQ(CalendarDay::StateOf({31, 2, 2025}, today, open), S::Future);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(CalendarDayTest, ADayPaidForStaysPaidAcrossARestart) {
    const GiftDate day{5, 3, 2025};
    EXPECT_FALSE(CalendarDay::IsPaid(store.get(), day));
    CalendarDay::MarkPaid(store.get(), day);
    Reopen();
    EXPECT_TRUE(CalendarDay::IsPaid(store.get(), day));
    // Reads the raw key to pin the stored form: the day's key with "_Paid" added, holding 1. Under
    // another name, payments already saved would no longer be found.
    EXPECT_EQ(store->GetInt("05-03-2025_Paid"), 1);
    // The year is part of the key, so the same day a year earlier is still unpaid.
    EXPECT_FALSE(CalendarDay::IsPaid(store.get(), GiftDate{5, 3, 2024}));
    EXPECT_FALSE(CalendarDay::IsPaid(nullptr, day));
    // The day's record is a key of its own, untouched.
    EXPECT_FALSE(store->HasKey("05-03-2025"));
}

TEST_F(CalendarDayTest, RecordsAreReadBackAfterARestartAndMissingOnesAreTheDefault) {
    EXPECT_EQ(CalendarDay::Load(store.get(), "05-11-2020"), CalendarItemData{});
    CalendarDay::Save(store.get(), "05-11-2020", CalendarItemData{true, 4});
    // Pins the exact text, field names and order included, because saved records have to stay
    // readable.
    EXPECT_EQ(store->GetString("05-11-2020"), R"({"complete":true,"levelIndex":4})");
    Reopen();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(CalendarDay::Load(store.get(), "05-11-2020"), (CalendarItemData{true, 4}));
    EXPECT_EQ(CalendarDay::Load(nullptr, "05-11-2020"), CalendarItemData{});

    engine::LogCapture log;
    // Without a store the record is dropped, and the log names the key that was lost.
    CalendarDay::Save(nullptr, "06-11-2020", CalendarItemData{true, 1});
    EXPECT_TRUE(log.ContainsSubstring("\"06-11-2020\""));
}

TEST_F(CalendarDayTest, CompletedDaysCountEveryCompleteDayOfTheMonthOnly) {
    engine::LogCapture log;
    CalendarDay::Save(store.get(), CalendarDay::Key(1, 4, 2025), {true, 0});
    CalendarDay::Save(store.get(), CalendarDay::Key(2, 4, 2025), {false, 1});  // started, not won
    CalendarDay::Save(store.get(), CalendarDay::Key(9, 4, 2025), {true, 2});
    CalendarDay::Save(store.get(), CalendarDay::Key(30, 4, 2025), {true, 3});
    store->SetString(CalendarDay::Key(15, 4, 2025), "{broken");                // counts as not played
    CalendarDay::Save(store.get(), CalendarDay::Key(31, 3, 2025), {true, 4});  // the month before
    CalendarDay::Save(store.get(), CalendarDay::Key(1, 5, 2025), {true, 5});   // the month after
    CalendarDay::Save(store.get(), CalendarDay::Key(9, 4, 2024), {true, 2});   // a year earlier
    store->SetString("31-04-2025", R"({"complete":true,"levelIndex":6})");     // no such day
    // The 1st, 9th and 30th make 3, so the last day of the month is included. The record stored
    // under 31-04-2025 would make it 4.
    EXPECT_EQ(CalendarDay::CompletedDays(store.get(), 4, 2025), 3);
    // The one warning comes from the broken record on the 15th; days with no record at all are
    // passed over silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // February of a leap year has its 29th.
    CalendarDay::Save(store.get(), CalendarDay::Key(29, 2, 2024), {true, 0});
    // This record is really stored, yet the count for February 2025 stays 0 because that month
    // ends on the 28th.
    CalendarDay::Save(store.get(), CalendarDay::Key(29, 2, 2025), {true, 0});
    EXPECT_EQ(CalendarDay::CompletedDays(store.get(), 2, 2024), 1);
    EXPECT_EQ(CalendarDay::CompletedDays(store.get(), 2, 2025), 0);
    EXPECT_EQ(CalendarDay::CompletedDays(store.get(), 13, 2025), 0);
    EXPECT_EQ(CalendarDay::CompletedDays(nullptr, 4, 2025), 0);
}

TEST_F(CalendarDayTest, AssigningALevelWritesTheDayAndAddsTheLevelToTheOnesInUse) {
    DataInGame data;
    data.levelIndexDaily = {2};
    CalendarItemData record = CalendarDay::Load(store.get(), "07-03-2021");
    // One call has to update the caller's record, the list of levels in use and the stored day
    // together.
    CalendarDay::AssignLevel(data, store.get(), "07-03-2021", record, 5);
    EXPECT_EQ(record, (CalendarItemData{false, 5}));
    EXPECT_EQ(data.levelIndexDaily, (std::vector<int>{2, 5}));
    // The list is also held as JSON text, which must change along with it.
    EXPECT_EQ(data.levelIndexDailyData, JsonArray::ToJson(std::vector<int>{2, 5}));
    Reopen();
    // Nothing here called Save, so the record found after reopening was written by AssignLevel
    // itself.
    EXPECT_EQ(CalendarDay::Load(store.get(), "07-03-2021"), (CalendarItemData{false, 5}));

    engine::LogCapture log;
    // A negative level is refused as a whole: one error, the list as it was and no key for the
    // day.
    CalendarDay::AssignLevel(data, store.get(), "08-03-2021", record, -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(data.levelIndexDaily, (std::vector<int>{2, 5}));
    EXPECT_FALSE(store->HasKey("08-03-2021"));
}
