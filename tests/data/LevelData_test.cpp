// Level records: set-up from the level file and info text, word order, bonus word, finding words,
// and progress in the save store.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/JsonArray.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Log.h"

namespace {

using datatest::DataTest;

const char* kNormal0 = "DataFile/Levels/English/Normal/0";  // HORSE CAT MOUSE DOG, info "Farm\r\n"
const char* kQuote1 = "DataFile/Levels/English/Normal/1";   // cat, cat, don't (quote level)
const char* kBroken2 = "DataFile/Levels/English/Normal/2";  // truncated JSON

LevelData Level(int id, const char* file) {
    return LevelData(id, file, std::string(file) + "_Infor");
}

std::vector<std::string> Words(const LevelData& level) {
    std::vector<std::string> out;
    for (const auto& w : level.wordsOnLevel) out.push_back(w.word);
    return out;
}

LevelSetupContext Context(int lastLevel = 0, GameMode mode = GameMode::NORMAL, int language = 0) {
    LevelSetupContext c;
    c.lastLevel = lastLevel;
    c.gameMode = mode;
    c.language = language;
    return c;
}

class LevelDataTest : public DataTest {};

TEST_F(LevelDataTest, SetUpReadsTheBoardAndOrdersWordsBySelection) {
    LevelData level = Level(0, kNormal0);
    ASSERT_TRUE(level.SetUp(Context()));
    EXPECT_EQ(level.gridWidth, 5);
    EXPECT_EQ(level.gameMode, 0);
    // The file's first row is lower-case; the board is upper-case.
    EXPECT_EQ(level.gridCharacters[0], (std::vector<std::string>{"H", "O", "R", "S", "E"}));
    EXPECT_EQ(level.gridCharacters[4][4], "E");
    // HORSE(5) CAT(3) MOUSE(5) DOG(3): the swaps reverse the two 5-letter words.
    EXPECT_EQ(Words(level), (std::vector<std::string>{"CAT", "DOG", "MOUSE", "HORSE"}));
    const WordData& cat = level.wordsOnLevel[0];
    EXPECT_EQ(cat.x, 2);
    EXPECT_EQ(cat.y, 0);
    EXPECT_EQ(cat.horizontal, 1);
    EXPECT_EQ(cat.vertical, 0);
    EXPECT_EQ(cat.colorIndex, -1);
    EXPECT_TRUE(level.levelInfor.empty());  // only quote levels take line 1

    // A second set-up keeps the words (and their progress) as they are.
    level.wordsOnLevel[1].completed = true;
    ASSERT_TRUE(level.SetUp(Context()));
    EXPECT_TRUE(level.wordsOnLevel[1].completed);
    EXPECT_EQ(level.wordsOnLevel.size(), 4u);
}

TEST_F(LevelDataTest, OrderIsSelectionByCodePointLength) {
    std::vector<WordData> words(5);
    const char* texts[] = {"ÉLANS", "AB", "NIÑO", "XY", "ABC"};  // 5, 2, 4, 2, 3 letters
    for (int i = 0; i < 5; ++i) words[i].word = texts[i];
    LevelData::OrderWords(words);
    std::vector<std::string> got;
    for (auto& w : words) got.push_back(w.word);
    EXPECT_EQ(got, (std::vector<std::string>{"AB", "XY", "ABC", "NIÑO", "ÉLANS"}));
}

TEST_F(LevelDataTest, QuoteLevelTakesItsQuotationAndAuthor) {
    LevelData level = Level(1, kQuote1);
    ASSERT_TRUE(level.SetUp(Context()));
    EXPECT_EQ(level.gameMode, 1);
    EXPECT_EQ(level.levelInfor, "The cat, the cat, they don't care.");
    EXPECT_EQ(level.GetQuoteFull(), level.levelInfor);
    EXPECT_EQ(level.GetAuthorQuote(), "Anonymous");
    EXPECT_EQ(level.GetLevelName(0), "Cats");
}

TEST_F(LevelDataTest, FoundWordMarksEveryCopyAndComparesTheWholeText) {
    LevelData level = Level(1, kQuote1);
    ASSERT_TRUE(level.SetUp(Context()));
    ASSERT_EQ(Words(level), (std::vector<std::string>{"cat", "cat", "don't"}));

    level.FoundWord("DONT", 0);  // the full upper-cased text is DON'T
    EXPECT_FALSE(level.wordsOnLevel[2].completed);
    EXPECT_FALSE(store().HasKey(level.ProgressKey(0)));

    level.FoundWord("CAT", 0);
    EXPECT_TRUE(level.wordsOnLevel[0].completed);
    EXPECT_TRUE(level.wordsOnLevel[1].completed);
    std::vector<WordData> saved;
    ASSERT_TRUE(JsonArray::TryFromJson(store().GetString("LevelData_1_1_0"), saved));
    EXPECT_EQ(saved, level.wordsOnLevel);
    EXPECT_FALSE(level.CompleteAllWordLevel());

    // FindWordData compares letters and digits only, and finds completed words too.
    WordData* dont = level.FindWordData("dont");
    ASSERT_NE(dont, nullptr);
    EXPECT_EQ(dont->word, "don't");
    EXPECT_EQ(level.FindWordData("CAT"), &level.wordsOnLevel[0]);
    EXPECT_EQ(level.FindWordData("DOG"), nullptr);
}

TEST_F(LevelDataTest, DailyLevelNameEndsInSAndStaysSo) {
    LevelData level = Level(0, kNormal0);  // its name line is "Farm\r"
    EXPECT_EQ(level.GetLevelName(1), "Farms");
    EXPECT_EQ(level.GetLevelName(1), "Farms");
    EXPECT_EQ(level.GetLevelName(0), "Farms");
    LevelData named;
    named.levelName = "Día ú";
    EXPECT_EQ(named.GetLevelName(1), "Día s");  // the last code point, not the last byte
}

TEST_F(LevelDataTest, BonusWordOnEveryFifthNormalLevel) {
    {
        LevelData level = Level(0, kNormal0);
        ASSERT_TRUE(level.SetUp(Context(/*lastLevel=*/4)));  // level 5 = LEVEL_SHOW_TIPS_SPECIAL_BONUS
        ASSERT_EQ(level.wordsOnLevel.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(level.wordsOnLevel[i].bonus, i == 1) << i;
        // The choice is saved at once so that it survives.
        std::vector<WordData> saved;
        ASSERT_TRUE(JsonArray::TryFromJson(store().GetString("LevelData_0_0_0"), saved));
        EXPECT_TRUE(saved[1].bonus);
    }
    for (auto [lastLevel, mode] :
         {std::pair{3, GameMode::NORMAL}, std::pair{4, GameMode::DAILY}, std::pair{4, GameMode::TUTORIAL}}) {
        LevelData level = Level(1, kQuote1);
        ASSERT_TRUE(level.SetUp(Context(lastLevel, mode, 1)));
        for (const auto& w : level.wordsOnLevel) EXPECT_FALSE(w.bonus) << lastLevel;
        EXPECT_FALSE(store().HasKey("LevelData_1_1_1"));
    }
    // Level 10: a random word, drawn from the generator given; the record already stored is kept.
    store().SetString("LevelData_1_1_2", "kept");
    std::mt19937_64 random(7);
    LevelData level = Level(1, kQuote1);
    ASSERT_TRUE(level.SetUp(LevelSetupContext{9, GameMode::NORMAL, 5, 2, &random}));
    int bonuses = 0;
    for (const auto& w : level.wordsOnLevel) bonuses += w.bonus;
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(store().GetString("LevelData_1_1_2"), "kept");
}

TEST_F(LevelDataTest, StoredProgressComesBackPerLanguage) {
    LevelData level = Level(0, kNormal0);
    ASSERT_TRUE(level.SetUp(Context()));
    level.FoundWord("DOG", 1);
    level.wordsOnLevel[3].hintShow = 2;
    level.wordsOnLevel[3].colorIndex = 4;
    level.SaveFoundWord(1);
    level.wordsDropPosition = {{4, 4}, {0, 3}};
    level.SaveWordsDrop(1);

    ReopenStore();
    LevelData again = Level(0, kNormal0);
    ASSERT_TRUE(again.SetUp(Context()));
    again.LoadFoundWord(1);
    EXPECT_EQ(again.wordsOnLevel, level.wordsOnLevel);
    EXPECT_EQ(again.wordsDropPosition, level.wordsDropPosition);
    again.LoadFoundWord(1);  // loading twice does not list a cell twice
    EXPECT_EQ(again.wordsDropPosition.size(), 2u);

    // Language 0 has no progress: the words start fresh.
    LevelData other = Level(0, kNormal0);
    ASSERT_TRUE(other.SetUp(Context()));
    other.wordsOnLevel[0].completed = true;
    other.LoadFoundWord(0);
    EXPECT_FALSE(other.wordsOnLevel[0].completed);
    EXPECT_TRUE(other.wordsDropPosition.empty());
}

TEST_F(LevelDataTest, ProgressOfChangedWordsIsDiscardedAndClearedToEmptyText) {
    WordData stale;
    stale.word = "CAT";
    stale.completed = true;
    const std::vector<std::string> records = {
        JsonArray::ToJson(std::vector<WordData>{stale}),                       // fewer words
        JsonArray::ToJson(std::vector<WordData>{stale, stale, stale, stale}),  // other words
        "{\"private_ad\":[",                                                   // not readable
    };
    for (const std::string& record : records) {
        store().SetString("LevelData_0_0_0", record);
        store().SetString("LevelData_0_0_0_WordsDrop", R"({"private_ad":[{"x":1,"y":1}]})");
        LevelData level = Level(0, kNormal0);
        ASSERT_TRUE(level.SetUp(Context()));
        level.wordsOnLevel[2].hintShow = 3;
        level.wordsOnLevel[2].bonus = true;
        level.LoadFoundWord(0);
        for (const auto& w : level.wordsOnLevel) {
            EXPECT_FALSE(w.completed);
            EXPECT_EQ(w.hintShow, 0);
            EXPECT_FALSE(w.bonus);
        }
        EXPECT_TRUE(level.wordsDropPosition.empty());
        EXPECT_EQ(store().GetString("LevelData_0_0_0"), "");
        EXPECT_EQ(store().GetString("LevelData_0_0_0_WordsDrop"), R"({"private_ad":[]})");
    }
}

TEST_F(LevelDataTest, TamperedProgressCannotMoveWordsOrCellsOffTheBoard) {
    LevelData level = Level(0, kNormal0);
    ASSERT_TRUE(level.SetUp(Context()));
    std::vector<WordData> saved = level.wordsOnLevel;
    saved[0].x = 99;
    saved[0].horizontal = 7;
    saved[0].hintShow = 1000;
    saved[0].colorIndex = -50;
    saved[1].completed = true;
    store().SetString("LevelData_0_0_0", JsonArray::ToJson(saved));
    store().SetString("LevelData_0_0_0_WordsDrop",
                      R"({"private_ad":[{"x":-1,"y":0},{"x":2,"y":4},{"x":5,"y":0},{"x":"a","y":3},)"
                      R"({"y":1},{"x":1.5,"y":2},{"x":1,"y":null},7,[1,2]]})");
    engine::LogCapture log;
    level.LoadFoundWord(0);
    EXPECT_EQ(level.wordsOnLevel[0].x, 2);
    EXPECT_EQ(level.wordsOnLevel[0].horizontal, 1);
    EXPECT_EQ(level.wordsOnLevel[0].hintShow, 3);
    EXPECT_EQ(level.wordsOnLevel[0].colorIndex, -1);
    EXPECT_TRUE(level.wordsOnLevel[1].completed);
    EXPECT_EQ(level.wordsDropPosition, (std::vector<Vector2Int>{{2, 4}}));
    EXPECT_TRUE(log.ContainsSubstring("8 entries that are not cells of the board"));
}

// A board where CAT and it's also occur at a second place:
//   row 0  C A T Q W I     CAT (0,0) right; it's (0,5) down
//   row 1  D O G E R T     DOG (1,0) right
//   row 2  T A C X Y S     CAT again from (2,2) leftwards
//   row 3  H O R S E J     HORSE (3,0) right
//   row 4  z c a t k L     CAT again from (4,1), lower-case in the file
//   row 5  M N P I T S     ITS again from (5,3) right
// Word order after set-up: CAT DOG it's HORSE.
class ReseatedWordTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        LevelDataJson::Content c;
        c.gameMode = 0;
        c.gridWidth = 6;
        for (std::string row : {"CATQWI", "DOGERT", "TACXYS", "HORSEJ", "zcatkL", "MNPITS"}) {
            std::vector<std::string> cells;
            for (char ch : row) cells.emplace_back(1, ch);
            c.grid.push_back(cells);
        }
        c.words = {{"CAT", 0, 0, 0, 1}, {"DOG", 1, 0, 0, 1}, {"HORSE", 3, 0, 0, 1}, {"it's", 0, 5, 1, 0}};
        const auto assets = temp.path() / "assets";
        datatest::WriteFile(assets / "Reseat.json", LevelDataJson::Write(c));
        datatest::WriteFile(assets / "Reseat_Infor.txt", "Reseat\n");
        engine.resources.SetRoot(assets);
    }

    // The level as a restarted game sees it: set up afresh, then its progress loaded.
    LevelData Restarted(const std::vector<WordData>& record) {
        store().SetString("LevelData_0_0_0", JsonArray::ToJson(record));
        ReopenStore();
        LevelData level(0, "Reseat", "Reseat_Infor");
        EXPECT_TRUE(level.SetUp(Context()));
        level.LoadFoundWord(0);
        return level;
    }

    std::vector<WordData> FreshWords() {
        LevelData level(0, "Reseat", "Reseat_Infor");
        EXPECT_TRUE(level.SetUp(Context()));
        return level.wordsOnLevel;
    }
};

void ExpectAt(const WordData& w, int x, int y, int vertical, int horizontal) {
    EXPECT_EQ(w.x, x) << w.word;
    EXPECT_EQ(w.y, y) << w.word;
    EXPECT_EQ(w.vertical, vertical) << w.word;
    EXPECT_EQ(w.horizontal, horizontal) << w.word;
}

void MoveTo(WordData& w, int x, int y, int vertical, int horizontal) {
    w.x = x;
    w.y = y;
    w.vertical = vertical;
    w.horizontal = horizontal;
    w.completed = true;
}

TEST_F(ReseatedWordTest, AWordFoundAtASecondPlaceComesBackThere) {
    std::vector<WordData> record = FreshWords();
    ASSERT_EQ(record[0].word, "CAT");
    ASSERT_EQ(record[2].word, "it's");
    MoveTo(record[0], 2, 2, 0, -1);  // read right to left
    MoveTo(record[2], 5, 3, 0, 1);   // the apostrophe is no letter on the board
    engine::LogCapture log;
    LevelData level = Restarted(record);
    ExpectAt(level.wordsOnLevel[0], 2, 2, 0, -1);
    ExpectAt(level.wordsOnLevel[2], 5, 3, 0, 1);
    ExpectAt(level.wordsOnLevel[1], 1, 0, 0, 1);
    ExpectAt(level.wordsOnLevel[3], 3, 0, 0, 1);
    EXPECT_TRUE(level.wordsOnLevel[0].completed);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // The lower-case letters of the file spell the word too.
    record[0] = level.wordsOnLevel[0];
    MoveTo(record[0], 4, 1, 0, 1);
    ExpectAt(Restarted(record).wordsOnLevel[0], 4, 1, 0, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ReseatedWordTest, AStoredPlaceThatDoesNotSpellTheWordIsIgnored) {
    struct Case {
        int x, y, vertical, horizontal;
        const char* what;
    };
    const Case cases[] = {
        {0, 1, 0, 1, "other letters (ATQ)"},     {2, 0, 0, 1, "the word reversed (TAC)"},
        {1, 0, 0, 1, "another word's place"},    {4, 4, 0, 1, "leaves the board"},
        {2, 2, 0, -2, "step outside -1..1"},     {2, 2, 0, 0, "no direction"},
        {INT_MAX, 0, 1, 0, "far off the board"},
    };
    for (const Case& c : cases) {
        std::vector<WordData> record = FreshWords();
        MoveTo(record[0], c.x, c.y, c.vertical, c.horizontal);
        MoveTo(record[2], 5, 3, 0, 1);  // a valid move in the same record still applies
        engine::LogCapture log;
        LevelData level = Restarted(record);
        ExpectAt(level.wordsOnLevel[0], 0, 0, 0, 1);
        EXPECT_TRUE(level.wordsOnLevel[0].completed) << c.what;  // the progress itself comes back
        ExpectAt(level.wordsOnLevel[2], 5, 3, 0, 1);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what;
        std::string text;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Warning) text = line.text;
        EXPECT_NE(text.find("\"LevelData_0_0_0\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"CAT\""), std::string::npos) << text;
    }
}

TEST_F(LevelDataTest, HintsCompletionAndTheCompletedFlag) {
    LevelData level = Level(0, kNormal0);
    ASSERT_TRUE(level.SetUp(Context()));
    EXPECT_TRUE(level.CanShowHint(0));
    EXPECT_FALSE(level.CanShowHint(-1));
    EXPECT_FALSE(level.CanShowHint(4));
    for (auto& w : level.wordsOnLevel) w.hintShow = static_cast<int>(w.word.size());
    EXPECT_FALSE(level.CanShowHint(0));
    EXPECT_TRUE(level.FullWords());
    level.wordsOnLevel[0].hintShow = 0;
    EXPECT_FALSE(level.FullWords());
    level.wordsOnLevel[0].completed = true;
    EXPECT_TRUE(level.FullWords());

    EXPECT_FALSE(level.IsLevelCompleted(0));
    level.Save(0);
    EXPECT_TRUE(level.levelCompleted);
    EXPECT_EQ(store().GetInt("LevelCompleted_0_0_0"), 1);
    EXPECT_TRUE(level.IsLevelCompleted(0));
    EXPECT_FALSE(level.IsLevelCompleted(1));
    EXPECT_TRUE(LevelData().CompleteAllWordLevel());
}

TEST_F(LevelDataTest, EmptyDropsAreStoredAsTheWrapper) {
    LevelData level = Level(0, kNormal0);
    ASSERT_TRUE(level.SetUp(Context()));
    level.SaveWordsDrop(0);
    EXPECT_EQ(store().GetString("LevelData_0_0_0_WordsDrop"), R"({"private_ad":[]})");
}

TEST_F(LevelDataTest, UnreadableResourcesRefuseTheLevelWithOneErrorNamingThem) {
    struct Case {
        LevelData level;
        const char* named;
    };
    Case cases[] = {
        {Level(2, kBroken2), "\"DataFile/Levels/English/Normal/2\" cannot be read"},
        {LevelData(5, "DataFile/Levels/English/Normal/9", "DataFile/Levels/English/Normal/0_Infor"),
         "\"DataFile/Levels/English/Normal/9\" is missing"},
        {LevelData(5, kNormal0, "DataFile/Levels/English/Normal/none"),
         "\"DataFile/Levels/English/Normal/none\" is missing"},
        // A quote level whose info text has no quotation line.
        {LevelData(5, kQuote1, "DataFile/Levels/English/Normal/0_Infor"), "has no quotation on line 1"},
    };
    for (Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(c.level.SetUp(Context(4)));
        ASSERT_EQ(log.Lines().size(), 1u) << c.named;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.named), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(c.level.wordsOnLevel.empty());
        EXPECT_EQ(c.level.gridWidth, 0);
    }
    // The level type of an unreadable file is logged once and read as 0.
    engine::LogCapture log;
    LevelData broken = Level(2, kBroken2);
    EXPECT_EQ(broken.ProgressKey(0), "LevelData_2_0_0");
    EXPECT_EQ(broken.CompletedKey(0), "LevelCompleted_2_0_0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
