// The text record: its English texts, the label keys and the quest words.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localization/LanguageData.h"

namespace {

// Checks the text record through its field table, its label keys, its quest words and its month
// names, mostly against a default-built record, which holds the English texts. The table pairs a
// name with a pointer to member, so any text can be read as record.*f.member. Lookups by number
// answer a miss quietly: a null pointer for a label key, an empty string for a quest word or a
// month.
TEST(LanguageDataTest, EveryTextInOrderWithUniqueNames) {
    auto fields = LanguageData::Fields();
    ASSERT_EQ(fields.size(), 76u);
    std::set<std::string> names;
    for (const auto& f : fields) EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_STREQ(fields[0].name, "play");
    EXPECT_STREQ(fields[19].name, "continue_");
    EXPECT_STREQ(fields[50].name, "January");
    EXPECT_STREQ(fields[62].name, "language");
    EXPECT_STREQ(fields[75].name, "magicWand");
    // The added texts follow, the comfort switches' last.
    auto added = LanguageData::AddedFields();
    ASSERT_EQ(added.size(), 35u);
    EXPECT_STREQ(added[added.size() - 1].name, "largerText");

    // Each field's name points at the member of that name: spot-check through the defaults.
    LanguageData english;
    EXPECT_EQ(english.*fields[19].member, "CONTINUE");
    // January is entry 50, so December must be 50 + 11 = 61; a month missing from the table or
    // added to it would shift this.
    EXPECT_EQ(english.*fields[61].member, "December");
    EXPECT_EQ(english.*fields[70].member, "Spin Lucky Wheel");
}

// The strings are compared character by character, spaces and line breaks included. The packaged
// English entry has its own wording, so the two may differ.
TEST(LanguageDataTest, EnglishDefaultsAreKeptVerbatim) {
    LanguageData d;
    EXPECT_EQ(d.window_tips_calendar, "Daily Puzzle unlocked!\nPlay every day \nand earn rewards!");
    EXPECT_EQ(d.window_tips_booster_magnifier,
              "The <color=#FFEF00>MAGNIFIER</color> \n will get you moving \n if you get stuck");
    EXPECT_EQ(d.window_tips_bonus_gold, "Find the word with \n< color =#FFEF00>SPECIAL GOLD</color>");
    EXPECT_EQ(d.rateUsInfor, "Would you like to \n support word search \nby leaving a review?");
    EXPECT_EQ(d.completeLevel, "Complete Level ");
    EXPECT_EQ(d.congratulation, "congratulation!");
    for (const auto& f : LanguageData::Fields()) EXPECT_FALSE((d.*f.member).empty()) << f.name;
}

TEST(LanguageDataTest, LabelKeysNameTheirTexts) {
    LanguageData d;
    struct Case {
        int key;
        const char* text;
    };
    // Keys are not positions in Fields(): key 50 is "Language", while entry 50 there is January
    // and "language" is entry 62.
    const Case cases[] = {
        {0, "PLAY"},   {19, "CONTINUE"},         {38, "CLOSE"},
        {40, "Level"}, {42, "COMPLETED!"},       {43, "Mon"},
        {49, "Sun"},   {50, "Language"},         {51, "Music"},
        {52, "Sound"}, {53, "Color-blind mode"}, {54, "Larger text"},
    };
    for (const Case& c : cases) {
        const std::string* text = d.Text(static_cast<LanguageType>(c.key));
        ASSERT_NE(text, nullptr) << c.key;
        EXPECT_EQ(*text, c.text) << c.key;
    }
    // The result points into the record itself, so it must not outlive the record.
    EXPECT_EQ(d.Text(LanguageType::close), &d.close);
    for (int outside : {-1, 55, 1000})
        EXPECT_EQ(d.Text(static_cast<LanguageType>(outside)), nullptr) << outside;
}

TEST(LanguageDataTest, QuestWordsByToken) {
    LanguageData d;
    // The empty string at 0 is a filler that lets token i sit at words[i]; the loop therefore
    // starts at 1.
    const char* words[] = {"",     "Found",     "Use",        "Times", "Buy",
                           "Earn", "Win",       "Games",      "Daily", "Spin Lucky Wheel",
                           "Hint", "Magnifier", "Magic Wand", "PLAY",  "EXTRA WORDS"};
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(d.GetQuestInfor(i), words[i]) << i;
    for (int other : {0, -1, 15, 99}) EXPECT_EQ(d.GetQuestInfor(other), "") << other;
    d.hint = "Pista";
    EXPECT_EQ(d.GetQuestInfor(10), "Pista");  // the words follow the record's language
}

TEST(LanguageDataTest, MonthNames) {
    LanguageData d;
    EXPECT_EQ(d.MonthName(1), "January");
    EXPECT_EQ(d.MonthName(12), "December");
    // Months count from 1, so 0 and 13 are the nearest misses on either side.
    EXPECT_EQ(d.MonthName(0), "");
    EXPECT_EQ(d.MonthName(13), "");
}

}  // namespace
