// Theme names in every interface language: read from the theme list's "names", picked by language
// index, put on the screen's and the controller's records, and the English name wherever a language
// has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ThemeData.h"
#include "progression/ThemeList.h"

namespace {

// A list of two themes; `names` is the first one's "names" member (or nothing).
std::string ListText(const std::string& names) {
    const std::string palette = R"("palette":{"colorButton":"#2672B8","colorButtonDark":"#1C568A",
        "colorButtonLight":"#9DC0DF","levelOdd":"#3584CC","levelEven":"#2A93C9","textOnBackground":"#1D3B5C",
        "textOnTint":"#FFFFFF","panel":"#FFFFFF66"})";
    auto theme = [&](int i, const std::string& name, const std::string& extra) {
        return "{\"themeIndex\":" + std::to_string(i) + ",\"name\":\"" + name +
               "\",\"levelRequestUnlockTheme\":0,\"themeComingSoon\":false,\"background\":\"a.svg\"," +
               "\"thumbnail\":\"a_thumb.svg\"," + extra + palette + "}";
    };
    return "{\"themes\":[" + theme(0, "Meadow", names.empty() ? "" : "\"names\":" + names + ",") + "," +
           theme(1, "Forest", "") + "]}";
}

TEST(ThemeNames, EachLanguageReadsItsNameAndALanguageWithoutOneReadsTheEnglishName) {
    ThemeList list;
    std::string error;
    ASSERT_TRUE(ThemeList::Read(ListText(R"({"en":"Meadow","es":"Pradera","de":"","fr":"Prairie","xx":"?"})"),
                                list, error))
        << error;
    const ThemeEntry& meadow = list.themes[0];
    const std::vector<std::string> expected{"Meadow",  "Pradera", "Meadow", "Meadow",
                                            "Prairie", "Meadow",  "Meadow"};
    const std::vector<int> languages{0, 1, 2 /* missing */, 3 /* empty */, 4, 5 /* none such */, -1};
    for (size_t i = 0; i < languages.size(); ++i)
        EXPECT_EQ(meadow.NameIn(languages[i]), expected[i]) << "language " << languages[i];
    EXPECT_EQ(list.themes[1].NameIn(1), "Forest");  // no "names" at all

    EXPECT_EQ(list.Records(1)[0].name, "Pradera");
    EXPECT_EQ(list.Records()[0].name, "Meadow");
}

TEST(ThemeNames, ApplyingALanguageRenamesTheRecordsAndKeepsTheRestOfThem) {
    ThemeList list;
    std::string error;
    ASSERT_TRUE(ThemeList::Read(ListText(R"({"en":"Meadow","fr":"Prairie"})"), list, error)) << error;
    std::vector<ThemeData> records = list.Records();
    records[0].levelRequestUnlockTheme = 7;
    ThemeData stranger;
    stranger.themeIndex = 5;  // no theme of the list
    stranger.name = "Other";
    records.push_back(stranger);

    list.ApplyLanguage(records, 4);
    EXPECT_EQ(records[0].name, "Prairie");
    EXPECT_EQ(records[0].levelRequestUnlockTheme, 7);
    EXPECT_EQ(records[1].name, "Forest");
    EXPECT_EQ(records[2].name, "Other");
    list.ApplyLanguage(records, 0);  // and back
    EXPECT_EQ(records[0].name, "Meadow");
}

TEST(ThemeNames, NamesThatAreNotTextMakeTheListUnreadable) {
    ThemeList list;
    std::string error;
    EXPECT_FALSE(ThemeList::Read(ListText(R"(["Meadow","Pradera"])"), list, error));
    EXPECT_NE(error.find("theme 0"), std::string::npos) << error;
    EXPECT_NE(error.find("names"), std::string::npos) << error;
    EXPECT_TRUE(list.themes.empty());
    EXPECT_FALSE(ThemeList::Read(ListText(R"({"es":3})"), list, error));
    EXPECT_NE(error.find("\"es\""), std::string::npos) << error;
}

}  // namespace
