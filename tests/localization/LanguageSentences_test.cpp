// The sentences the game puts together with a number or a date, as each shipped language writes them:
// every quest line at a target of 1 and of 5 (the two plural forms, French taking "one" for 0 too),
// and the calendar's label of a selected day.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "localization/LanguageData.h"
#include "localization/LanguageFile.h"
#include "quests/AchievementScreenPopup.h"
#include "data/AchievementsType.h"

namespace {

namespace fs = std::filesystem;

// Checks plural choice, quest lines and day labels against literal expected texts.
// ShippedLanguages reads and parses Language.json under WS_ASSETS_DIR, SetUp stores the result,
// and the two fixture tests walk it by index side by side with kCases, so the file and the table
// need the same order. The plain tests build LanguageData by hand and do not read the shipped
// file. A failed parse comes back as an empty vector rather than an error, and SetUp's size check
// then stops the test.
std::vector<LanguageInfor> ShippedLanguages() {
    std::ifstream in(fs::path(WS_ASSETS_DIR) / "Language/Language.json", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::optional<std::vector<LanguageInfor>> parsed = LanguageFile::Parse(text, "Language/Language");
    return parsed ? *parsed : std::vector<LanguageInfor>{};
}

// Quest kinds 1..12 in order, each at 1 and at 5.
using QuestLines = std::array<std::array<const char*, 2>, 12>;

// The expected texts of one language. A quest line is found at quests[kind - 1][0] for a target of
// 1 and at [1] for a target of 5.
struct LanguageCase {
    const char* name;
    QuestLines quests;
    const char* saturday15March;
    const char* sunday1June;
};

// One row for each shipped language, in the order of Language.json. A language added there needs a
// row at the same place here, or SetUp stops on the count and the quest test on the name.
const LanguageCase kCases[] = {
    {"English",
     {{{"Use 1 hint", "Use 5 hints"},
       {"Use 1 magnifier", "Use 5 magnifiers"},
       {"Use 1 magic wand", "Use 5 magic wands"},
       {"Buy 1 hint", "Buy 5 hints"},
       {"Buy 1 magnifier", "Buy 5 magnifiers"},
       {"Buy 1 magic wand", "Buy 5 magic wands"},
       {"Earn 1 gold", "Earn 5 gold"},
       {"Win 1 level", "Win 5 levels"},
       {"Solve 1 daily puzzle", "Solve 5 daily puzzles"},
       {"Play 1 level", "Play 5 levels"},
       {"Spin the lucky wheel once", "Spin the lucky wheel 5 times"},
       {"Find 1 extra word", "Find 5 extra words"}}},
     "Sat, March 15",
     "Sun, June 1"},
    {"Español",
     {{{"Usa 1 pista", "Usa 5 pistas"},
       {"Usa 1 lupa", "Usa 5 lupas"},
       {"Usa 1 varita mágica", "Usa 5 varitas mágicas"},
       {"Compra 1 pista", "Compra 5 pistas"},
       {"Compra 1 lupa", "Compra 5 lupas"},
       {"Compra 1 varita mágica", "Compra 5 varitas mágicas"},
       {"Consigue 1 moneda de oro", "Consigue 5 monedas de oro"},
       {"Supera 1 nivel", "Supera 5 niveles"},
       {"Resuelve 1 reto diario", "Resuelve 5 retos diarios"},
       {"Juega 1 nivel", "Juega 5 niveles"},
       {"Gira la ruleta una vez", "Gira la ruleta 5 veces"},
       {"Encuentra 1 palabra extra", "Encuentra 5 palabras extra"}}},
     "sáb, 15 de marzo",
     "dom, 1 de junio"},
    {"Português",
     {{{"Use 1 dica", "Use 5 dicas"},
       {"Use 1 lupa", "Use 5 lupas"},
       {"Use 1 varinha mágica", "Use 5 varinhas mágicas"},
       {"Compre 1 dica", "Compre 5 dicas"},
       {"Compre 1 lupa", "Compre 5 lupas"},
       {"Compre 1 varinha mágica", "Compre 5 varinhas mágicas"},
       {"Ganhe 1 moeda de ouro", "Ganhe 5 moedas de ouro"},
       {"Complete 1 nível", "Complete 5 níveis"},
       {"Resolva 1 desafio diário", "Resolva 5 desafios diários"},
       {"Jogue 1 nível", "Jogue 5 níveis"},
       {"Gire a roleta uma vez", "Gire a roleta 5 vezes"},
       {"Encontre 1 palavra extra", "Encontre 5 palavras extras"}}},
     "sáb., 15 de março",
     "dom., 1º de junho"},
    {"Deutsch",
     {{{"Nutze 1 Tipp", "Nutze 5 Tipps"},
       {"Nutze 1 Lupe", "Nutze 5 Lupen"},
       {"Nutze 1 Zauberstab", "Nutze 5 Zauberstäbe"},
       {"Kaufe 1 Tipp", "Kaufe 5 Tipps"},
       {"Kaufe 1 Lupe", "Kaufe 5 Lupen"},
       {"Kaufe 1 Zauberstab", "Kaufe 5 Zauberstäbe"},
       {"Sammle 1 Gold", "Sammle 5 Gold"},
       {"Schaffe 1 Level", "Schaffe 5 Level"},
       {"Löse 1 Tagesrätsel", "Löse 5 Tagesrätsel"},
       {"Spiele 1 Level", "Spiele 5 Level"},
       {"Dreh einmal am Glücksrad", "Dreh 5-mal am Glücksrad"},
       {"Finde 1 Extrawort", "Finde 5 Extrawörter"}}},
     "Sa., 15. März",
     "So., 1. Juni"},
    {"Français",
     {{{"Utilise 1 indice", "Utilise 5 indices"},
       {"Utilise 1 loupe", "Utilise 5 loupes"},
       {"Utilise 1 baguette magique", "Utilise 5 baguettes magiques"},
       {"Achète 1 indice", "Achète 5 indices"},
       {"Achète 1 loupe", "Achète 5 loupes"},
       {"Achète 1 baguette magique", "Achète 5 baguettes magiques"},
       {"Gagne 1 pièce d'or", "Gagne 5 pièces d'or"},
       {"Réussis 1 niveau", "Réussis 5 niveaux"},
       {"Réussis 1 défi du jour", "Réussis 5 défis du jour"},
       {"Joue 1 niveau", "Joue 5 niveaux"},
       {"Fais tourner la roue 1 fois", "Fais tourner la roue 5 fois"},
       {"Trouve 1 mot bonus", "Trouve 5 mots bonus"}}},
     "sam. 15 mars",
     "dim. 1er juin"},
};

class LanguageSentences : public ::testing::Test {
  protected:
    void SetUp() override {
        // Capturing has to begin before the load, so that whatever is logged while the file is
        // read and parsed turns into a failure below.
        engine::LogCapture log;
        languages = ShippedLanguages();
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
        // A fatal failure in SetUp keeps the test body from running, so the loops over languages
        // cannot index past the end of kCases.
        ASSERT_EQ(languages.size(), std::size(kCases));
    }
    std::vector<LanguageInfor> languages;
};

TEST_F(LanguageSentences, QuestLinesAtOneAndAtFiveInEachLanguage) {
    for (size_t l = 0; l < languages.size(); ++l) {
        const LanguageCase& c = kCases[l];
        // Fatal, because rows out of step would compare one language with another's sentences and
        // report up to 24 misleading mismatches.
        ASSERT_EQ(languages[l].name, c.name);
        const LanguageData& texts = languages[l].languageData;
        for (int kind = 1; kind <= 12; ++kind) {
            // The enum is reached by number, so the table depends on the values 1 to 12 of
            // AchievementsType: kind 8 takes row 7, "Win 1 level" in English.
            const auto type = static_cast<AchievementsType>(kind);
            const auto& expected = c.quests[static_cast<size_t>(kind - 1)];
            EXPECT_EQ(AchievementScreenPopup::QuestSentence(texts, type, 1), expected[0])
                << c.name << " " << kind;
            // The same kind at 5 has to give the other form. The wheel quest, kind 11, shows that
            // the two forms may be worded differently: "once" against "5 times".
            EXPECT_EQ(AchievementScreenPopup::QuestSentence(texts, type, 5), expected[1])
                << c.name << " " << kind;
        }
    }
}

TEST_F(LanguageSentences, TheSelectedDayInEachLanguage) {
    for (size_t l = 0; l < languages.size(); ++l) {
        const LanguageCase& c = kCases[l];
        const LanguageData& texts = languages[l].languageData;
        // The arguments are weekday, day and month. Weekdays count from 0 for Sunday and months
        // from 1, so (6, 15, 3) is Saturday 15 March.
        EXPECT_EQ(texts.DayLabel(6, 15, 3), c.saturday15March) << c.name;
        // The first of a month has its own case because some languages write it as an ordinal: "1º
        // de junho" and "1er juin", where German keeps the plain "1. Juni".
        EXPECT_EQ(texts.DayLabel(0, 1, 6), c.sunday1June) << c.name;
    }
}

TEST(LanguagePlural, TheOneFormTakesTheListedNumbersOnly) {
    LanguageData english;
    LanguageData french;
    // The numbers that take the one form are given as text, separated by commas, here with a space
    // after the comma. The untouched English object takes it for 1 only.
    french.pluralOne = "0, 1";
    struct Case {
        long long n;
        LanguageData::PluralForm english, french;
    };
    using F = LanguageData::PluralForm;
    // 10, 11, 21 and -1 all contain the digit 1 yet expect Other, so a listed number has to match
    // as a whole and not as part of another.
    for (const Case& c : {Case{0, F::Other, F::One}, Case{1, F::One, F::One}, Case{2, F::Other, F::Other},
                          Case{10, F::Other, F::Other}, Case{11, F::Other, F::Other},
                          Case{21, F::Other, F::Other}, Case{-1, F::Other, F::Other}}) {
        EXPECT_EQ(english.PluralOf(c.n), c.english) << c.n;
        EXPECT_EQ(french.PluralOf(c.n), c.french) << c.n;
    }
    EXPECT_EQ(english.Plural("{0} word", "{0} words", 1), "1 word");
    // Large numbers are written as bare digits, without a thousands separator.
    EXPECT_EQ(english.Plural("{0} word", "{0} words", 100000), "100000 words");
    // Each {0} in the chosen form is replaced, not just the first, and a one form without any
    // placeholder, such as "once", is allowed.
    EXPECT_EQ(english.Plural("once", "{0} times, {0} in all", 3), "3 times, 3 in all");
}

TEST(LanguageDayLabel, NameListsOfTheWrongLengthFallBackToEnglish) {
    LanguageData d;
    d.dateWeekdays = "a|b";  // as a file could give it
    d.dateDayLabel = "{weekday} {day}/{month}";
    d.dateFirstDay = "";
    // Index 1 does exist in "a|b", but a list without seven names is dropped as a whole, so the
    // result is "Mon" and not "b". The month list was left alone and gives "February" for 2.
    EXPECT_EQ(d.DayLabel(1, 1, 2), "Mon 1/February");
    EXPECT_EQ(d.DayLabel(9, 3, 13), " 3/");  // no such weekday or month: nothing in their place

    // The bad list goes through a written file and back. Parse accepts the file, logs the wrong
    // count and puts the default weekday names in place, so the capture has to exist before the
    // call.
    engine::LogCapture log;
    std::string file = LanguageFile::Write({LanguageInfor{"X", d}});
    std::optional<std::vector<LanguageInfor>> parsed = LanguageFile::Parse(file, "Language/Language");
    // Fatal, since front() below needs a parsed list.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(log.ContainsSubstring("dateWeekdays lists 2 names, not 7"));
    EXPECT_EQ(parsed->front().languageData.dateWeekdays, LanguageData{}.dateWeekdays);
}

}  // namespace
