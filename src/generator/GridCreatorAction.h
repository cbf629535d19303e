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
// The per-cell, per-direction state lives in flat arrays indexed by cell * 8 + direction, and every
// buffer is kept between attempts and between runs of the same action, so the search allocates
// nothing once it is warm.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/Action.h"
#include "generator/Grid.h"
#include "generator/GridCreator.h"
#include "generator/Stopwatch.h"

namespace WordLevelCreator {

class GridCreatorAction : public Action {
public:
    using WordDirection = Grid::WordDirection;
    using BoardConfig = GridCreator::BoardConfig;

    static constexpr int MaxGridWidth = 32;
    static constexpr const char* CouldNotPlaceAll = "Could not place all the words on the board";

    // One reversible change of the working board; obj is the value before the change (a letter, a
    // flag or a length; unused for a letter requirement).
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
        std::vector<Cell> cells;                   // row-major: cells[row * width + column]
        std::vector<PlacedWord> placedWords;       // last placed first
        std::vector<GridCreatorAction::Undo> undoRecords;
        std::vector<uint32_t> undoGroups;          // the undo stack: where each group starts in undoRecords

        bool OnBoard(int row, int col) const {
            return static_cast<unsigned>(row) < static_cast<unsigned>(width) &&
                   static_cast<unsigned>(col) < static_cast<unsigned>(width);
        }
        Cell& cell(int row, int col) { return cells[static_cast<size_t>(row * width + col)]; }
        const Cell& cell(int row, int col) const { return cells[static_cast<size_t>(row * width + col)]; }

        bool CanPlaceWord(int row, int col, WordDirection d) const { return canPlace_[Pair(row, col, d)] != 0; }
        int MaxWordLength(int row, int col, WordDirection d) const { return maxLen_[Pair(row, col, d)]; }
        int LetterReqCount(int row, int col, WordDirection d) const { return reqCount_[Pair(row, col, d)]; }
        LetterReq GetLetterReq(int row, int col, WordDirection d, int i) const;
        std::vector<LetterReq> LetterReqs(int row, int col, WordDirection d) const;

        // The setters record what they change in the top undo group (a letter, flag or length only
        // when it really changes; a letter requirement always).
        void SetLetter(int row, int col, char32_t letter) {
            Cell& c = cell(row, col);
            if (c.letter == letter) return;
            Record(row, col, WordDirection::Up, GridCreatorAction::Undo::Type::Letter, c.letter);
            c.letter = letter;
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
        void AddLetterReq(int row, int col, WordDirection d, LetterReq req) {
            AddLetterReqAt(Pair(row, col, d), row, col, d, Pack(req.letter, req.index));
        }
        void BeginUndo() { undoGroups.push_back(static_cast<uint32_t>(undoRecords.size())); }
        // Pops the top group and reverts its changes in the order they were made.
        void Undo();

    private:
        friend class GridCreatorAction;
        static uint32_t Pack(char32_t letter, int index) {
            return (static_cast<uint32_t>(letter) << 8) | static_cast<uint32_t>(index);
        }
        size_t Pair(int row, int col, WordDirection d) const {
            return static_cast<size_t>(row * width + col) * 8 + static_cast<size_t>(d);
        }
        void AddLetterReqAt(size_t pair, int row, int col, WordDirection d, uint32_t packed) {
            uint8_t& count = reqCount_[pair];
            if (count >= reqCapacity) ThrowRequirementsFull();
            reqs_[pair * static_cast<size_t>(reqCapacity) + count] = packed;
            ++count;
            Record(row, col, d, GridCreatorAction::Undo::Type::LetterReq, 0);
        }
        void Record(int row, int col, WordDirection d, GridCreatorAction::Undo::Type type, uint32_t old) {
            if (undoGroups.empty()) return;  // changes outside any group cannot be undone
            undoRecords.push_back({static_cast<uint8_t>(row), static_cast<uint8_t>(col), d, type, old});
        }
        [[noreturn]] static void ThrowRequirementsFull();

        // Per cell and direction (index cell * 8 + direction), one byte each, so that the eight
        // directions of a cell are tested together.
        std::vector<uint8_t> canPlace_;
        std::vector<uint8_t> maxLen_;
        std::vector<uint8_t> reqCount_;
        std::vector<uint32_t> reqs_;  // (cell * 8 + direction) * reqCapacity + i: letter << 8 | index
        int reqCapacity = 1;
        // The fresh state for `width`, made once per width.
        std::vector<uint8_t> initialCanPlace_;
        std::vector<uint8_t> initialMaxLen_;
        int initialWidth = -1;
    };

    Stopwatch timer;
    int limitWordDiagonal = 0;  // words that may still be forced onto a diagonal in this run
    BoardConfig Config;
    std::string Error;                 // empty on success
    std::optional<Grid> CompletedBoard;  // the result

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
    std::u32string_view Word(int k) const;      // placed form of word k
    std::string_view WordText(int k) const;     // the same as UTF-8

    void InitWorkingBoard(WorkingBoard& board);
    bool PlaceNextWord(WorkingBoard& board, int wordIndex);
    std::vector<Start> GetAllPossibleWordStarts(WorkingBoard& board, std::u32string_view word);
    // The same, into a list that keeps its storage; false when a stop cut the scan short.
    bool GetAllPossibleWordStarts(WorkingBoard& board, std::u32string_view word, std::vector<Start>& starts);
    void PlaceWord(WorkingBoard& board, std::u32string_view word, const Cell& startingCell, WordDirection direction);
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
    // The candidate starts of one word as up to three passes of per-cell direction masks (bit d of
    // a cell's byte: direction d is a candidate); the list is these passes one after another.
    struct StartScan {
        std::vector<uint8_t> masks;  // pass * cellCount + cell
        int passDirs[3] = {0, 0, 0};
        int counts[3] = {0, 0, 0};
        int passes = 0;
        int total = 0;
        Start At(int index, int cellCount) const;
        void AppendTo(std::vector<Start>& starts, int cellCount) const;
    };

    void RunSingleAttempt();
    void RunTimedAttempts();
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
    std::u32string scratch_;
    int attempts_ = 0;
};

}  // namespace WordLevelCreator
