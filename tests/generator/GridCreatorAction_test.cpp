// The placement search: the legality it keeps per cell and direction, the candidate passes, the
// diagonal quota, the two budget modes, the output order, and (against a literal reference search)
// that the fast search makes exactly the same choices.
#include "generator/GridCreatorAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "GeneratorTestSupport.h"
#include "ReferenceSearch.h"
#include "generator/Letters.h"

namespace {

using namespace generator_test;
using WordLevelCreator::GridCreatorAction;
using WordLevelCreator::Letters;
using Dir = Grid::WordDirection;
using Board = GridCreatorAction::WorkingBoard;

// An action whose working board is fresh for `width` (words only matter for the quota).
struct Fixture {
    explicit Fixture(int width, std::vector<std::string> words = {}) {
        action.Config = MakeConfig(width, std::move(words), 1);
        action.PrepareWords();
        action.InitWorkingBoard(board());
    }
    Board& board() { return action.Board(); }
    void Place(std::u32string_view word, int row, int col, Dir d) {
        board().BeginUndo();
        action.PlaceWord(board(), word, board().cell(row, col), d);
    }
    // Candidates as (row, column, direction), with how often each appears in the list.
    std::map<std::tuple<int, int, int>, int> Starts(std::u32string_view word) {
        std::map<std::tuple<int, int, int>, int> out;
        for (auto s : action.GetAllPossibleWordStarts(board(), word)) {
            const auto& c = board().cells[static_cast<size_t>(s.CellIndex())];
            ++out[{c.x, c.y, static_cast<int>(s.Direction())}];
        }
        return out;
    }
    GridCreatorAction action;
};

std::vector<Dir> AllDirs() {
    std::vector<Dir> d;
    for (int i = 0; i < 8; ++i) d.push_back(static_cast<Dir>(i));
    return d;
}

// ---------------------------------------------------------------------------------------------

TEST(WorkingBoard, FreshCellsMayStartWordsUpToTheEdge) {
    Fixture f(5);
    struct Case {
        int row, col;
        std::array<bool, 8> canPlace;  // Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft
        std::array<int, 8> maxLen;
    };
    const Case cases[] = {
        {0, 0, {false, false, true, true, true, false, false, false}, {1, 1, 5, 5, 5, 1, 1, 1}},
        {2, 3, {true, true, true, true, true, true, true, true}, {3, 2, 2, 2, 3, 3, 4, 3}},
        {4, 4, {true, false, false, false, false, false, true, true}, {5, 1, 1, 1, 1, 1, 5, 5}},
        {4, 0, {true, true, true, false, false, false, false, false}, {5, 5, 5, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (Dir d : AllDirs()) {
            SCOPED_TRACE(testing::Message()
                         << "cell (" << c.row << ", " << c.col << ") " << Grid::DirectionName(d));
            EXPECT_EQ(f.board().CanPlaceWord(c.row, c.col, d), c.canPlace[static_cast<int>(d)]);
            EXPECT_EQ(f.board().MaxWordLength(c.row, c.col, d), c.maxLen[static_cast<int>(d)]);
            EXPECT_EQ(f.board().LetterReqCount(c.row, c.col, d), 0);
        }
    }
}

TEST(WorkingBoard, WordBlocksItsOwnLineUpToTheNextCell) {
    Fixture f(6);
    f.Place(U"CAT", 2, 1, Dir::Right);
    EXPECT_EQ(f.board().MaxWordLength(2, 0, Dir::Right), 1);
    EXPECT_EQ(f.board().MaxWordLength(2, 4, Dir::Left), 1);
    EXPECT_EQ(f.board().MaxWordLength(2, 5, Dir::Left), 2);
    // Other directions of those cells keep their room.
    EXPECT_EQ(f.board().MaxWordLength(2, 0, Dir::Down), 4);
    EXPECT_EQ(f.board().MaxWordLength(2, 5, Dir::Right), 1);
    for (int col = 1; col <= 3; ++col) {
        EXPECT_FALSE(f.board().CanPlaceWord(2, col, Dir::Right));
        EXPECT_FALSE(f.board().CanPlaceWord(2, col, Dir::Left));
        EXPECT_TRUE(f.board().CanPlaceWord(2, col, Dir::Down));
    }
    EXPECT_EQ(f.board().cell(2, 2).letter, U'A');
}

TEST(WorkingBoard, MaxLengthWalkStopsAtAShorterLimitAndUndoRestoresIt) {
    Fixture f(8);
    f.Place(U"AB", 0, 5, Dir::Right);  // limits (0,4)..(0,0) Right to 1..5, (0,7) Left to 1
    EXPECT_EQ(f.board().MaxWordLength(0, 0, Dir::Right), 5);
    EXPECT_EQ(f.board().MaxWordLength(0, 7, Dir::Left), 1);

    f.Place(U"CD", 0, 2, Dir::Right);
    EXPECT_EQ(f.board().MaxWordLength(0, 1, Dir::Right), 1);
    EXPECT_EQ(f.board().MaxWordLength(0, 0, Dir::Right), 2);
    EXPECT_EQ(f.board().MaxWordLength(0, 4, Dir::Left), 1);
    EXPECT_EQ(f.board().MaxWordLength(0, 5, Dir::Left), 2);
    EXPECT_EQ(f.board().MaxWordLength(0, 6, Dir::Left), 3);
    EXPECT_EQ(f.board().MaxWordLength(0, 7, Dir::Left), 1) << "already shorter: the walk stops there";

    f.board().Undo();
    EXPECT_EQ(f.board().MaxWordLength(0, 1, Dir::Right), 4);
    EXPECT_EQ(f.board().MaxWordLength(0, 0, Dir::Right), 5);
    EXPECT_EQ(f.board().MaxWordLength(0, 4, Dir::Left), 5);
    EXPECT_EQ(f.board().MaxWordLength(0, 6, Dir::Left), 7);
    EXPECT_EQ(f.board().cell(0, 2).letter, Grid::BlankChar);
}

TEST(WorkingBoard, LettersLeaveRequirementsAlongTheSixOtherLines) {
    Fixture f(5);
    f.Place(U"CAT", 2, 1, Dir::Right);
    using Req = GridCreatorAction::LetterReq;
    // From A at (2,2): cells above, a word starting there going Down meets A at index 1, 2.
    EXPECT_EQ(f.board().LetterReqs(1, 2, Dir::Down), (std::vector<Req>{{U'A', 1}}));
    EXPECT_EQ(f.board().LetterReqs(0, 2, Dir::Down), (std::vector<Req>{{U'A', 2}}));
    EXPECT_EQ(f.board().LetterReqs(4, 4, Dir::UpLeft), (std::vector<Req>{{U'A', 2}}));
    // (0,0) lies on the UpLeft ray of A and nothing else's ray towards DownRight... and (1,0)
    // lies on C's UpLeft ray and A's ray towards ... only one requirement per crossing word.
    EXPECT_EQ(f.board().LetterReqs(1, 0, Dir::DownRight), (std::vector<Req>{{U'C', 1}}));
    // Nothing along the word's own line.
    EXPECT_TRUE(f.board().LetterReqs(2, 0, Dir::Right).empty());
    EXPECT_TRUE(f.board().LetterReqs(2, 4, Dir::Left).empty());
}

TEST(WorkingBoard, UndoRecordsOnlyRealChangesAndRestoresEverything) {
    Fixture f(6);
    f.Place(U"HORSE", 0, 0, Dir::DownRight);
    auto snapshot = [&f] {
        std::vector<std::tuple<char32_t, bool, int, std::vector<GridCreatorAction::LetterReq>>> s;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                for (Dir d : AllDirs())
                    s.emplace_back(f.board().cell(r, c).letter, f.board().CanPlaceWord(r, c, d),
                                   f.board().MaxWordLength(r, c, d), f.board().LetterReqs(r, c, d));
        return s;
    };
    const auto before = snapshot();
    const size_t records = f.board().UndoRecordCount();
    f.Place(U"SEA", 3, 3, Dir::Up);  // crosses HORSE at S
    EXPECT_NE(snapshot(), before);
    f.board().Undo();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(f.board().UndoRecordCount(), records);

    f.board().BeginUndo();
    f.board().SetLetter(5, 0, U'Q');
    f.board().SetLetter(5, 0, U'Q');
    f.board().SetMaxWordLength(5, 0, Dir::Up, 6);    // unchanged
    f.board().SetCanPlaceWord(5, 0, Dir::Up, true);  // unchanged
    EXPECT_EQ(f.board().UndoRecordCount(), records + 1);
    f.board().AddLetterReq(5, 0, Dir::Up, {U'Q', 3});
    f.board().AddLetterReq(5, 0, Dir::Up, {U'Q', 3});
    EXPECT_EQ(f.board().UndoRecordCount(), records + 3) << "requirements always record";
}

TEST(CandidateStarts, CrossAtEqualLettersInSixDirectionsOnly) {
    Fixture f(7);
    f.Place(U"CAT", 3, 2, Dir::Right);
    f.action.limitWordDiagonal = 0;

    // Starting on the A: only with an A, and only off CAT's line.
    auto starts = f.Starts(U"AXE");
    std::set<int> atA;
    for (auto& [key, n] : starts)
        if (std::get<0>(key) == 3 && std::get<1>(key) == 3) atA.insert(std::get<2>(key));
    EXPECT_EQ(atA, (std::set<int>{0, 1, 3, 4, 5, 7}));
    for (auto& [key, n] : f.Starts(U"ZEBRA"))
        EXPECT_FALSE(std::get<0>(key) == 3 && std::get<1>(key) >= 2 && std::get<1>(key) <= 4)
            << "a word may start on a letter only with that letter";

    // Crossing from above at index 1 needs an A there.
    EXPECT_EQ(f.Starts(U"XAX").count({2, 3, static_cast<int>(Dir::Down)}), 1u);
    EXPECT_EQ(f.Starts(U"XBX").count({2, 3, static_cast<int>(Dir::Down)}), 0u);
    EXPECT_EQ(f.Starts(U"XTX").count({2, 4, static_cast<int>(Dir::Down)}), 1u);

    // Never along CAT's own line, not even over a matching letter.
    EXPECT_EQ(f.Starts(U"TO").count({3, 4, static_cast<int>(Dir::Right)}), 0u);
    EXPECT_EQ(f.Starts(U"ST").count({3, 5, static_cast<int>(Dir::Left)}), 0u);
    EXPECT_EQ(f.Starts(U"ST").count({3, 6, static_cast<int>(Dir::Left)}), 1u) << "up to the cell next to it";
    EXPECT_EQ(f.Starts(U"TAC").count({3, 4, static_cast<int>(Dir::Left)}), 0u);
}

TEST(CandidateStarts, DiagonalQuotaAndThePasses) {
    {
        Fixture f(8);
        f.action.limitWordDiagonal = 1;
        auto first = f.Starts(U"CAT");
        EXPECT_GT(first.size(), 16u);
        for (auto& [key, n] : first)
            EXPECT_EQ(std::get<2>(key) % 2, 1) << "diagonals only while the quota lasts";
        EXPECT_EQ(f.action.limitWordDiagonal, 0);
        auto second = f.Starts(U"CAT");
        std::set<int> dirs;
        for (auto& [key, n] : second) {
            dirs.insert(std::get<2>(key));
            EXPECT_EQ(n, 1) << "enough after two passes: no third pass";
        }
        EXPECT_EQ(dirs.size(), 8u);
        // The quota survives fresh attempts and undo: it is spent over the whole run.
        f.action.InitWorkingBoard(f.board());
        EXPECT_EQ(f.action.limitWordDiagonal, 0);
    }
    {
        // Too little diagonal room (4 of them on a 3x3 board, not more than 6): the quota is kept.
        Fixture f(3);
        f.action.limitWordDiagonal = 1;
        EXPECT_EQ(f.Starts(U"CAT").size(), 16u);
        EXPECT_EQ(f.action.limitWordDiagonal, 1);
    }
    {
        // Few candidates after two passes: the third pass lists everything again.
        Fixture f(3);
        f.Place(U"ABC", 1, 0, Dir::Right);
        f.action.limitWordDiagonal = 1;
        auto starts = f.action.GetAllPossibleWordStarts(f.board(), U"XYZ");
        EXPECT_EQ(starts.size(), 8u);
        auto unique = f.Starts(U"XYZ");
        EXPECT_EQ(unique.size(), 4u);
        for (auto& [key, n] : unique) {
            EXPECT_EQ(n, 2);
            EXPECT_NE(std::get<0>(key), 1);
            EXPECT_EQ(std::get<2>(key) % 4, 2) << "left or right along the free rows";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Whole runs

struct RunResult {
    std::string error;
    std::optional<Grid> board;
    int attempts = 0;
    int limitLeft = 0;
};

RunResult RunOnce(Config config) {
    GridCreatorAction action(std::move(config));
    action.Run();
    return {action.Error, action.CompletedBoard, action.Attempts(), action.limitWordDiagonal};
}

void ExpectWordsReadable(const Grid& grid, std::u32string_view alphabet = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    ASSERT_EQ(grid.gridCharacters.size(), static_cast<size_t>(grid.gridWidth));
    for (const auto& row : grid.gridCharacters) {
        ASSERT_EQ(row.size(), static_cast<size_t>(grid.gridWidth));
        for (const std::string& letter : row) {
            auto cps = Letters::Decode(letter);
            ASSERT_TRUE(cps && cps->size() == 1) << "one letter per cell: '" << letter << "'";
            EXPECT_NE(alphabet.find((*cps)[0]), std::u32string_view::npos) << letter;
        }
    }
    ASSERT_EQ(grid.wordsOnLevel.size(), grid.wordPositions.size());
    for (size_t i = 0; i < grid.wordPositions.size(); ++i) {
        const auto& p = grid.wordPositions[i];
        EXPECT_EQ(grid.wordsOnLevel[i], p.word);
        EXPECT_TRUE(p.vertical != 0 || p.horizontal != 0);
        EXPECT_EQ(ReadAt(grid, p, Letters::Length(p.word)), p.word)
            << p.word << " at (" << p.xBegin << ", " << p.yBegin << ") step (" << p.vertical << ", "
            << p.horizontal << ")";
    }
}

TEST(GridCreatorRun, EveryPlacedWordReadsAtItsPositionAndDirection) {
    const std::vector<std::pair<int, std::vector<std::string>>> sets = {
        {8, {"CAT", "DOG", "BIRD", "HORSE", "MOUSE", "RABBIT"}},
        {5, {"TREE", "LEAF", "ROOT", "SEED", "BARK", "STEM"}},
        {3, {"ABC", "DEF", "GHI", "ADG"}},
        {12, {"ADVENTURE", "BUTTERFLY", "CHOCOLATE", "BASKETBALL", "TELEVISION", "PHOTOGRAPHY"}},
    };
    for (const auto& [width, words] : sets) {
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            for (int64_t budget : {int64_t{2000}, int64_t{-1}}) {
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " seed " << seed << " budget " << budget);
                RunResult r = RunOnce(MakeConfig(width, words, seed, budget));
                ASSERT_TRUE(r.error.empty()) << r.error;
                ASSERT_TRUE(r.board);
                ExpectWordsReadable(*r.board);
                std::set<std::string> placed(r.board->wordsOnLevel.begin(), r.board->wordsOnLevel.end());
                EXPECT_EQ(placed.size(), r.board->wordsOnLevel.size()) << "each word once";
            }
        }
    }
}

TEST(GridCreatorRun, ExhaustiveSearchBacktracksWhereOneGreedyAttemptFails) {
    // Three rows and a column through them: a greedy attempt rarely manages, the search always does.
    int greedyFailures = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        RunResult exhaustive = RunOnce(MakeConfig(3, {"ABC", "DEF", "GHI", "ADG"}, seed, 0));
        ASSERT_TRUE(exhaustive.error.empty()) << exhaustive.error;
        ASSERT_TRUE(exhaustive.board);
        EXPECT_EQ(exhaustive.board->wordPositions.size(), 4u);
        ExpectWordsReadable(*exhaustive.board);
        RunResult greedy = RunOnce(MakeConfig(3, {"ABC", "DEF", "GHI", "ADG"}, seed, -1));
        if (greedy.board->wordPositions.size() < 4) ++greedyFailures;
    }
    EXPECT_GT(greedyFailures, 0);
}

TEST(GridCreatorRun, BudgetZeroFailsWhereTheTimedLoopSettlesForTheBest) {
    // The 6-letter word never fits a width of 5.
    RunResult timed = RunOnce(MakeConfig(5, {"ABCDEF", "CAT"}, 7, 2000));
    EXPECT_TRUE(timed.error.empty()) << timed.error;
    ASSERT_TRUE(timed.board);
    EXPECT_EQ(timed.board->wordsOnLevel, std::vector<std::string>{"CAT"});
    ExpectWordsReadable(*timed.board);
    // The clock advances 10 us per look: the loop ran until the 2000 ms were spent.
    EXPECT_GT(timed.attempts, 1000);

    RunResult exhaustive = RunOnce(MakeConfig(5, {"ABCDEF", "CAT"}, 7, 0));
    EXPECT_EQ(exhaustive.error, "Could not place all the words on the board");
    EXPECT_FALSE(exhaustive.board);
}

TEST(GridCreatorRun, WordsComeOutLongestFirstInReversePlacementOrder) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        GridCreatorAction action(MakeConfig(10, {"cat", "ELEPHANT", "horse", "Dogs"}, seed));
        action.Run();
        ASSERT_TRUE(action.CompletedBoard);
        EXPECT_EQ(action.CompletedBoard->wordsOnLevel,
                  (std::vector<std::string>{"ELEPHANT", "HORSE", "DOGS", "CAT"}));
        EXPECT_EQ(action.Config.words, (std::vector<std::string>{"cat", "Dogs", "horse", "ELEPHANT"}))
            << "the config is left sorted, shortest first";
    }
    // Words are sorted before they are trimmed: a padded word sorts by its padded length, and
    // words of equal length keep their given order.
    GridCreatorAction padded(MakeConfig(10, {"cat", "ELEPHANT", "  horse ", "Dogs"}, 1));
    padded.Run();
    ASSERT_TRUE(padded.CompletedBoard);
    EXPECT_EQ(padded.Config.words, (std::vector<std::string>{"cat", "Dogs", "ELEPHANT", "horse"}));
    EXPECT_EQ(padded.CompletedBoard->wordsOnLevel,
              (std::vector<std::string>{"HORSE", "ELEPHANT", "DOGS", "CAT"}));
}

TEST(GridCreatorRun, FirstWordsOfTheFirstAttemptGoOnDiagonals) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        RunResult r =
            RunOnce(MakeConfig(12, {"CAT", "DOG", "EEL", "OWL", "FROG", "BEAR", "DEER", "LION"}, seed, -1));
        ASSERT_TRUE(r.board);
        const auto& positions = r.board->wordPositions;
        ASSERT_EQ(positions.size(), 8u);
        // Placed first = listed last.
        for (size_t i = 4; i < 8; ++i)
            EXPECT_TRUE(positions[i].vertical != 0 && positions[i].horizontal != 0) << positions[i].word;
        EXPECT_EQ(r.limitLeft, 0);
    }
}

TEST(GridCreatorRun, SpacesLettersAndCaseOfTheWords) {
    Config c = MakeConfig(8, {"ice cream", "  Ärger\t", "e\u0301te\u0301", "straße"}, 3);
    c.randomCharacters = "abcdefghijklmnopqrstuvwxyzäéß";
    RunResult r = RunOnce(c);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_TRUE(r.board);
    std::set<std::string> words(r.board->wordsOnLevel.begin(), r.board->wordsOnLevel.end());
    // Upper case as the whole game has it: letter for letter, ß stays ß.
    EXPECT_EQ(words, (std::set<std::string>{"ICECREAM", "ÄRGER", "ÉTÉ", "STRAßE"}));
    ExpectWordsReadable(*r.board, U"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÉß");
}

TEST(GridCreatorRun, SameSeedSameBoard) {
    const std::vector<std::string> words = {"SUN", "MOON", "STAR", "COMET", "ORBIT", "PLANET"};
    std::set<std::string> boards;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        RunResult a = RunOnce(MakeConfig(10, words, seed));
        RunResult b = RunOnce(MakeConfig(10, words, seed));
        ASSERT_TRUE(a.board && b.board);
        EXPECT_EQ(a.board->ToJson(), b.board->ToJson());
        boards.insert(a.board->ToJson());
    }
    EXPECT_EQ(boards.size(), 10u) << "different seeds, different boards";
}

TEST(GridCreatorRun, ReusedActionGivesTheSameBoardsAsFreshOnes) {
    GridCreatorAction reused;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        const int width = seed % 2 ? 8 : 11;  // the working board changes size in between
        Config c = MakeConfig(width, {"CAT", "DOG", "BIRD", "HORSE", "MOUSE"}, seed);
        reused.Reload();
        reused.Config = c;
        reused.Run();
        RunResult fresh = RunOnce(c);
        ASSERT_TRUE(reused.CompletedBoard && fresh.board);
        EXPECT_EQ(reused.CompletedBoard->ToJson(), fresh.board->ToJson());
    }
}

TEST(GridCreatorRun, ConfigsThatCannotBeSearchedAreErrors) {
    struct Case {
        const char* what;
        Config config;
        std::string error;
    };
    Config noClock = MakeConfig(8, {"CAT"}, 1);
    noClock.clock = nullptr;
    Config noAlphabet = MakeConfig(8, {"CAT"}, 1);
    noAlphabet.randomCharacters = "";
    Config badAlphabet = MakeConfig(8, {"CAT"}, 1);
    badAlphabet.randomCharacters = "AB\xff";
    const Case cases[] = {
        {"width 0", MakeConfig(0, {"CAT"}, 1), "The board width must be between 1 and 32 (it is 0)"},
        {"width 33", MakeConfig(33, {"CAT"}, 1), "The board width must be between 1 and 32 (it is 33)"},
        {"no clock", noClock, "A time budget needs a clock to measure it (BoardConfig.clock)"},
        {"empty alphabet", noAlphabet, "The alphabet for blank cells is empty"},
        {"alphabet not UTF-8", badAlphabet, "The alphabet for blank cells is not valid UTF-8"},
        {"blank word", MakeConfig(8, {"CAT", "   "}, 1),
         "Word 1 (counted from 0, shortest first) has no letters"},
        {"word not UTF-8", MakeConfig(8, {"CATS", "DO\xc3"}, 1),
         "Word 0 (counted from 0, shortest first) is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = RunOnce(c.config);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.board);
    }
    // An empty word list is a board of filler letters.
    RunResult empty = RunOnce(MakeConfig(4, {}, 1));
    ASSERT_TRUE(empty.board);
    EXPECT_TRUE(empty.board->wordPositions.empty());
    ExpectWordsReadable(*empty.board);
}

// ---------------------------------------------------------------------------------------------
// Same choices as the literal search

// Puts the search back on the processor's extensions when a test is done with the portable loops.
struct ExtensionsRestored {
    ~ExtensionsRestored() { GridCreatorAction::processorExtensions = true; }
};

void ExpectSame(const GridCreatorAction& action, const reference::Result& expected, uint32_t nextDraw) {
    ASSERT_EQ(action.Error, expected.error);
    ASSERT_EQ(action.CompletedBoard.has_value(), expected.hasBoard);
    EXPECT_EQ(action.Attempts(), expected.attempts);
    EXPECT_EQ(action.limitWordDiagonal, expected.limitWordDiagonal);
    if (expected.hasBoard) {
        const Grid& got = *action.CompletedBoard;
        EXPECT_EQ(got.wordsOnLevel, expected.grid.wordsOnLevel);
        EXPECT_EQ(got.wordPositions, expected.grid.wordPositions);
        EXPECT_EQ(got.gridCharacters, expected.grid.gridCharacters);
    }
    GridCreatorAction::BoardConfig after = action.Config;
    EXPECT_EQ(after.random.NextUInt32(), nextDraw) << "same random numbers drawn";
}

// The fast search, with the processor's bit-count and vector instructions and with the portable
// loops, against the literal one.
void ExpectSameAsReference(const Config& config) {
    reference::Search ref(config);
    const reference::Result expected = ref.Run();
    const uint32_t nextDraw = ref.config().random.NextUInt32();
    ExtensionsRestored restore;
    for (bool extensions : {true, false}) {
        SCOPED_TRACE(extensions ? "processor extensions" : "portable loops");
        GridCreatorAction::processorExtensions = extensions;
        GridCreatorAction action(config);
        action.Run();
        ExpectSame(action, expected, nextDraw);
    }
}

// Words of `count` random letters out of the first `letters` of the alphabet, 2 to `longest` long.
std::vector<std::string> RandomWords(WordLevelCreator::RandomGenerator& pick, int count, int longest,
                                     int letters) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string w;
        const int len = pick.Next(2, longest + 1);
        for (int k = 0; k < len; ++k) w += static_cast<char>('A' + pick.Next(0, letters));
        words.push_back(w);
    }
    return words;
}

TEST(GridCreatorRun, MakesTheSameChoicesAsTheLiteralSearch) {
    const std::vector<std::pair<int, std::vector<std::string>>> fixed = {
        {8, {"CAT", "DOG", "BIRD", "HORSE", "MOUSE", "RABBIT"}},
        {8,
         {"SEED", "TREE", "ROSE", "LEAF", "STEM", "FERN", "PLANT", "ASTER", "DAISY", "GARDEN", "ORCHID",
          "LETTUCE"}},
        {12,
         {"ADVENTURE", "BUTTERFLY", "CHOCOLATE", "BASKETBALL", "TELEVISION", "PHOTOGRAPHY", "ENCYCLOPEDIA",
          "REFRIGERATOR"}},
        {5, {"ABCDEF", "CAT"}},
        {6, {"ICE CREAM", "ÄPFEL", "SOSSE"}},
    };
    for (const auto& [width, words] : fixed)
        for (uint64_t seed = 1; seed <= 8; ++seed)
            for (int64_t budget : {int64_t{-1}, int64_t{30}}) {
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " seed " << seed << " budget " << budget);
                Config c = MakeConfig(width, words, seed, budget);
                c.randomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄ";
                ExpectSameAsReference(c);
            }

    // Whole runs of the dense set (some 250 restarts each) until every word is placed.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "dense set to the end, seed " << seed);
        ExpectSameAsReference(MakeConfig(8, fixed[1].second, seed));
    }

    // Random word lists over a small alphabet, so that words cross and collide a lot.
    WordLevelCreator::RandomGenerator pick(2024);
    for (int round = 0; round < 300; ++round) {
        const int width = pick.Next(3, 11);
        const int count = pick.Next(1, width + 2);
        const std::vector<std::string> words = RandomWords(pick, count, width + 1, 5);  // some too long
        // Exhaustive search only where it stays small.
        const int64_t budget = width <= 4 && count <= 4 ? 0 : (round % 2 ? -1 : 5);
        SCOPED_TRACE(testing::Message() << "round " << round << " width " << width << " budget " << budget);
        ExpectSameAsReference(MakeConfig(width, words, static_cast<uint64_t>(round), budget));
    }
}

TEST(GridCreatorRun, MakesTheSameChoicesAsTheLiteralSearchOnWideBoards) {
    // Boards of more than 64 cells: words reach across the 64-cell words of the packed board's
    // bit sets (2, 3, 4, 8 and 16 of them).
    WordLevelCreator::RandomGenerator pick(77);
    for (int width : {9, 11, 12, 16, 17, 22, 23, 32}) {
        for (int round = 0; round < 3; ++round) {
            const std::vector<std::string> words = RandomWords(pick, width / 2 + round, width, 4);
            for (int64_t budget : {int64_t{-1}, int64_t{1}}) {
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " round " << round << " budget " << budget);
                Config c = MakeConfig(width, words, static_cast<uint64_t>(round + 1), budget);
                c.clock = SteppingClock(std::chrono::microseconds(20));  // 50 looks at the clock
                ExpectSameAsReference(c);
            }
        }
    }
}

TEST(GridCreatorRun, AStopMidRunMakesTheSameChoicesAsTheLiteralSearch) {
    // The stop is asked for while the clock is read: before an attempt or before a word (the
    // scan then sees it at once, so the word is skipped), and every later attempt gives up at once.
    const std::vector<std::vector<std::string>> sets = {
        {"SEED", "TREE", "ROSE", "LEAF", "STEM", "FERN", "PLANT", "ASTER", "DAISY", "GARDEN", "ORCHID",
         "LETTUCE"},
        {"CAT", "DOG", "BIRD", "HORSE", "MOUSE", "RABBIT"},
    };
    for (const auto& words : sets)
        for (int stopAt : {1, 2, 3, 4, 7, 13, 14, 15, 29, 60})
            for (uint64_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << words.size() << " words, stop at look " << stopAt << ", seed " << seed);
                const Config config = MakeConfig(8, words, seed, 2);  // 200 looks at the clock
                reference::Search ref(config);
                bool refStop = false;
                int refLooks = 0;
                ref.config().clock = [clock = config.clock, &refLooks, &refStop, stopAt] {
                    refStop = refStop || ++refLooks == stopAt;
                    return clock();
                };
                ref.stopping = [&refStop] { return refStop; };
                const reference::Result expected = ref.Run();
                const uint32_t nextDraw = ref.config().random.NextUInt32();

                GridCreatorAction action(config);
                int looks = 0;
                action.Config.clock = [clock = config.clock, &looks, &action, stopAt] {
                    if (++looks == stopAt) action.Stop();
                    return clock();
                };
                action.Run();
                ExpectSame(action, expected, nextDraw);
            }
}

}  // namespace
