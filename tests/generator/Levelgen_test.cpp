// wordsearch-levelgen generate, run as the built program: every bad input is refused with a
// message, a level is written whole (or not at all), and the placed words are reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generator/ToolRunner.h"

namespace {

namespace fs = std::filesystem;

using toolrunner::Quote;
using toolrunner::Result;
using toolrunner::Slurp;

// Runs the built program through a shell and judges it from outside: by exit code, by text found
// in its two output streams, and by the files it leaves. Each test works in a folder of its own,
// which also holds the captured output while a run lasts. The expected codes form a pattern the
// tests share: 0 for a level, 1 when the input is sound but no acceptable board came out, 2 for
// bad input or a path that cannot be used. Level files are read back as JSON, and Readings counts
// words on their boards independently of the tool's own report.
class Levelgen : public testing::Test {
  protected:
    // Skipping returns from here at once, so the test body does not run and the folder path stays
    // empty, which TearDown checks for.
    void SetUp() override {
#ifndef WS_LEVELGEN_PATH
        GTEST_SKIP() << "the tool is not built";
#endif
        // The process id keeps test processes running side by side apart, and the random number
        // does the same for the tests within one process.
        folder = fs::temp_directory_path() / ("ws_levelgen_test_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code argument, a file that cannot be removed does not throw out of the
        // teardown and fail a test that has passed.
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }

    // The run captures its streams in stdout.txt and stderr.txt of the same folder and deletes
    // both before returning, so a test must not use those names for its own files.
    Result Tool(const std::vector<std::string>& args) {
        return toolrunner::RunTool(args, folder);
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // A directory iterator gives entries in no fixed order, so the names are sorted before a
        // test compares them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

TEST_F(Levelgen, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are matched as substrings. They count words from 1, empty entries included
    // ("CAT,,DOG" fails at word 2), and show the word after clean-up: upper case with spaces
    // dropped, which is why "ICE CREAM" and "ICECREAM" collide. Widths 2 and 21 lie just outside
    // the range, and "AB" would fit a width of 2, so only the width can be at fault there.
    const std::vector<Case> cases = {
        {{"--width", "8", "--words", ""}, "generate: the word list is empty"},
        {{"--width", "5", "--words", "CAT,ELEPHANT"},
         "generate: word 2 \"ELEPHANT\" has 8 letters, more than the board width 5"},
        {{"--width", "8", "--words", "CAT,naïve"},
         "generate: word 2 \"NAÏVE\" has letters outside the alphabet "
         "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\": \"Ï\""},
        {{"--width", "8", "--words", "CAT,R2D2"}, "\"R2D2\" has letters outside the alphabet"},
        {{"--width", "2", "--words", "AB"}, "generate: the board width must be between 3 and 20 (it is 2)"},
        {{"--width", "21", "--words", "CAT"},
         "generate: the board width must be between 3 and 20 (it is 21)"},
        {{"--width", "8", "--words", "CAT,DOG,cat"}, "generate: word 3 \"CAT\" is given twice (also word 1)"},
        {{"--width", "8", "--words", "ICE CREAM,ICECREAM"},
         "word 2 \"ICECREAM\" is given twice (also word 1)"},
        {{"--width", "8", "--words", "CAT,,DOG"}, "generate: word 2 is empty"},
        {{"--width", "8", "--words", "CAT", "--alphabet", ""}, "generate: the alphabet is empty"},
        {{"--width", "8", "--words", "CAT", "--alphabet", "AB C"}, "generate: the alphabet holds whitespace"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // An output path is always passed, so that the missing file afterwards shows the refusal
        // came before anything was written.
        args.insert(args.end(), {"--out", (folder / "level.json").string()});
        Result r = Tool(args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.exit, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected: " << c.message;
        EXPECT_FALSE(fs::exists(folder / "level.json"));
    }
    // Every problem of the input at once.
    Result all = Tool({"generate", "--width", "4", "--words", "CAT,HORSE,cat"});
    // On width 4, HORSE is one letter too long and "cat" repeats word 1 once upper-cased. Both
    // complaints must stand in the output of a single run, so checking may not stop at the first
    // problem.
    EXPECT_NE(all.err.find("\"HORSE\" has 5 letters"), std::string::npos);
    EXPECT_NE(all.err.find("\"CAT\" is given twice"), std::string::npos);
    // Option errors come from the command line parser.
    EXPECT_NE(Tool({"generate", "--words", "CAT"}).exit, 0);
    EXPECT_NE(Tool({"generate", "--width", "8", "--words", "CAT", "--mode", "2"}).exit, 0);
    EXPECT_NE(Tool({"generate", "--width", "8", "--words", "CAT", "--timeout-ms", "-5"}).exit, 0);
    EXPECT_NE(Tool({}).exit, 0);
}

TEST_F(Levelgen, WritesTheLevelFileAndListsThePlacedWords) {
    const fs::path level = folder / "level.json";
    Result r = Tool({"generate", "--width", "9", "--words", "cat,dog,horse,ice cream", "--seed", "7",
                     "--mode", "1", "--out", level.string()});
    // Fatal, because without a level file Slurp returns an empty string and the JSON parser below
    // would throw on it.
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("placed 4 of 4 words on the 9x9 board (seed 7)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ICECREAM at row "), std::string::npos) << r.out;
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"level.json"}) << "no temporary file left behind";
    const auto json = nlohmann::ordered_json::parse(Slurp(level));
    EXPECT_EQ(json["gameMode"], 1);
    EXPECT_EQ(json["gridWidth"], 9);

    // The same seed gives the same bytes; the level can also go to stdout, the report to stderr.
    Result again = Tool(
        {"generate", "--width", "9", "--words", "cat,dog,horse,ice cream", "--seed", "7", "--mode", "1"});
    ASSERT_EQ(again.exit, 0) << again.err;
    // On stdout the level is followed by a newline that the file does not have, hence the added
    // character.
    EXPECT_EQ(again.out, Slurp(level) + "\n");
    EXPECT_NE(again.err.find("placed 4 of 4 words"), std::string::npos);
}

// How many times `word` can be read on the board of a level file (eight directions; a word that reads
// the same backwards counts once per place).
int Readings(const nlohmann::ordered_json& level, const std::string& word) {
    // The board is stored as rows of letters, each row and the list of rows a JSON text of its own.
    std::vector<std::vector<std::string>> grid;
    // Parsing happens twice: the field is a string holding a JSON object, whose "private_ad" list
    // holds strings that are each parsed again to reach the cells of one row.
    const auto rows = nlohmann::ordered_json::parse(level["dataGridCharacters"].get<std::string>());
    for (const auto& row : rows["private_ad"])
        grid.push_back(nlohmann::ordered_json::parse(row.get<std::string>())["private_ad"]);
    const int n = level["gridWidth"];
    int count = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    // A step of zero in both directions would read the same cell over and over.
                    if (!dx && !dy) continue;
                    std::string text;
                    // The loop counts bytes and takes one cell per byte, so it suits words whose
                    // letters are one byte each, such as the A to Z words used here.
                    for (size_t k = 0; k < word.size(); ++k) {
                        // The cast keeps the product signed; multiplying -1 by an unsigned index
                        // would wrap to a huge number.
                        const int cx = x + dx * static_cast<int>(k), cy = y + dy * static_cast<int>(k);
                        // Leaving the board cuts the text short, so it cannot equal the word below
                        // and counts as no reading.
                        if (cx < 0 || cy < 0 || cx >= n || cy >= n) break;
                        text += grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
                    }
                    count += text == word;
                }
    const std::string reversed(word.rbegin(), word.rend());
    // DEED, for example, is found once from each end of the same four cells, so the two matches
    // are halved to one.
    return reversed == word ? count / 2 : count;
}

// Word sets whose first board shows a level word at a second place (the seeds of a survey of 500
// random sets): generate draws again until the board is fair.
TEST_F(Levelgen, DrawsAgainUntilTheBoardIsFair) {
    struct Case {
        const char* width;
        std::vector<std::string> words;
        const char* seed;
    };
    for (const Case& c : {Case{"10", {"WAXY", "HUG", "DIZZIED", "UPSIDES", "RIGGED"}, "125"},
                          Case{"9", {"CONCHS", "TOG", "ACCLAIM", "POLLED", "LISTED"}, "128"},
                          Case{"9", {"PATRIOT", "FESTER", "BESIEGE", "WAG", "WIGWAM"}, "241"}}) {
        std::string list;
        for (const std::string& w : c.words) list += (list.empty() ? "" : ",") + w;
        const fs::path level = folder / "level.json";
        // The previous word set left its level here, which would break the check that the failed
        // run writes nothing.
        fs::remove(level);
        // One attempt with the same seed pins down that the first board really is unfair;
        // otherwise the second run would prove nothing about drawing again.
        Result once = Tool({"generate", "--width", c.width, "--words", list, "--seed", c.seed, "--attempts",
                            "1", "--out", level.string()});
        EXPECT_EQ(once.exit, 1) << list;
        EXPECT_NE(once.err.find("generate: no fair board in 1 draw(s): the word \""), std::string::npos)
            << once.err;
        EXPECT_FALSE(fs::exists(level)) << "nothing is written without a fair board";

        // Same seed and words, but with the tool's default number of attempts, which must be
        // enough to reach a fair board.
        Result r = Tool(
            {"generate", "--width", c.width, "--words", list, "--seed", c.seed, "--out", level.string()});
        ASSERT_EQ(r.exit, 0) << r.err;
        EXPECT_NE(r.out.find(", fair on draw "), std::string::npos) << r.out;
        const auto json = nlohmann::ordered_json::parse(Slurp(level));
        // Exactly one reading is fair: 0 would mean the word is not on the board, 2 that it also
        // shows somewhere else.
        for (const std::string& w : c.words) EXPECT_EQ(Readings(json, w), 1) << w << " in " << list;
    }
}

TEST_F(Levelgen, ABlocklistedWordNeverShows) {
    const fs::path block = folder / "blocklist.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool starts. The entry is lower case while the board is in capitals, so matching must
    // bridge the two.
    std::ofstream(block) << "# three letters of the alphabet in a row\nabc\n";
    const fs::path level = folder / "level.json";
    // Just eight letters are allowed, A, B and C among them, so the filler cells could easily
    // spell the blocked word. Neither level word contains it.
    Result r = Tool({"generate", "--width", "8", "--words", "DEED,HIGH", "--alphabet", "ABCDEGHI", "--seed",
                     "3", "--blocklist", block.string(), "--out", level.string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Readings looks in all eight directions, so a backwards or diagonal ABC would count too.
    EXPECT_EQ(Readings(nlohmann::ordered_json::parse(Slurp(level)), "ABC"), 0);

    Result missing =
        Tool({"generate", "--width", "8", "--words", "DEED", "--blocklist", (folder / "none.txt").string()});
    EXPECT_EQ(missing.exit, 2);
    EXPECT_NE(missing.err.find("generate: cannot read the blocklist"), std::string::npos) << missing.err;
}

TEST_F(Levelgen, WordsThatDoNotFitFailUnlessAllowed) {
    const fs::path level = folder / "level.json";
    // Twelve different letters do not fit nine cells.
    const std::vector<std::string> tooMany = {"generate", "--width",         "3",
                                              "--words",  "ABC,DEF,GHI,JKL", "--timeout-ms",
                                              "20",       "--out",           level.string()};
    // With an output path given, the report of unplaced words goes to stdout while the failure
    // itself goes to stderr.
    Result r = Tool(tooMany);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("not placed:"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("could not be placed; nothing written"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(level));

    // Only the flag differs from the refused run, so the change from exit 1 to a written level is
    // due to it alone.
    std::vector<std::string> allowed = tooMany;
    allowed.push_back("--allow-missing");
    Result written = Tool(allowed);
    EXPECT_EQ(written.exit, 0) << written.err;
    EXPECT_TRUE(fs::exists(level));

    // Zero is a valid timeout, unlike the negative one refused by the parser, and this run fails
    // with a message of its own.
    Result exhaustive = Tool({"generate", "--width", "3", "--words", "ABC,DEF,GHI,JKL", "--timeout-ms", "0"});
    EXPECT_EQ(exhaustive.exit, 1);
    EXPECT_NE(exhaustive.err.find("Could not place all the words on the board"), std::string::npos)
        << exhaustive.err;
}

TEST_F(Levelgen, ReportsAnOutputThatCannotBeWritten) {
    // The parent folder does not exist, and the tool is expected to report that instead of
    // creating it.
    Result r = Tool({"generate", "--width", "8", "--words", "CAT", "--out",
                     (folder / "missing" / "level.json").string()});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST_F(Levelgen, OutReplacesOnlyARegularFileOrANewPath) {
    // Target of the symbolic link below; its text is compared at the end to show that nothing was
    // written through the link.
    const fs::path other = folder / "other.json";
    std::ofstream(other) << "someone else's file";
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here
        const char* says;                           // empty: written
    };
    const std::vector<Case> cases = {
        {"a new path", [](const fs::path&) { return true; }, ""},
        {"a regular file", [](const fs::path& p) { return bool(std::ofstream(p) << "old level"); }, ""},
        {"a symbolic link", [&](const fs::path& p) { return ::symlink(other.c_str(), p.c_str()) == 0; },
         "it is a symbolic link"},
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "it is a FIFO"},
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "it is a folder"},
        {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         "it is a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's address, so the loop variable must stay a reference
        // into the vector. The paths run from out-0 to out-5, one for each case.
        const fs::path out = folder / (std::string("out-") + std::to_string(&c - cases.data()));
        // Making a device node usually needs privileges, so a case that cannot be set up is
        // reported and passed over, not failed.
        if (!c.make(out)) {
            std::cerr << "skipped: " << c.name << " cannot be made here (" << std::strerror(errno) << ")\n";
            continue;
        }
        // Taken without following links; a plain status call would describe the link's target and
        // see a regular file.
        const auto type = fs::symlink_status(out).type();
        // The FIFO has no reader, so an ordinary open for writing would wait forever. The tool has
        // to look at the type of the path first.
        Result r =
            Tool({"generate", "--width", "8", "--words", "CAT,DOG", "--seed", "3", "--out", out.string()});
        if (*c.says == '\0') {
            EXPECT_EQ(r.exit, 0) << r.err;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
            EXPECT_NE(Slurp(out).find("\"gridWidth\""), std::string::npos);
        } else {
            EXPECT_EQ(r.exit, 2);
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("only a regular file or a new path is replaced"), std::string::npos)
                << r.err;
            // A refusal must also leave the link, FIFO, folder or device in place, not deleted or
            // replaced by a file.
            EXPECT_EQ(fs::symlink_status(out).type(), type) << "what was there changed";
        }
    }
    EXPECT_EQ(Slurp(other), "someone else's file");
    // No temporary file is left behind.
    for (const std::string& name : FilesInFolder()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(Levelgen, HelpForTheToolAndTheCommand) {
    Result tool = Tool({"--help"});
    EXPECT_EQ(tool.exit, 0);
    EXPECT_NE(tool.out.find("generate"), std::string::npos);
    Result command = Tool({"generate", "--help"});
    EXPECT_EQ(command.exit, 0);
    // Options are looked up one by one, so the help text may change its wording and order freely.
    for (const char* option :
         {"--width", "--words", "--mode", "--seed", "--timeout-ms", "--alphabet", "--out", "--allow-missing"})
        EXPECT_NE(command.out.find(option), std::string::npos) << option;
}

}  // namespace
