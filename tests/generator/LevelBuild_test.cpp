// wordsearch-levelgen build and verify, run as the built program on small content trees, and the
// shipped catalogue under assets/ loaded by the game's own data layer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataGameContainer.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

#include "generator/ToolRunner.h"

namespace {

namespace fs = std::filesystem;

// The codes name the source folders and the blocklist files. The output folders number the
// languages in the same order, from 1_English to 5_French.
const char* const kCodes[] = {"en", "es", "pt", "de", "fr"};

using toolrunner::Result;
using toolrunner::Slurp;

// Creates missing parent folders first and replaces an existing file whole. Binary mode keeps the
// bytes as given, so line endings and UTF-8 letters reach the tool unchanged.
void Spit(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// One pack of ten small levels and two quotations, good in every language.
std::string NormalSource(const std::string& firstLevel = "level: Start | CAT, DOG, OWL") {
    std::string s = "# a test pack\npack: Animals\n" + firstLevel + "\n";
    const char* rest[] = {"HEN, COW, PIG",  "ANT, BEE, FLY",  "RED, TAN, BLUE",
                          "ONE, TWO, SIX",  "SUN, SKY, RAIN", "CAR, BUS, VAN",
                          "ARM, LEG, HAND", "TEA, JAM, BUN",  "BOX, CUP, MUG"};
    for (int i = 0; i < 9; ++i) s += "level: Level " + std::to_string(i + 2) + " | " + rest[i] + "\n";
    return s;
}
const std::string kDaily =
    "quote: Don't stop: well begun is half done. | Word Search\nquote: Slow and steady wins the race. | Proverb\n";
// Letter counts for the filler: E twice as common as A, O and T; Y too rare for a place of its own;
// Z common but in no level word.
const std::string kLetters = "# counts\nE 4000\nA 2000\nO 2000\nT 1999\nY 1\nZ 3000\n";

class LevelBuild : public testing::Test {
  protected:
    void SetUp() override {
#ifndef WS_LEVELGEN_PATH
        GTEST_SKIP() << "the tool is not built";
#endif
        folder = fs::temp_directory_path() / ("ws_levelbuild_test_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }

    // A content tree with every language; `edit` may replace one file.
    fs::path Content(const std::string& name = "content") {
        const fs::path root = folder / name;
        for (const char* code : kCodes) {
            Spit(root / code / "normal.txt", NormalSource());
            Spit(root / code / "daily.txt", kDaily);
            Spit(root / code / "letters.txt", kLetters);
            Spit(root / "blocklist" / (std::string(code) + ".txt"), "ZZZ\n");
        }
        return root;
    }

    Result Tool(const std::vector<std::string>& args) {
        return toolrunner::RunTool(args, folder);
    }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. After a failed read the test goes on with whatever Read left in c.
    static LevelDataJson::Content ReadLevel(const fs::path& p) {
        LevelDataJson::Content c;
        std::string error;
        EXPECT_TRUE(LevelDataJson::Read(Slurp(p), c, error)) << p << ": " << error;
        return c;
    }

    fs::path folder;
};

TEST_F(LevelBuild, BuildsEveryLanguageReproduciblyAndVerifyAcceptsIt) {
    const fs::path content = Content();
    const fs::path a = folder / "a", b = folder / "b";
    Result r = Tool({"build", "--content", content.string(), "--out", a.string(), "-j", "1"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("built 60 levels"), std::string::npos) << r.out;
    r = Tool({"build", "--content", content.string(), "--out", b.string(), "-j", "8"});
    ASSERT_EQ(r.exit, 0) << r.err;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        const fs::path other = b / fs::relative(e.path(), a);
        EXPECT_EQ(Slurp(e.path()), Slurp(other)) << other;
    }
    r = Tool({"verify", a.string(), "--blocklist", (content / "blocklist").string()});
    EXPECT_EQ(r.exit, 0) << r.err;

    // The tutorial: in display order, first word left to right, second on a diagonal.
    for (const char* lang : {"1_English", "4_German"}) {
        const LevelDataJson::Content tutorial = ReadLevel(a / "DataFile/Levels" / lang / "Normal/0.json");
        std::vector<WordData> words;
        for (const auto& p : tutorial.words) {
            WordData w;
            w.word = p.word;
            w.vertical = p.vertical;
            w.horizontal = p.horizontal;
            words.push_back(w);
        }
        LevelData::OrderWords(words);
        ASSERT_GE(words.size(), 2u);
        EXPECT_EQ(words[0].horizontal, 1);
        EXPECT_EQ(words[0].vertical, 0);
        EXPECT_NE(words[1].horizontal, 0);
        EXPECT_NE(words[1].vertical, 0);
    }

    // A quote level keeps the written form of its words and spells them without punctuation.
    const fs::path daily = a / "DataFile/Levels/1_English/Daily/0";
    const LevelDataJson::Content quote = ReadLevel(daily.string() + ".json");
    EXPECT_EQ(quote.gameMode, 1);
    std::set<std::string> words;
    for (const auto& p : quote.words) words.insert(p.word);
    EXPECT_EQ(words, (std::set<std::string>{"DON'T", "STOP", "WELL", "BEGUN", "HALF", "DONE"}));
    EXPECT_EQ(Slurp(daily.string() + "_Infor.txt"),
              "Wise Words\nDon't stop: well begun is half done.\nWord Search\n");
    EXPECT_EQ(Slurp(a / "DataFile/Levels/1_English/Normal/3_Infor.txt"), "Level 4\n");

    // The filler: only letters the level words use, in the proportions of the language's counts
    // (E twice as often as A, O or T; Y too rare for one place in a thousand; Z used by no word).
    std::map<std::string, int> filler;
    int cells = 0;
    for (const auto& e : fs::recursive_directory_iterator(a / "DataFile/Levels")) {
        if (e.path().extension() != ".json") continue;
        const LevelDataJson::Content level = ReadLevel(e.path());
        std::set<std::pair<int, int>> covered;
        for (const auto& p : level.words) {
            const size_t n = engine::Utf8::Length(LevelDataJson::SearchText(p.word));
            for (size_t i = 0; i < n; ++i)
                covered.insert({p.xBegin + static_cast<int>(i) * p.vertical,
                                p.yBegin + static_cast<int>(i) * p.horizontal});
        }
        for (size_t x = 0; x < level.grid.size(); ++x)
            for (size_t y = 0; y < level.grid[x].size(); ++y)
                if (!covered.count({static_cast<int>(x), static_cast<int>(y)})) {
                    ++filler[level.grid[x][y]];
                    ++cells;
                }
    }
    ASSERT_GT(cells, 1000);
    EXPECT_EQ(filler.size(), 4u);  // E, A, O, T
    EXPECT_NEAR(filler["E"] / double(cells), 0.4, 0.07);
    for (const char* letter : {"A", "O", "T"})
        EXPECT_NEAR(filler[letter] / double(cells), 0.2, 0.06) << letter;
}

TEST_F(LevelBuild, AnElidedArticleOrPronounStaysTextAndOnlyTheWordAfterItIsSearched) {
    const fs::path content = Content();
    Spit(content / "fr" / "daily.txt",
         "quote: C'est l'hiver qu'on n'est pas d'impossible, c'est aujourd'hui. | Personne\n"
         "quote: Lorsqu'il pleut, jusqu'ici l'on s'y fait. | Personne\n");
    // English elides nothing: its apostrophes stay inside the word.
    Spit(content / "en" / "daily.txt",
         "quote: Don't stop: well begun is half done. | Word Search\n"
         "quote: Slow and steady wins the race. | Proverb\n");
    const fs::path out = folder / "out";
    const Result r = Tool({"build", "--content", content.string(), "--out", out.string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    auto words = [&](const std::string& file) {
        std::set<std::string> set;
        for (const auto& p : ReadLevel(out / "DataFile/Levels" / file).words) set.insert(p.word);
        return set;
    };
    // C'EST twice is one word; AUJOURD'HUI is no elision; PAS is a word of its own.
    EXPECT_EQ(words("5_French/Daily/0.json"),
              (std::set<std::string>{"EST", "HIVER", "ON", "PAS", "IMPOSSIBLE", "AUJOURD'HUI"}));
    // S'Y has one letter after the apostrophe: too short, and S'Y itself is too short to search.
    EXPECT_EQ(words("5_French/Daily/1.json"), (std::set<std::string>{"IL", "PLEUT", "ICI", "ON", "FAIT"}));
    EXPECT_EQ(words("1_English/Daily/0.json"),
              (std::set<std::string>{"DON'T", "STOP", "WELL", "BEGUN", "HALF", "DONE"}));
    // The quotation itself is kept as written.
    EXPECT_EQ(Slurp(out / "DataFile/Levels/5_French/Daily/0_Infor.txt"),
              "Belles paroles\nC'est l'hiver qu'on n'est pas d'impossible, c'est aujourd'hui.\nPersonne\n");
    EXPECT_EQ(Tool({"verify", out.string(), "--blocklist", (content / "blocklist").string()}).exit, 0);
}

TEST_F(LevelBuild, BadSourcesNameTheFileAndLineAndWriteNothing) {
    struct Case {
        std::string lang, file, text, message;
    };
    const std::vector<Case> cases = {
        {"en", "normal.txt", NormalSource("level: Empty | "),
         "normal.txt:3: a level needs at least two words"},
        {"es", "normal.txt", NormalSource("level: Long | CAT, DOG, ABCDEFGHIJKLMNO"),
         "normal.txt:3: word 3 \"ABCDEFGHIJKLMNO\" has 15 letters, more than the board width 14"},
        {"de", "normal.txt", NormalSource("level: Odd | CAT, DOG, DØG"),
         "normal.txt:3: word 3 \"DØG\" has letters outside"},
        {"fr", "normal.txt", NormalSource("level: Twice | CAT, DOG, CAT"),
         "normal.txt:3: word 3 \"CAT\" is given twice"},
        {"pt", "normal.txt", "pack: Short\nlevel: One | CAT, DOG\n",
         "normal.txt:1: pack \"Short\" has 1 levels"},
        {"en", "normal.txt", "level: Lost | CAT, DOG\n",
         "normal.txt:1: a level before the first \"pack:\" line"},
        {"en", "normal.txt", "directions: right, sideways\n" + NormalSource(),
         "normal.txt:1: unknown direction \"sideways\""},
        {"es", "normal.txt", "directions: ,\n" + NormalSource(),
         "normal.txt:1: a \"directions:\" line names no direction"},
        {"en", "daily.txt", "quote: Be. | Nobody\n",
         "daily.txt:1: the quotation has fewer than 2 different words"},
        {"en", "daily.txt", "quote: no author here\n", "daily.txt:1: expected \"quote:"},
        // The game hides what follows a word's apostrophe when that is a level word: "o'clock" and
        // "clock" in one quotation would read as "o'" and CLOCK's cells.
        {"en", "daily.txt", "quote: At one o'clock the clock stopped. | Nobody\n",
         "daily.txt:1: the game would hide only what follows the apostrophe of \"O'CLOCK\""},
        {"de", "letters.txt", "E 10\nE 20\n", "letters.txt:2: the letter E is counted twice"},
        {"es", "letters.txt", "E many\n", "letters.txt:1: expected a letter and its count"},
        {"pt", "letters.txt", "# nothing\n", "letters.txt: counts no letter of the language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const fs::path content = Content("content_" + c.lang + "_" + std::to_string(&c - cases.data()));
        Spit(content / c.lang / c.file, c.text);
        const fs::path out = folder / "out";
        const Result r = Tool({"build", "--content", content.string(), "--out", out.string()});
        EXPECT_EQ(r.exit, 2);
        EXPECT_NE(r.err.find((content / c.lang / c.message).string()), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(LevelBuild, AnOutputThatCannotBeWrittenLeavesNoLevelsBehind) {
    // The French daily levels' folder is taken by a file: every level is made, none is written.
    const fs::path content = Content();
    const fs::path out = folder / "out";
    // A regular file where a folder is needed makes the write fail even when the tests run with
    // full rights.
    Spit(out / "DataFile/Levels/5_French/Daily", "not a folder");
    const Result r = Tool({"build", "--content", content.string(), "--out", out.string()});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("cannot write \"" + (out / "DataFile/Levels/5_French/Daily/0.json").string()),
              std::string::npos)
        << r.err;
    // Counts regular files, so folders the build created may stay. The blocking file itself must
    // survive as the one entry.
    std::vector<fs::path> left;
    for (const auto& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file()) left.push_back(fs::relative(e.path(), out));
    EXPECT_EQ(left, std::vector<fs::path>{"DataFile/Levels/5_French/Daily"}) << "no level, no temporary file";
}

TEST_F(LevelBuild, VerifyFindsCorruptedAndUnfairLevels) {
    const fs::path content = Content();
    const fs::path out = folder / "out";
    ASSERT_EQ(Tool({"build", "--content", content.string(), "--out", out.string()}).exit, 0);
    const fs::path level = out / "DataFile/Levels/3_Portuguese/Normal/4.json";
    const std::string good = Slurp(level);
    LevelDataJson::Content c = ReadLevel(level);
    const fs::path blocklist = content / "blocklist";

    // A word's first letter changed: the game's reader refuses the file.
    LevelDataJson::Content broken = c;
    std::string& first = broken.grid[c.words[0].xBegin][c.words[0].yBegin];
    first = first == "Q" ? "X" : "Q";
    Spit(level, LevelDataJson::Write(broken));
    Result r = Tool({"verify", out.string(), "--blocklist", blocklist.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(level.string() + ": the game cannot read the level file"), std::string::npos)
        << r.err;

    // A letter outside the alphabet on a cell no word uses.
    std::set<std::pair<int, int>> used;
    for (const auto& w : c.words)
        for (size_t k = 0; k < LevelDataJson::SearchText(w.word).size(); ++k)
            used.insert(
                {w.xBegin + w.vertical * static_cast<int>(k), w.yBegin + w.horizontal * static_cast<int>(k)});
    int fx = -1, fy = -1;
    for (int x = 0; x < c.gridWidth && fx < 0; ++x)
        for (int y = 0; y < c.gridWidth; ++y)
            if (!used.count({x, y})) {
                fx = x;
                fy = y;
                break;
            }
    ASSERT_GE(fx, 0);
    LevelDataJson::Content foreign = c;
    foreign.grid[fx][fy] = "Ø";
    Spit(level, LevelDataJson::Write(foreign));
    r = Tool({"verify", out.string(), "--blocklist", blocklist.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("letters outside the alphabet: \"Ø\""), std::string::npos) << r.err;

    // A blocklisted word readable on the board (the free cell and its row neighbours, backwards).
    Spit(level, good);
    std::string bad;
    for (int y = c.gridWidth - 1; y >= 0; --y) bad += c.grid[fx][y];
    Spit(folder / "block" / "pt.txt", bad + "\n");
    r = Tool({"verify", out.string(), "--blocklist", (folder / "block").string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(level.string() + ": a blocklisted word can be read"), std::string::npos) << r.err;

    // A quote level whose words no longer match its quotation.
    const fs::path info = out / "DataFile/Levels/5_French/Daily/1_Infor.txt";
    Spit(level, good);
    Spit(info, "Défi du jour\nSlow and steady wins the match.\nProverb\n");
    r = Tool({"verify", out.string(), "--blocklist", blocklist.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("the word \"MATCH\" is not on the board"), std::string::npos) << r.err;

    // A tutorial whose first word is no longer left to right.
    Spit(info, "Défi du jour\nSlow and steady wins the race.\nProverb\n");
    const fs::path tutorial = out / "DataFile/Levels/2_Spanish/Normal/0.json";
    LevelDataJson::Content t = ReadLevel(tutorial);
    for (auto& w : t.words) {
        if (w.horizontal == 1 && w.vertical == 0) {
            // Read it the other way round: start at its last letter, step to the left.
            w.yBegin += static_cast<int>(LevelDataJson::SearchText(w.word).size()) - 1;
            w.horizontal = -1;
            std::string reversed;
            for (auto it = w.word.rbegin(); it != w.word.rend(); ++it) reversed += *it;
            w.word = reversed;
        }
    }
    Spit(tutorial, LevelDataJson::Write(t));
    r = Tool({"verify", out.string(), "--blocklist", blocklist.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(tutorial.string() + ": the tutorial's first two words"), std::string::npos) << r.err;

    fs::remove(out / "DataFile/Catalogue.json");
    EXPECT_EQ(Tool({"verify", out.string()}).exit, 2);
}

// The catalogue the game ships: every language's lists load and a level of each sets up.
TEST(ShippedCatalogue, LoadsInTheGame) {
#ifndef WS_ASSETS_DIR
    GTEST_SKIP() << "no assets folder";
#else
    // The assets folder can exist before the levels have been built into it; that skips the test
    // instead of failing it.
    if (!fs::exists(fs::path(WS_ASSETS_DIR) / "DataFile/Catalogue.json")) GTEST_SKIP() << "levels not built";
    engine::Engine engine;
    // The root, the store and the log capture come before the component, because the catalogue is
    // expected to be loaded as soon as AddComponent returns.
    engine.resources.SetRoot(WS_ASSETS_DIR);
    const fs::path save = fs::temp_directory_path() / ("ws_shipped_" + std::to_string(::getpid()));
    engine.store = engine::KeyValueStore::Open(save);
    engine::LogCapture log;
    DataGameContainer* data = engine::GameObject::Create("data")->AddComponent<DataGameContainer>();
    // Must stop the test here: the lists read below come from the catalogue.
    ASSERT_TRUE(data->catalogueLoaded());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(data->GetAllLevel().size(), 5u);
    // Language 0 has a higher minimum than the 200 levels asked of each language below. 500 levels
    // in 50 packs is ten a pack, as in the small test source.
    EXPECT_GE(data->NormalLevels(0).size(), 500u);
    EXPECT_GE(data->Packs(0).size(), 50u);
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        EXPECT_GE(data->NormalLevels(language).size(), 200u);
        EXPECT_GE(data->DailyLevels(language).size(), 62u);
        LevelSetupContext context;
        // One context serves both levels of a language; only gameMode changes between the two
        // calls.
        context.language = language;
        context.gameMode = GameMode::NORMAL;
        EXPECT_TRUE(data->NormalLevel(language, 0)->SetUp(context));
        context.gameMode = GameMode::DAILY;
        auto daily = data->DailyLevel(language, 0);
        ASSERT_TRUE(daily->SetUp(context));
        EXPECT_EQ(daily->gameMode, 1);
        EXPECT_FALSE(daily->levelInfor.empty());
    }
    // Counts again because setting up the levels may log errors that loading did not.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    std::error_code ec;
    fs::remove_all(save, ec);
#endif
}

// The shipped boards' filler letters read like their language: each letter's share of the filler
// within a point and a half of its share of the letters of the language's dictionary, and no letter
// on the filler alone (it would give itself away as a decoy).
TEST(ShippedCatalogue, TheFillerOfEachLanguageFollowsItsOwnLetters) {
#ifndef WS_ASSETS_DIR
    GTEST_SKIP() << "no assets folder";
#else
    const fs::path assets = WS_ASSETS_DIR;
    const char* const folders[] = {"1_English", "2_Spanish", "3_Portuguese", "4_German", "5_French"};
    const char* const dictionaries[] = {"1_English_Extra_Word", "2_Spain_Extra_Word", "3_Portugal_Extra_Word",
                                        "4_Germany_Extra_Word", "5_France_Extra_Word"};
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(folders[language]);
        const fs::path dictionary =
            assets / "DataFile/ExtraWord" / (std::string(dictionaries[language]) + ".txt");
        if (!fs::exists(dictionary) || !fs::exists(assets / "DataFile/Levels" / folders[language]))
            GTEST_SKIP() << "dictionaries or levels not built";
        std::map<char32_t, double> own;
        double ownTotal = 0;
        for (char32_t c : engine::Utf8::Decode(Slurp(dictionary)))
            if (c != U'\n') {
                ++own[c];
                ++ownTotal;
            }
        std::map<char32_t, double> filler;
        std::set<char32_t> inWords;
        double fillerTotal = 0;
        for (const auto& e :
             fs::recursive_directory_iterator(assets / "DataFile/Levels" / folders[language])) {
            if (e.path().extension() != ".json") continue;
            LevelDataJson::Content level;
            std::string error;
            ASSERT_TRUE(LevelDataJson::Read(Slurp(e.path()), level, error)) << e.path() << ": " << error;
            std::set<std::pair<int, int>> covered;
            for (const auto& p : level.words) {
                const std::u32string letters = engine::Utf8::Decode(LevelDataJson::SearchText(p.word));
                for (size_t i = 0; i < letters.size(); ++i) {
                    covered.insert({p.xBegin + static_cast<int>(i) * p.vertical,
                                    p.yBegin + static_cast<int>(i) * p.horizontal});
                    inWords.insert(letters[i]);
                }
            }
            for (size_t x = 0; x < level.grid.size(); ++x)
                for (size_t y = 0; y < level.grid[x].size(); ++y)
                    if (!covered.count({static_cast<int>(x), static_cast<int>(y)})) {
                        ++filler[engine::Utf8::Decode(level.grid[x][y]).front()];
                        ++fillerTotal;
                    }
        }
        ASSERT_GT(fillerTotal, 5000);
        double ownAccented = 0, fillerAccented = 0;
        for (const auto& [letter, n] : own) {
            if (letter > U'Z') ownAccented += n / ownTotal;
            const auto drawn = filler.find(letter);
            EXPECT_NEAR((drawn == filler.end() ? 0.0 : drawn->second) / fillerTotal, n / ownTotal, 0.015)
                << engine::Utf8::Encode(letter);
        }
        for (const auto& [letter, n] : filler) {
            if (letter > U'Z') fillerAccented += n / fillerTotal;
            EXPECT_TRUE(inWords.count(letter)) << engine::Utf8::Encode(letter) << " is only ever filler";
            EXPECT_TRUE(own.count(letter))
                << engine::Utf8::Encode(letter) << " is no letter of the dictionary";
        }
        EXPECT_NEAR(fillerAccented, ownAccented, 0.01);
    }
#endif
}

}  // namespace

// A gentle start: the first packs read left to right and top to bottom only (the tutorial, level 0,
// keeps its diagonal), then backwards too, and diagonals come last; every normal board is covered by
// its words to at least 40 % (the tutorial's first board keeps a cell to spare).
TEST(ShippedCatalogue, AGentleStartOnBoardsTheWordsFill) {
#ifndef WS_ASSETS_DIR
    GTEST_SKIP() << "no assets folder";
#else
    const fs::path assets = WS_ASSETS_DIR;
    const char* const folders[] = {"1_English", "2_Spanish", "3_Portuguese", "4_German", "5_French"};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const fs::path normal = assets / "DataFile/Levels" / folder / "Normal";
        if (!fs::exists(normal)) GTEST_SKIP() << "levels not built";
        for (int id = 1; fs::exists(normal / (std::to_string(id) + ".json")); ++id) {
            LevelDataJson::Content level;
            std::string error;
            ASSERT_TRUE(LevelDataJson::Read(Slurp(normal / (std::to_string(id) + ".json")), level, error))
                << id;
            std::set<std::pair<int, int>> covered;
            for (const auto& p : level.words) {
                if (id < 20) {
                    EXPECT_GE(p.vertical, 0) << id << " " << p.word;
                    EXPECT_GE(p.horizontal, 0) << id << " " << p.word;
                }
                if (id < 50) EXPECT_TRUE(p.vertical == 0 || p.horizontal == 0) << id << " " << p.word;
                const size_t n = engine::Utf8::Length(LevelDataJson::SearchText(p.word));
                for (size_t i = 0; i < n; ++i)
                    covered.insert({p.xBegin + static_cast<int>(i) * p.vertical,
                                    p.yBegin + static_cast<int>(i) * p.horizontal});
            }
            EXPECT_GE(covered.size(), 0.4 * level.gridWidth * level.gridWidth) << id;
        }
    }
#endif
}
