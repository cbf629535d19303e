#pragma once
// The placement search. Words go onto the board one by one, shortest first, each at a random start
// cell and direction among all positions still legal, backtracking through an undo log.
//
// Legality is kept up to date in every cell as words are placed: per direction, whether a word may
// start there, how long it may be, and which letters it must carry at which positions because of the
// letters already on the board. Words may cross at equal letters but never overlap along their own
// line. Up to half of the words are forced onto diagonals while there is room for it. With a positive
// time budget each word keeps its first random position and the whole placement is restarted until
// every word fits or the time is up, keeping the best attempt; a budget of 0 searches exhaustively.
//
// The working board keeps the per-cell, per-direction state in flat byte arrays indexed by
// cell * 8 + direction (the letter requirements one such array per index), with an undo log: it
// serves the exhaustive search (budget 0) and the step-by-step operations below. Every other budget
// never takes a word back, and its attempts run on a PackedBoard instead (bit sets of the letters and
// of the words along each line axis, from which the same candidates follow), in the same order with
// the same random draws. Every buffer is kept between attempts and between runs of the same action,
// so the search allocates nothing once it is warm.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generator/Action.h"
#include "generator/Grid.h"
#include "generator/GridCreator.h"
#include "generator/PackedBoard.h"
#include "generator/Stopwatch.h"

namespace WordLevelCreator {

class GridCreatorAction : public Action {
  public:
    using WordDirection = Grid::WordDirection;
    using BoardConfig = GridCreator::BoardConfig;

    static constexpr int MaxGridWidth = 32;
    static constexpr const char* CouldNotPlaceAll = "Could not place all the words on the board";

    // One reversible change of the working board; obj is the value before the change (a letter, a
    // flag or a length; for a letter requirement, the requirement's index).
    struct Undo {
        enum class Type : uint8_t { Letter = 0, CanPlaceWord = 1, MaxWordLength = 2, LetterReq = 3 };
        uint8_t row = 0;
        uint8_t col = 0;
        WordDirection direction = WordDirection::Up;
        Type type = Type::Letter;
        uint32_t obj = 0;
    };

    // A word starting at a cell in some direction must carry `letter` at `index` (0 at that cell).
    struct LetterReq {
        char32_t letter = 0;
        int index = 0;
        bool operator==(const LetterReq&) const = default;
    };

    // One board cell. Its per-direction state (may a word start here, how long, which letters) is
    // held by the WorkingBoard at cell * 8 + direction.
    struct Cell {
        int x = 0;  // row
        int y = 0;  // column
        char32_t letter = Grid::BlankChar;
    };

    // A candidate start: cell index (row * width + column) and direction.
    struct Start {
        uint16_t pair = 0;  // cell * 8 + direction
        int CellIndex() const { return pair >> 3; }
        WordDirection Direction() const { return static_cast<WordDirection>(pair & 7); }
    };

    struct PlacedWord {
        int wordIndex = 0;  // into the run's words (their placed form: upper case, spaces removed)
        int row = 0;
        int col = 0;
        WordDirection direction = WordDirection::Up;
    };

    // The state of one attempt.
    class WorkingBoard {
      public:
        const BoardConfig* config = nullptr;
        int width = 0;
        std::vector<Cell> cells;              // row-major: cells[row * width + column]
        std::vector<PlacedWord> placedWords;  // last placed first
        std::vector<uint32_t> undoGroups;     // the undo stack: where each group starts in the records

        // The undo records of every open group, oldest first.
        size_t UndoRecordCount() const { return undoCount_; }
        GridCreatorAction::Undo UndoRecord(size_t i) const;

        bool OnBoard(int row, int col) const {
            return static_cast<unsigned>(row) < static_cast<unsigned>(width) &&
                   static_cast<unsigned>(col) < static_cast<unsigned>(width);
        }
        Cell& cell(int row, int col) { return cells[static_cast<size_t>(row * width + col)]; }
        const Cell& cell(int row, int col) const { return cells[static_cast<size_t>(row * width + col)]; }

        bool CanPlaceWord(int row, int col, WordDirection d) const {
            return canPlace_[Pair(row, col, d)] != 0;
        }
        int MaxWordLength(int row, int col, WordDirection d) const { return maxLen_[Pair(row, col, d)]; }
        // The requirements of a cell and direction, by increasing index (one per index: the letter of
        // the cell at that distance).
        std::vector<LetterReq> LetterReqs(int row, int col, WordDirection d) const;
        int LetterReqCount(int row, int col, WordDirection d) const {
            return static_cast<int>(LetterReqs(row, col, d).size());
        }

        // The setters record what they change in the top undo group (a letter, flag or length only
        // when it really changes; a letter requirement always).
        void SetLetter(int row, int col, char32_t letter) {
            Cell& c = cell(row, col);
            if (c.letter == letter) return;
            Record(row, col, WordDirection::Up, GridCreatorAction::Undo::Type::Letter, LetterCode(c.letter));
            PutLetter(static_cast<size_t>(row * width + col), letter);
        }
        void SetCanPlaceWord(int row, int col, WordDirection d, bool canPlace) {
            uint8_t& flag = canPlace_[Pair(row, col, d)];
            if ((flag != 0) == canPlace) return;
            Record(row, col, d, GridCreatorAction::Undo::Type::CanPlaceWord, flag);
            flag = canPlace ? 1 : 0;
        }
        void SetMaxWordLength(int row, int col, WordDirection d, int maxLen) {
            uint8_t& length = maxLen_[Pair(row, col, d)];
            if (length == maxLen) return;
            Record(row, col, d, GridCreatorAction::Undo::Type::MaxWordLength, length);
            length = static_cast<uint8_t>(maxLen);
        }
        // A word starting at (row, col) in direction d must carry req.letter at req.index. Indices
        // start at 1 (index 0 is the start cell, which the first-letter rule covers) and stay inside
        // the board. Throws std::logic_error when another letter is already required there (the
        // search never does that: the requirement is the letter of the cell at that distance).
        void AddLetterReq(int row, int col, WordDirection d, LetterReq req) {
            if (req.index < 1 || req.index >= width) ThrowBadRequirement();
            AddLetterReqAt(Pair(row, col, d), row, col, d, CodeOf(req.letter), req.index);
        }
        void BeginUndo() { undoGroups.push_back(static_cast<uint32_t>(undoCount_)); }
        // Pops the top group and reverts its changes in the order they were made.
        void Undo();

      private:
        friend class GridCreatorAction;
        size_t Pair(int row, int col, WordDirection d) const {
            return static_cast<size_t>(row * width + col) * 8 + static_cast<size_t>(d);
        }
        void AddLetterReqAt(size_t pair, int row, int col, WordDirection d, uint8_t code, int index) {
            uint8_t& slot = reqLetters_[static_cast<size_t>(index) * pairStride_ + pair];
            if (slot != 0 && slot != code)
                throw std::logic_error("Two different letters required at one place");
            Record(row, col, d, GridCreatorAction::Undo::Type::LetterReq,
                   static_cast<uint32_t>(index) | static_cast<uint32_t>(slot) << 5);
            slot = code;
        }
        // An undo record packed into 32 bits: row (5 bits), column (5), direction (3), type (2) and
        // from bit 15 the old value: a letter's code, a flag, a length, or a requirement's index
        // (5 bits) with the code its place held (8).
        static uint32_t PackUndo(int row, int col, int d, GridCreatorAction::Undo::Type type, uint32_t old) {
            return static_cast<uint32_t>(row) | static_cast<uint32_t>(col) << 5 |
                   static_cast<uint32_t>(d) << 10 | static_cast<uint32_t>(type) << 13 | old << 15;
        }
        void Record(int row, int col, WordDirection d, GridCreatorAction::Undo::Type type, uint32_t old) {
            if (undoGroups.empty()) return;  // changes outside any group cannot be undone
            if (undoCount_ == undo_.size()) GrowUndo();
            undo_[undoCount_++] = PackUndo(row, col, static_cast<int>(d), type, old);
        }
        uint8_t LetterCode(char32_t letter) { return letter == Grid::BlankChar ? 0 : CodeOf(letter); }
        void GrowUndo(size_t atLeast = 0);
        // A cell's letter, with its code copied to the cell's eight directions.
        void PutLetter(size_t cellIndex, char32_t letter) {
            cells[cellIndex].letter = letter;
            std::memset(pairLetter_.data() + cellIndex * 8, LetterCode(letter), 8);
        }
        // The small code (1 to 255) of a letter, given on first sight.
        uint8_t CodeOf(char32_t letter) {
            if (letter < 256 && smallCode_[letter]) return smallCode_[letter];
            return NewCode(letter);
        }
        uint8_t NewCode(char32_t letter);
        [[noreturn]] static void ThrowBadRequirement();
        [[noreturn]] static void ThrowConflictingRequirement();

        // Per cell and direction (index cell * 8 + direction), one byte each, so that the eight
        // directions of a cell are tested together.
        std::vector<uint8_t> canPlace_;
        std::vector<uint8_t> maxLen_;
        // The letter requirements: for every index, one byte per cell and direction (0: none, else
        // the letter's code), so that one index of many cells is checked in one vector compare.
        // Byte index * pairStride_ + cell * 8 + direction; pairStride_ covers whole scan blocks of
        // cells (a padding cell can start nothing).
        std::vector<uint8_t> reqLetters_;
        size_t pairStride_ = 0;
        // The code of each cell's letter (0: empty), once per direction.
        std::vector<uint8_t> pairLetter_;
        std::vector<char32_t> letterOfCode_{0};  // code -> letter; code 0 is "none"
        uint8_t smallCode_[256] = {};            // code of the letters below U+0100 (0: none yet)
        // Cells from each cell to the board edge, per direction (the cell itself excluded).
        std::vector<uint8_t> rayLength_;
        // Per word length, the scan blocks (pairs of cells) where a word that long fits on an
        // empty board; room only shrinks as words are placed, so no other block ever has a start.
        std::vector<std::vector<uint16_t>> blocksForLength_;
        // The fresh state for `width`, made once per width.
        std::vector<uint8_t> initialCanPlace_;
        std::vector<uint8_t> initialMaxLen_;
        int initialWidth = -1;
        // Undo records (packed, see PackUndo): a buffer that only grows, filled up to undoCount_.
        std::vector<uint32_t> undo_;
        size_t undoCount_ = 0;
    };

    Stopwatch timer;
    int limitWordDiagonal = 0;  // words that may still be forced onto a diagonal in this run
    BoardConfig Config;
    std::string Error;                   // empty on success
    std::optional<Grid> CompletedBoard;  // the result

    // Attempts use the processor's bit count and vector instructions where it has them; when
    // this is off they run the portable loops instead (same choices, a little slower).
    static inline std::atomic<bool> processorExtensions{true};

    GridCreatorAction() = default;
    explicit GridCreatorAction(BoardConfig config) : Config(std::move(config)) {}
    ~GridCreatorAction() override;

    // Sorts the words shortest first, sets the diagonal quota and trims the words.
    void Begin() override;
    // Runs the attempts, sets CompletedBoard or Error, then asks the worker to stop.
    void DoWork() override;

    // The steps of the search, public so that they can be driven one at a time.
    // Turns Config's words and alphabet into the letters the search places (upper case, composed,
    // spaces removed); false with Error set when the config cannot be searched.
    bool PrepareWords();
    int WordCount() const { return static_cast<int>(wordStart_.size()) - 1; }
    std::u32string_view Word(int k) const;   // placed form of word k
    std::string_view WordText(int k) const;  // the same as UTF-8

    void InitWorkingBoard(WorkingBoard& board);
    bool PlaceNextWord(WorkingBoard& board, int wordIndex);
    std::vector<Start> GetAllPossibleWordStarts(WorkingBoard& board, std::u32string_view word);
    // The same, into a list that keeps its storage; false when a stop cut the scan short.
    bool GetAllPossibleWordStarts(WorkingBoard& board, std::u32string_view word, std::vector<Start>& starts);
    void PlaceWord(WorkingBoard& board, std::u32string_view word, const Cell& startingCell,
                   WordDirection direction);
    static void SetLetterReqs(WorkingBoard& board, int startRow, int startCol, WordDirection direction,
                              char32_t letter);
    static void SetNewMaxLengths(WorkingBoard& board, const Cell& startingCell, WordDirection moveDirection,
                                 WordDirection setDirection);
    Grid CreateBoard(WorkingBoard& board);
    // The same, into a grid whose storage is reused.
    void CreateBoard(WorkingBoard& board, Grid& grid);
    void FillBlankSpaces(Grid& board, std::u32string_view randomCharacters);
    std::u32string_view Alphabet() const { return alphabet_; }

    WorkingBoard& Board() { return workingBoard_; }
    // Placement attempts made by the last run.
    int Attempts() const { return attempts_; }

  private:
    // The candidate starts of one word: per cell a mask of its candidate directions (bit d:
    // direction d), and the passes that make the list, one after another, each the masks limited
    // to the pass's directions (diagonals, straight lines, all).
    struct StartScan {
        std::vector<uint8_t> masks;  // per cell
        uint8_t passDirs[3] = {0, 0, 0};
        int counts[3] = {0, 0, 0};
        int passes = 0;
        int total = 0;
        Start At(int index, int cellCount) const;
        void AppendTo(std::vector<Start>& starts, int cellCount) const;
    };

    struct PassResult {
        int diagonal;  // candidates in diagonal directions
        int straight;  // in straight ones
        bool complete;
    };
    struct WordKey;
    static PassResult ScanPass(const GridCreatorAction& self, const WordKey& key, const WorkingBoard& board,
                               uint8_t* out);

    // DoWork's attempts, on the working board (WorkingRun) or the packed board (PackedRun): one
    // attempt when the budget is 0 or less, else restarts until every word is placed or the time
    // is up. A Kind offers Attempt() (PlaceNextWord(board, 0) on a fresh board), Placed() and
    // Create(grid).
    template <class Kind>
    void RunAttempts(Kind& run);
    struct WorkingRun;
    template <int N, bool Counting, bool Vector>
    struct PackedRun;

    // The attempts of every budget but 0, on the packed board.
    // Gives the run's letters their codes on the packed board; false when it cannot hold the run.
    bool PreparePacked();
    void RunPackedAttempts();
    // Counting: the processor counts the bits of a word in one instruction; Vector: it shifts
    // four 64-bit lanes by a count each. On x86 the loops are compiled a second time for
    // processors that have both (and three-operand shifts), chosen at run time.
    template <bool Counting, bool Vector>
    void RunPackedAnyWidth();
#if defined(__x86_64__) || defined(__i386__)
    [[gnu::target("popcnt,bmi,bmi2,avx2")]] void RunPackedExtended();
#endif
    // N: words per bit set.
    template <int N, bool Counting, bool Vector>
    void RunPacked();
    // One attempt: PlaceNextWord(board, 0) on the packed board, with the same checks and draws.
    template <int N, bool Counting, bool Vector>
    bool PackedAttempt();
    // A stop seen while placing word `depth`: each open word is taken back, deepest first, and
    // the first one that had no other start left ends its search there as a success.
    template <int N>
    bool UnwindPackedAttempt(int depth);
    void CreatePackedBoard(Grid& grid);
    // The grid of `count` placed words (record(i): the i-th, last placed first) over letters_.
    template <class Record>
    void WriteGrid(Grid& grid, int width, size_t count, Record record);
    // False when a stop cut the scan short (the passes then hold what was found so far).
    bool ScanStarts(WorkingBoard& board, std::u32string_view word, StartScan& scan);
    StartScan& ScanFor(int wordIndex);
    std::vector<Start>& StartsFor(int wordIndex);

    WorkingBoard workingBoard_;
    std::vector<char32_t> wordLetters_;
    std::vector<uint32_t> wordStart_{0};  // word k is wordLetters_[wordStart_[k], wordStart_[k + 1])
    std::string wordText_;
    std::vector<uint32_t> wordTextStart_{0};
    std::u32string alphabet_;
    std::vector<std::vector<Start>> startsByDepth_;
    std::vector<StartScan> scansByDepth_;
    StartScan publicScan_;
    std::u32string letters_;  // CreateBoard's letters, kept for their storage
    std::vector<uint16_t> blanks_;
    std::u32string scratch_;
    int attempts_ = 0;

    PackedBoard packed_;
    std::vector<uint8_t> wordCodes_;       // the packed board's code of every letter of wordLetters_
    std::vector<char32_t> packedLetters_;  // code -> letter; code 0 is "none"
    uint8_t packedSmallCode_[256] = {};    // code of the letters below U+0100 (0: none yet)
    // Where the packed attempt put word k (the words go on in order), and how many starts it had.
    struct PackedStart {
        uint16_t cell = 0;
        uint8_t direction = 0;
        int starts = 0;
    };
    std::vector<PackedStart> packedPlaced_;
    int packedCount_ = 0;  // words placed
};

}  // namespace WordLevelCreator
