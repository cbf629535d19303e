#include "generator/GridCreatorAction.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"
#include "generator/Letters.h"

namespace WordLevelCreator {

namespace {

using WordDirection = Grid::WordDirection;

constexpr int kRowInc[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kColInc[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// The six directions other than d and its opposite, in increasing order.
constexpr int kCrossing[8][6] = {{1, 2, 3, 5, 6, 7}, {0, 2, 3, 4, 6, 7}, {0, 1, 3, 4, 5, 7},
                                 {0, 1, 2, 4, 5, 6}, {1, 2, 3, 5, 6, 7}, {0, 2, 3, 4, 6, 7},
                                 {0, 1, 3, 4, 5, 7}, {0, 1, 2, 4, 5, 6}};

constexpr uint64_t kByteOnes = 0x0101010101010101ULL;
constexpr uint64_t kByteHighs = 0x8080808080808080ULL;
constexpr uint8_t kDiagonalBits = 0xAA;  // directions 1, 3, 5, 7
constexpr uint8_t kStraightBits = 0x55;  // directions 0, 2, 4, 6

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The high bits of the eight bytes of v gathered into one byte (byte i -> bit i).
inline uint8_t GatherHighBits(uint64_t v) {
    return static_cast<uint8_t>((((v & kByteHighs) >> 7) * 0x0102040810204080ULL) >> 56);
}

// The scan works on blocks of two cells: 16 cell-direction bytes, one vector register of any
// 64-bit processor.
constexpr int kScanCells = 2;
typedef uint8_t Block __attribute__((vector_size(16)));
typedef int8_t BlockMask __attribute__((vector_size(16)));  // 0 or -1 per byte

inline Block LoadBlock(const uint8_t* p) {
    Block v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline Block Splat(uint8_t x) {
    Block v;
    std::memset(&v, x, sizeof v);
    return v;
}
inline Block Bytes(BlockMask m) {
    return reinterpret_cast<Block>(m);
}

// Set bits of a byte.
struct ByteCounts {
    uint8_t n[256];
    constexpr ByteCounts() : n{} {
        for (int i = 0; i < 256; ++i)
            n[i] = static_cast<uint8_t>((i & 1) + ((i >> 1) & 1) + ((i >> 2) & 1) + ((i >> 3) & 1) +
                                        ((i >> 4) & 1) + ((i >> 5) & 1) + ((i >> 6) & 1) + ((i >> 7) & 1));
    }
};
constexpr ByteCounts kByteCounts;
inline int Count(uint8_t bits) {
    return kByteCounts.n[bits];
}

// Set bits of a 64-bit word.
inline int PopCount64(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * kByteOnes) >> 56);
}

// Cells from (row, col), excluded, to the board edge in direction d.
inline int RayLength(int row, int col, int d, int width) {
    int n = width;
    if (kRowInc[d] < 0) n = std::min(n, row);
    if (kRowInc[d] > 0) n = std::min(n, width - 1 - row);
    if (kColInc[d] < 0) n = std::min(n, col);
    if (kColInc[d] > 0) n = std::min(n, width - 1 - col);
    return n;
}

constexpr WordDirection Dir(int d) {
    return static_cast<WordDirection>(d);
}
constexpr int Index(WordDirection d) {
    return static_cast<int>(d);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Working board

// A word as the scan sees it: its length, its first letter and the code of its letter at each
// index (index 0 is the start cell's own letter, checked against the cell).
struct GridCreatorAction::WordKey {
    int length = 0;
    char32_t first = 0;
    uint8_t firstCode = 0;
    uint8_t code[GridCreatorAction::MaxGridWidth] = {};

    WordKey(std::u32string_view word, WorkingBoard& board) {
        length = static_cast<int>(word.size());
        first = word.empty() ? 0 : word[0];
        for (int i = 0; i < length; ++i) code[i] = board.CodeOf(word[static_cast<size_t>(i)]);
        firstCode = code[0];
    }
};

std::vector<GridCreatorAction::LetterReq> GridCreatorAction::WorkingBoard::LetterReqs(int row, int col,
                                                                                      WordDirection d) const {
    std::vector<LetterReq> out;
    const size_t pair = Pair(row, col, d);
    for (int i = 1; i < width; ++i) {
        const uint8_t code = reqLetters_[static_cast<size_t>(i) * pairStride_ + pair];
        if (code) out.push_back({letterOfCode_[code], i});
    }
    return out;
}

uint8_t GridCreatorAction::WorkingBoard::NewCode(char32_t letter) {
    for (size_t i = 1; i < letterOfCode_.size(); ++i)
        if (letterOfCode_[i] == letter) return static_cast<uint8_t>(i);
    if (letterOfCode_.size() > 255) throw std::logic_error("More than 255 different letters on one board");
    letterOfCode_.push_back(letter);
    const uint8_t code = static_cast<uint8_t>(letterOfCode_.size() - 1);
    if (letter < 256) smallCode_[letter] = code;
    return code;
}

GridCreatorAction::Undo GridCreatorAction::WorkingBoard::UndoRecord(size_t i) const {
    const uint32_t r = undo_[i];
    GridCreatorAction::Undo u;
    u.row = static_cast<uint8_t>(r & 31);
    u.col = static_cast<uint8_t>((r >> 5) & 31);
    u.direction = static_cast<WordDirection>((r >> 10) & 7);
    u.type = static_cast<GridCreatorAction::Undo::Type>((r >> 13) & 3);
    const uint32_t old = r >> 15;
    switch (u.type) {
        case GridCreatorAction::Undo::Type::Letter: u.obj = letterOfCode_[old & 0xFF]; break;
        case GridCreatorAction::Undo::Type::LetterReq: u.obj = old & 31; break;
        default: u.obj = old; break;
    }
    return u;
}

void GridCreatorAction::WorkingBoard::Undo() {
    if (undoGroups.empty()) return;
    const size_t begin = undoGroups.back();
    undoGroups.pop_back();
    for (size_t i = begin; i < undoCount_; ++i) {
        const uint32_t r = undo_[i];
        const int row = static_cast<int>(r & 31);
        const int col = static_cast<int>((r >> 5) & 31);
        const size_t pair = static_cast<size_t>(row * width + col) * 8 + ((r >> 10) & 7);
        const uint32_t old = r >> 15;
        switch (static_cast<GridCreatorAction::Undo::Type>((r >> 13) & 3)) {
            case GridCreatorAction::Undo::Type::Letter:
                PutLetter(static_cast<size_t>(row * width + col), letterOfCode_[old & 0xFF]);
                break;
            case GridCreatorAction::Undo::Type::CanPlaceWord:
                canPlace_[pair] = static_cast<uint8_t>(old);
                break;
            case GridCreatorAction::Undo::Type::MaxWordLength:
                maxLen_[pair] = static_cast<uint8_t>(old);
                break;
            case GridCreatorAction::Undo::Type::LetterReq:
                // Back to what the requirement's place held before (another word may need the
                // same letter there).
                reqLetters_[(old & 31) * pairStride_ + pair] = static_cast<uint8_t>(old >> 5);
                break;
        }
    }
    undoCount_ = begin;
}

void GridCreatorAction::WorkingBoard::GrowUndo(size_t atLeast) {
    size_t size = std::max<size_t>({undo_.size() * 2, atLeast, 256});
    undo_.resize(size);
}

void GridCreatorAction::WorkingBoard::ThrowBadRequirement() {
    throw std::invalid_argument("A letter requirement's index must be between 1 and the board width - 1");
}

void GridCreatorAction::WorkingBoard::ThrowConflictingRequirement() {
    throw std::logic_error("A word was placed over a different letter");
}

// ---------------------------------------------------------------------------------------------
// The run

GridCreatorAction::~GridCreatorAction() {
    StopAndJoin();
}

void GridCreatorAction::Begin() {
    timer = Stopwatch(Config.clock);
    // Shortest first. Words of equal length keep their given order, so a seed gives the same board
    // with every standard library. Word lists are short: an insertion sort needs no buffer.
    std::vector<std::string>& words = Config.words;
    if (words.size() > 256) {
        std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
            return Letters::Length(a) < Letters::Length(b);
        });
    } else {
        for (size_t i = 1; i < words.size(); ++i) {
            const size_t length = Letters::Length(words[i]);
            size_t j = i;
            while (j > 0 && Letters::Length(words[j - 1]) > length) --j;
            if (j == i) continue;
            std::string moving = std::move(words[i]);
            for (size_t k = i; k > j; --k) words[k] = std::move(words[k - 1]);
            words[j] = std::move(moving);
        }
    }
    limitWordDiagonal = static_cast<int>(words.size()) / 2;
    for (std::string& word : words) Letters::TrimInPlace(word);
}

bool GridCreatorAction::PrepareWords() {
    wordLetters_.clear();
    wordStart_.assign(1, 0);
    wordText_.clear();
    wordTextStart_.assign(1, 0);
    alphabet_.clear();

    if (Config.gridWidth < 1 || Config.gridWidth > MaxGridWidth) {
        Error = "The board width must be between 1 and " + std::to_string(MaxGridWidth) + " (it is " +
                std::to_string(Config.gridWidth) + ")";
        return false;
    }
    if (Config.algoTimeoutInMilliseconds > 0 && !Config.clock) {
        Error = "A time budget needs a clock to measure it (BoardConfig.clock)";
        return false;
    }

    // Decodes, composes where needed and upper-cases into scratch_; false when not UTF-8.
    auto toLetters = [this](const std::string& text) {
        scratch_.clear();
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        bool ascii = true;
        for (size_t i = 0; i < text.size(); ++i) ascii = ascii && p[i] < 0x80;
        if (ascii) {
            for (unsigned char b : text)
                scratch_.push_back(static_cast<char32_t>(b >= 'a' && b <= 'z' ? b - 32 : b));
            return true;
        }
        if (!Letters::DecodeInto(text, scratch_)) return false;
        // Combining marks only exist from U+0300 on: compose only text that may hold them.
        if (std::any_of(scratch_.begin(), scratch_.end(), [](char32_t c) { return c >= 0x300; }) &&
            !Letters::DecodeInto(Letters::Compose(text), scratch_))
            return false;
        for (char32_t& c : scratch_) c = Letters::ToUpper(c);
        return true;
    };

    if (!toLetters(Config.randomCharacters)) {
        Error = "The alphabet for blank cells is not valid UTF-8";
        return false;
    }
    alphabet_ = scratch_;
    if (alphabet_.empty()) {
        Error = "The alphabet for blank cells is empty";
        return false;
    }
    if (alphabet_.find(Grid::BlankChar) != std::u32string::npos) {
        Error = "The alphabet for blank cells holds the character U+0000";
        return false;
    }

    for (size_t k = 0; k < Config.words.size(); ++k) {
        const std::string& text = Config.words[k];
        if (!toLetters(text)) {
            Error = "Word " + std::to_string(k) + " (counted from 0, shortest first) is not valid UTF-8";
            return false;
        }
        const size_t before = wordLetters_.size();
        for (char32_t c : scratch_) {
            if (c == U' ') continue;  // a word given as two words is placed as one
            if (c == Grid::BlankChar) {
                Error = "Word \"" + text + "\" holds the character U+0000";
                return false;
            }
            wordLetters_.push_back(c);
            Letters::Append(wordText_, c);
        }
        if (wordLetters_.size() == before) {
            Error = "Word " + std::to_string(k) + " (counted from 0, shortest first) has no letters";
            return false;
        }
        wordStart_.push_back(static_cast<uint32_t>(wordLetters_.size()));
        wordTextStart_.push_back(static_cast<uint32_t>(wordText_.size()));
    }
    return true;
}

std::u32string_view GridCreatorAction::Word(int k) const {
    return std::u32string_view(wordLetters_.data() + wordStart_[static_cast<size_t>(k)],
                               wordStart_[static_cast<size_t>(k) + 1] - wordStart_[static_cast<size_t>(k)]);
}

std::string_view GridCreatorAction::WordText(int k) const {
    return std::string_view(wordText_).substr(
        wordTextStart_[static_cast<size_t>(k)],
        wordTextStart_[static_cast<size_t>(k) + 1] - wordTextStart_[static_cast<size_t>(k)]);
}

// One kind of attempt: on the working board (Attempt is PlaceNextWord(board, 0) on a fresh board).
struct GridCreatorAction::WorkingRun {
    GridCreatorAction& action;
    bool Attempt() {
        action.InitWorkingBoard(action.workingBoard_);
        return action.PlaceNextWord(action.workingBoard_, 0);
    }
    size_t Placed() const { return action.workingBoard_.placedWords.size(); }
    void Create(Grid& grid) { action.CreateBoard(action.workingBoard_, grid); }
};

template <class Kind>
[[gnu::always_inline]] inline void GridCreatorAction::RunAttempts(Kind& run) {
    if (Config.algoTimeoutInMilliseconds <= 0) {
        // One attempt (exhaustive with a budget of 0).
        ++attempts_;
        if (!run.Attempt()) {
            Error = CouldNotPlaceAll;
            CompletedBoard.reset();
            return;
        }
        if (!CompletedBoard) CompletedBoard.emplace();
        run.Create(*CompletedBoard);
        FillBlankSpaces(*CompletedBoard, alphabet_);
        return;
    }
    engine::Log::Info("Run New ");
    // The best attempt is written straight into CompletedBoard's storage.
    if (!CompletedBoard) CompletedBoard.emplace();
    bool haveBest = false;
    size_t bestCount = 0;
    while (timer.ElapsedMilliseconds() < Config.algoTimeoutInMilliseconds) {
        ++attempts_;
        run.Attempt();
        const size_t placed = run.Placed();
        if (haveBest && bestCount >= placed) continue;
        run.Create(*CompletedBoard);
        haveBest = true;
        bestCount = placed;
        if (bestCount == Config.words.size()) break;
    }
    if (!haveBest) {
        Error = "The time budget was spent before the first attempt";
        CompletedBoard.reset();
        return;
    }
    FillBlankSpaces(*CompletedBoard, alphabet_);
}

void GridCreatorAction::DoWork() {
    if (!timer.HasClock()) timer = Stopwatch(Config.clock);
    timer.Start();
    Error.clear();
    attempts_ = 0;
    try {
        if (!PrepareWords()) {
            CompletedBoard.reset();
        } else if (Config.algoTimeoutInMilliseconds != 0 && PreparePacked()) {
            RunPackedAttempts();
        } else {
            WorkingRun run{*this};
            RunAttempts(run);
        }
    } catch (const std::exception& e) {
        Error = std::string(e.what()) + "\n" + "  in WordLevelCreator::GridCreatorAction::DoWork (width " +
                std::to_string(Config.gridWidth) + ", " + std::to_string(Config.words.size()) + " words)";
        CompletedBoard.reset();
    }
    timer.Stop();
    Stop();
}

// ---------------------------------------------------------------------------------------------
// Search steps

void GridCreatorAction::InitWorkingBoard(WorkingBoard& board) {
    const int w = Config.gridWidth;
    board.config = &Config;
    if (board.initialWidth != w) {
        const size_t pairs = static_cast<size_t>(w * w) * 8;
        board.width = w;
        board.cells.assign(static_cast<size_t>(w * w), Cell{});
        board.initialCanPlace_.assign(pairs, 0);
        board.initialMaxLen_.assign(pairs, 0);
        for (int i = 0; i < w; ++i) {
            for (int j = 0; j < w; ++j) {
                Cell& c = board.cell(i, j);
                c.x = i;
                c.y = j;
                const size_t base = static_cast<size_t>(i * w + j) * 8;
                auto set = [&](WordDirection d, bool canPlace, int maxLen) {
                    board.initialCanPlace_[base + static_cast<size_t>(d)] = canPlace ? 1 : 0;
                    board.initialMaxLen_[base + static_cast<size_t>(d)] = static_cast<uint8_t>(maxLen);
                };
                set(WordDirection::Up, i > 0, i + 1);
                set(WordDirection::UpRight, i > 0 && j < w - 1, std::min(i + 1, w - j));
                set(WordDirection::Right, j < w - 1, w - j);
                set(WordDirection::DownRight, i < w - 1 && j < w - 1, std::min(w - i, w - j));
                set(WordDirection::Down, i < w - 1, w - i);
                set(WordDirection::DownLeft, i < w - 1 && j > 0, std::min(w - i, j + 1));
                set(WordDirection::Left, j > 0, j + 1);
                set(WordDirection::UpLeft, i > 0 && j > 0, std::min(i + 1, j + 1));
            }
        }
        const size_t paddedPairs =
            static_cast<size_t>((w * w + kScanCells - 1) / kScanCells * kScanCells) * 8;
        board.pairStride_ = paddedPairs;
        board.reqLetters_.assign(paddedPairs * static_cast<size_t>(w), 0);
        board.pairLetter_.assign(paddedPairs, 0);
        board.initialCanPlace_.resize(paddedPairs, 0);  // padding cells start nothing
        board.initialMaxLen_.resize(paddedPairs, 0);
        board.canPlace_.resize(paddedPairs);
        board.maxLen_.resize(paddedPairs);
        board.blocksForLength_.assign(static_cast<size_t>(w) + 1, {});
        for (int length = 1; length <= w; ++length)
            for (int block = 0; block * kScanCells < w * w; ++block) {
                bool fits = false;
                for (size_t p = static_cast<size_t>(block) * kScanCells * 8;
                     p < static_cast<size_t>(block + 1) * kScanCells * 8; ++p)
                    fits |= board.initialCanPlace_[p] && board.initialMaxLen_[p] >= length;
                if (fits)
                    board.blocksForLength_[static_cast<size_t>(length)].push_back(
                        static_cast<uint16_t>(block));
            }
        board.rayLength_.assign(pairs, 0);
        for (int cell = 0; cell < w * w; ++cell)
            for (int d = 0; d < 8; ++d)
                board.rayLength_[static_cast<size_t>(cell) * 8 + static_cast<size_t>(d)] =
                    static_cast<uint8_t>(RayLength(cell / w, cell % w, d, w));
        board.initialWidth = w;
    }
    for (Cell& c : board.cells) c.letter = Grid::BlankChar;
    std::memcpy(board.canPlace_.data(), board.initialCanPlace_.data(), board.canPlace_.size());
    std::memcpy(board.maxLen_.data(), board.initialMaxLen_.data(), board.maxLen_.size());
    std::memset(board.reqLetters_.data(), 0, board.reqLetters_.size());
    std::memset(board.pairLetter_.data(), 0, board.pairLetter_.size());
    // Codes only need to be the same within an attempt (the requirements are cleared above); they
    // are kept between attempts and handed out afresh when many different letters came by.
    if (board.letterOfCode_.size() > 192) {
        board.letterOfCode_.resize(1);
        std::memset(board.smallCode_, 0, sizeof board.smallCode_);
    }
    board.placedWords.clear();
    board.undoCount_ = 0;
    board.undoGroups.clear();
    // Enough for every change of a full attempt, so recording never grows the buffer.
    const size_t perLetter = 3 + 6 * static_cast<size_t>(w);
    const size_t needed =
        wordLetters_.size() * perLetter + static_cast<size_t>(WordCount()) * 2 * static_cast<size_t>(w);
    if (board.undo_.size() < needed) board.GrowUndo(needed);
    board.undoGroups.reserve(static_cast<size_t>(WordCount()) + 1);
    board.placedWords.reserve(static_cast<size_t>(WordCount()));
}

std::vector<GridCreatorAction::Start>& GridCreatorAction::StartsFor(int wordIndex) {
    return startsByDepth_[static_cast<size_t>(wordIndex)];
}

GridCreatorAction::StartScan& GridCreatorAction::ScanFor(int wordIndex) {
    return scansByDepth_[static_cast<size_t>(wordIndex)];
}

GridCreatorAction::Start GridCreatorAction::StartScan::At(int index, int cellCount) const {
    for (int s = 0; s < passes; ++s) {
        if (index >= counts[s]) {
            index -= counts[s];
            continue;
        }
        const uint8_t dirs = passDirs[s];
        int c = 0;
        // Eight cells at a time while the index lies beyond them.
        const uint64_t dirs8 = kByteOnes * dirs;
        for (; c + 8 <= cellCount; c += 8) {
            const int here = PopCount64(Load8(masks.data() + c) & dirs8);
            if (index < here) break;
            index -= here;
        }
        for (; c < cellCount; ++c) {
            const uint8_t bits = masks[static_cast<size_t>(c)] & dirs;
            const int here = Count(bits);
            if (index >= here) {
                index -= here;
                continue;
            }
            unsigned left = bits;
            for (int i = 0; i < index; ++i) left &= left - 1;
            return Start{static_cast<uint16_t>(c * 8 + std::countr_zero(left))};
        }
    }
    return Start{};
}

void GridCreatorAction::StartScan::AppendTo(std::vector<Start>& starts, int cellCount) const {
    for (int s = 0; s < passes; ++s)
        for (int c = 0; c < cellCount; ++c)
            for (unsigned bits = masks[static_cast<size_t>(c)] & passDirs[s]; bits; bits &= bits - 1)
                starts.push_back(Start{static_cast<uint16_t>(c * 8 + std::countr_zero(bits))});
}

bool GridCreatorAction::PlaceNextWord(WorkingBoard& board, int wordIndex) {
    if (Stopping()) return false;
    if (wordIndex >= WordCount()) return true;
    if (Config.algoTimeoutInMilliseconds > 0 &&
        timer.ElapsedMilliseconds() >= Config.algoTimeoutInMilliseconds)
        return true;  // out of time: the remaining words are left out of this attempt
    // One scan and one list per depth, sized before the search goes deeper (deeper levels must not
    // move the storage a shallower level still uses).
    if (scansByDepth_.size() < static_cast<size_t>(WordCount())) {
        scansByDepth_.resize(static_cast<size_t>(WordCount()));
        startsByDepth_.resize(static_cast<size_t>(WordCount()));
    }
    const std::u32string_view word = Word(wordIndex);
    StartScan& scan = ScanFor(wordIndex);
    ScanStarts(board, word, scan);
    const int cellCount = board.width * board.width;
    const int count = scan.total;
    // The starts are tried in a uniformly random order, each at most once: start t is swapped in
    // from a random place at or after t. The first one is read straight from the scan; the list is
    // only written out when a second start is needed (backtracking).
    std::vector<Start>* starts = nullptr;
    int firstDraw = 0;
    for (int t = 0; t < count; ++t) {
        if (Stopping()) return false;
        const int r = Config.random.Next(t, count);
        Start start;
        if (t == 0) {
            firstDraw = r;
            start = scan.At(r, cellCount);
        } else {
            if (!starts) {
                starts = &StartsFor(wordIndex);
                starts->clear();
                scan.AppendTo(*starts, cellCount);
                std::swap((*starts)[static_cast<size_t>(firstDraw)], (*starts)[0]);
            }
            std::swap((*starts)[static_cast<size_t>(r)], (*starts)[static_cast<size_t>(t)]);
            start = (*starts)[static_cast<size_t>(t)];
        }
        const Cell& cell = board.cells[static_cast<size_t>(start.CellIndex())];
        board.BeginUndo();
        PlaceWord(board, word, cell, start.Direction());
        if (Config.onWordPlaced) [[unlikely]]
            Config.onWordPlaced(wordIndex);
        if (PlaceNextWord(board, wordIndex + 1)) {
            board.placedWords.push_back({wordIndex, cell.x, cell.y, start.Direction()});
            return true;
        }
        board.Undo();
    }
    // Only a budget of exactly 0 backtracks; any other budget skips what does not fit.
    return Config.algoTimeoutInMilliseconds != 0;
}

std::vector<GridCreatorAction::Start> GridCreatorAction::GetAllPossibleWordStarts(WorkingBoard& board,
                                                                                  std::u32string_view word) {
    std::vector<Start> starts;
    GetAllPossibleWordStarts(board, word, starts);
    return starts;
}

bool GridCreatorAction::GetAllPossibleWordStarts(WorkingBoard& board, std::u32string_view word,
                                                 std::vector<Start>& starts) {
    const bool complete = ScanStarts(board, word, publicScan_);
    starts.clear();
    publicScan_.AppendTo(starts, board.width * board.width);
    return complete;
}

// One scan over the cells, rows top to bottom and columns left to right: per cell, the directions
// in which the word may start there. A candidate has an empty cell or the word's first letter, may
// start a word in that direction, has room for the word and no requirement the word breaks.
GridCreatorAction::PassResult GridCreatorAction::ScanPass(const GridCreatorAction& self, const WordKey& key,
                                                          const WorkingBoard& board, uint8_t* out) {
    const int cellCount = board.width * board.width;
    const uint8_t* canPlace = board.canPlace_.data();
    const uint8_t* maxLen = board.maxLen_.data();
    const uint8_t* pairLetter = board.pairLetter_.data();
    const uint8_t* reqLetters = board.reqLetters_.data();
    const size_t stride = board.pairStride_;
    const int length = key.length;

    const Block zero = Splat(0);
    const Block shortest = Splat(static_cast<uint8_t>(length - 1));  // maxLen > length - 1
    const Block firstCode = Splat(key.firstCode);
    Block want[GridCreatorAction::MaxGridWidth];
    for (int i = 1; i < length; ++i) want[i] = Splat(key.code[i]);

    int diagonal = 0;
    int straight = 0;
    auto scanBlock = [&](int c) __attribute__((always_inline)) {
        const size_t base = static_cast<size_t>(c) * 8;
        // May start a word this long here, on an empty cell or the word's first letter...
        const Block letter = LoadBlock(pairLetter + base);
        Block ok = Bytes(LoadBlock(canPlace + base) != zero) & Bytes(LoadBlock(maxLen + base) > shortest) &
                   Bytes((letter == zero) | (letter == firstCode));
        // ...and every letter already on the way is the word's letter at that index. (No early
        // way out: a branch on the vector costs more than the few compares it could save.)
        for (int i = 1; i < length; ++i) {
            const Block held = LoadBlock(reqLetters + static_cast<size_t>(i) * stride + base);
            ok &= Bytes((held == zero) | (held == want[i]));
        }
        uint64_t lanes[kScanCells];
        std::memcpy(lanes, &ok, sizeof lanes);
        for (int k = 0; k < kScanCells && c + k < cellCount; ++k) {
            const uint8_t bits = GatherHighBits(lanes[k]);
            out[c + k] = bits;
            diagonal += Count(bits & kDiagonalBits);
            straight += Count(bits & kStraightBits);
        }
    };
    // Long words only fit near the edges: then scan just the blocks where they can.
    const std::vector<uint16_t>& blocks = board.blocksForLength_[static_cast<size_t>(length)];
    const int allBlocks = (cellCount + kScanCells - 1) / kScanCells;
    if (static_cast<int>(blocks.size()) * 4 < allBlocks * 3) {
        std::memset(out, 0, static_cast<size_t>(cellCount));
        for (const uint16_t block : blocks) {
            if (self.StopRequestedHint() && self.Stopping()) return {diagonal, straight, false};
            scanBlock(block * kScanCells);
        }
    } else {
        for (int c = 0; c < cellCount; c += kScanCells) {
            if (self.StopRequestedHint() && self.Stopping()) {
                std::memset(out + c, 0, static_cast<size_t>(cellCount - c));
                return {diagonal, straight, false};
            }
            scanBlock(c);
        }
    }
    return {diagonal, straight, true};
}

bool GridCreatorAction::ScanStarts(WorkingBoard& board, std::u32string_view word, StartScan& scan) {
    scan.passes = 0;
    scan.total = 0;
    const int cellCount = board.width * board.width;
    if (scan.masks.size() < static_cast<size_t>(cellCount)) scan.masks.resize(static_cast<size_t>(cellCount));
    if (word.empty() || static_cast<int>(word.size()) > board.width) return true;  // fits nowhere
    const WordKey key(word, board);
    // The diagonal, straight and full passes look at the same board for the same word, so one scan
    // serves all three: each pass is the scan limited to its directions.
    const PassResult r = ScanPass(*this, key, board, scan.masks.data());
    const int diagonal = r.diagonal;
    const int straight = r.straight;
    // A stop cut the scan short: what was found so far, as the diagonal pass.
    if (!r.complete) {
        scan.passDirs[0] = kDiagonalBits;
        scan.counts[0] = diagonal;
        scan.passes = 1;
        scan.total = diagonal;
        return false;
    }
    const int enough = 2 * board.width;
    scan.passDirs[0] = kDiagonalBits;
    scan.counts[0] = diagonal;
    scan.passes = 1;
    scan.total = diagonal;
    if (scan.total > enough && limitWordDiagonal > 0) {
        --limitWordDiagonal;  // this word goes on a diagonal
        return true;
    }
    scan.passDirs[1] = kStraightBits;
    scan.counts[1] = straight;
    scan.passes = 2;
    scan.total += straight;
    if (scan.total > enough) return true;
    scan.passDirs[2] = kDiagonalBits | kStraightBits;  // everything again: earlier candidates appear twice
    scan.counts[2] = diagonal + straight;
    scan.passes = 3;
    scan.total += diagonal + straight;
    return true;
}

void GridCreatorAction::PlaceWord(WorkingBoard& board, std::u32string_view word, const Cell& startingCell,
                                  WordDirection direction) {
    const int w = board.width;
    const int d = Index(direction);
    const int o = (d + 4) & 7;
    const int rowInc = kRowInc[d];
    const int colInc = kColInc[d];
    const int startRow = startingCell.x;
    const int startCol = startingCell.y;
    const int length = static_cast<int>(word.size());

    // Room for every record this word can make, so the loops below write the log directly.
    const bool recording = !board.undoGroups.empty();
    const size_t most =
        static_cast<size_t>(length) * (3 + 6 * static_cast<size_t>(w)) + 2 * static_cast<size_t>(w);
    if (recording && board.undoCount_ + most > board.undo_.size()) board.GrowUndo(board.undoCount_ + most);
    auto pack = &WorkingBoard::PackUndo;
    Cell* cells = board.cells.data();
    uint8_t* canPlace = board.canPlace_.data();
    uint8_t* reqLetters = board.reqLetters_.data();
    const uint8_t* rayLength = board.rayLength_.data();
    uint32_t scratch;
    uint32_t* undo = recording ? board.undo_.data() + board.undoCount_ : &scratch;
    const size_t undoStep = recording ? 1 : 0;  // without a group, records go nowhere
    auto record = [&](uint32_t packed) {
        *undo = packed;
        undo += undoStep;
    };

    // The six requirement walks of every letter, worked out once for the word.
    struct Ray {
        int direction;
        uint32_t firstRecord;  // added to the letter's own record: one step along, back direction
        uint32_t recordStep;
        ptrdiff_t firstSlot;  // from the letter's cell * 8
        ptrdiff_t slotStep;
    };
    Ray rays[6];
    const ptrdiff_t indexStride = static_cast<ptrdiff_t>(board.pairStride_);
    for (int i = 0; i < 6; ++i) {
        const int e = kCrossing[d][i];
        const int back = (e + 4) & 7;
        const int ri = kRowInc[e];
        const int ci = kColInc[e];
        const ptrdiff_t move = static_cast<ptrdiff_t>(ri * w + ci) * 8;
        rays[i] = {e, static_cast<uint32_t>(ri + ci * 32) + (static_cast<uint32_t>(back) << 10),
                   static_cast<uint32_t>(ri + ci * 32) + (uint32_t{1} << 15), indexStride + move + back,
                   indexStride + move};
    }

    for (int n = 0; n < length; ++n) {
        const int row = startRow + n * rowInc;
        const int col = startCol + n * colInc;
        const size_t cellIndex = static_cast<size_t>(row * w + col);
        const char32_t letter = word[static_cast<size_t>(n)];
        // SetLetter. Candidates only ever start where the word crosses equal letters; a different
        // letter here would also break the requirements below (each names the letter of the cell
        // at its distance), so this is the one place that guards them.
        if (cells[cellIndex].letter != letter) {
            if (cells[cellIndex].letter != Grid::BlankChar) WorkingBoard::ThrowConflictingRequirement();
            record(pack(row, col, 0, Undo::Type::Letter, 0));
            board.PutLetter(cellIndex, letter);
        }
        // SetCanPlaceWord along the word's own line, both ways: no later word starts on this
        // word's cells along its line.
        for (int dir : {d, o}) {
            uint8_t& flag = canPlace[cellIndex * 8 + static_cast<size_t>(dir)];
            if (flag) {
                record(pack(row, col, dir, Undo::Type::CanPlaceWord, flag));
                flag = 0;
            }
        }
        // SetLetterReqs in the six other directions, in increasing order: the cell at distance k
        // in direction e gets (letter, k) for the way back.
        const uint8_t code = board.CodeOf(letter);
        const uint32_t cellRecord = pack(row, col, 0, Undo::Type::LetterReq, 1);
        for (const Ray& ray : rays) {
            const int steps = rayLength[cellIndex * 8 + static_cast<size_t>(ray.direction)];
            // Walking the ray moves the record's row and column and the requirement's index.
            uint32_t rec = cellRecord + ray.firstRecord;
            uint8_t* slot = reqLetters + static_cast<ptrdiff_t>(cellIndex * 8) + ray.firstSlot;
            for (int k = 1; k <= steps; ++k) {
                const uint8_t held = *slot;  // 0, or this same letter's code from a crossing word
                record(rec | static_cast<uint32_t>(held) << 20);
                *slot = code;
                rec += ray.recordStep;
                slot += ray.slotStep;
            }
        }
    }
    if (recording) board.undoCount_ = static_cast<size_t>(undo - board.undo_.data());

    const Cell& start = board.cell(startRow, startCol);
    const Cell& end = board.cell(startRow + (length - 1) * rowInc, startCol + (length - 1) * colInc);
    SetNewMaxLengths(board, start, Dir(o), direction);
    SetNewMaxLengths(board, end, direction, Dir(o));
}

void GridCreatorAction::SetLetterReqs(WorkingBoard& board, int startRow, int startCol,
                                      WordDirection direction, char32_t letter) {
    // Every cell at distance c in direction e gets, for the way back to this letter, (letter, c):
    // a word starting there in that direction passes over this letter at index c. (PlaceWord does
    // the same walks inline.)
    const int e = Index(direction);
    const WordDirection back = Dir((e + 4) & 7);
    const int rowInc = kRowInc[e];
    const int colInc = kColInc[e];
    const int steps = RayLength(startRow, startCol, e, board.width);
    if (steps <= 0) return;
    int row = startRow + rowInc;
    int col = startCol + colInc;
    size_t pair = static_cast<size_t>(row * board.width + col) * 8 + static_cast<size_t>(back);
    const ptrdiff_t stride = static_cast<ptrdiff_t>(rowInc * board.width + colInc) * 8;
    const uint8_t code = board.CodeOf(letter);
    for (int c = 1; c <= steps; ++c) {
        board.AddLetterReqAt(pair, row, col, back, code, c);
        row += rowInc;
        col += colInc;
        pair = static_cast<size_t>(static_cast<ptrdiff_t>(pair) + stride);
    }
}

void GridCreatorAction::SetNewMaxLengths(WorkingBoard& board, const Cell& startingCell,
                                         WordDirection moveDirection, WordDirection setDirection) {
    const int m = Index(moveDirection);
    const int rowInc = kRowInc[m];
    const int colInc = kColInc[m];
    int row = startingCell.x + rowInc;
    int col = startingCell.y + colInc;
    for (int len = 1; board.OnBoard(row, col); ++len, row += rowInc, col += colInc) {
        if (board.MaxWordLength(row, col, setDirection) < len) break;
        board.SetMaxWordLength(row, col, setDirection, len);
    }
}

Grid GridCreatorAction::CreateBoard(WorkingBoard& board) {
    Grid grid;
    CreateBoard(board, grid);
    return grid;
}

void GridCreatorAction::CreateBoard(WorkingBoard& board, Grid& grid) {
    const int cellCount = board.width * board.width;
    letters_.resize(static_cast<size_t>(cellCount));
    for (int c = 0; c < cellCount; ++c)
        letters_[static_cast<size_t>(c)] = board.cells[static_cast<size_t>(c)].letter;
    WriteGrid(grid, board.width, board.placedWords.size(),
              [&board](size_t i) -> const PlacedWord& { return board.placedWords[i]; });
}

template <class Record>
void GridCreatorAction::WriteGrid(Grid& grid, int width, size_t count, Record record) {
    grid.gameMode = Config.gameMode;
    grid.gridWidth = width;
    grid.wordsOnLevel.resize(count);
    grid.wordPositions.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const PlacedWord& p = record(i);
        const std::string_view text = WordText(p.wordIndex);
        grid.wordsOnLevel[i].assign(text);
        WordPosition& position = grid.wordPositions[i];
        position.word.assign(text);
        position.xBegin = p.row;
        position.yBegin = p.col;
        position.vertical = kRowInc[Index(p.direction)];
        position.horizontal = kColInc[Index(p.direction)];
    }
    const int w = width;
    const int cellCount = w * w;
    const int alphabetSize = static_cast<int>(alphabet_.size());
    // The letters (letters_), with a random letter of the alphabet in every empty cell, drawn row by
    // row.
    blanks_.resize(static_cast<size_t>(cellCount));
    int blankCount = 0;
    for (int c = 0; c < cellCount; ++c) {
        blanks_[static_cast<size_t>(blankCount)] = static_cast<uint16_t>(c);
        blankCount += letters_[static_cast<size_t>(c)] == Grid::BlankChar;
    }
    for (int k = 0; k < blankCount; ++k)
        letters_[blanks_[static_cast<size_t>(k)]] =
            alphabet_[static_cast<size_t>(Config.random.Next(0, alphabetSize))];
    grid.gridCharacters.resize(static_cast<size_t>(w));
    char buffer[8];
    for (int i = 0; i < w; ++i) {
        std::vector<std::string>& row = grid.gridCharacters[static_cast<size_t>(i)];
        row.resize(static_cast<size_t>(w));
        for (int j = 0; j < w; ++j) {
            const char32_t letter = letters_[static_cast<size_t>(i * w + j)];
            // The strings keep their storage between runs.
            std::string& out = row[static_cast<size_t>(j)];
            if (letter < 0x80 && out.size() == 1) {
                out[0] = static_cast<char>(letter);
            } else if (letter < 0x80) {
                out.assign(1, static_cast<char>(letter));
            } else {
                size_t n = 0;
                const std::string encoded = Letters::Encode(letter);  // fits the small-string buffer
                for (char ch : encoded) buffer[n++] = ch;
                out.assign(buffer, n);
            }
        }
    }
}

void GridCreatorAction::FillBlankSpaces(Grid& board, std::u32string_view randomCharacters) {
    if (randomCharacters.empty()) return;
    const int size = static_cast<int>(randomCharacters.size());
    for (auto& row : board.gridCharacters)
        for (std::string& letter : row)
            if (letter.empty() || (letter.size() == 1 && letter[0] == '\0'))
                letter = Letters::Encode(randomCharacters[static_cast<size_t>(Config.random.Next(0, size))]);
}

// ---------------------------------------------------------------------------------------------
// The attempts of every budget but 0, on the packed board. The attempt loop and the steps it runs
// are always inlined, and each is defined before what runs it, so that the copy compiled for the
// processor's extensions (RunPackedExtended) holds all of them.

bool GridCreatorAction::PreparePacked() {
    if (PackedBoard::WordsFor(Config.gridWidth) == 0) return false;
    std::memset(packedSmallCode_, 0, sizeof packedSmallCode_);
    packedLetters_.assign(1, Grid::BlankChar);
    wordCodes_.resize(wordLetters_.size());
    for (size_t i = 0; i < wordLetters_.size(); ++i) {
        const char32_t letter = wordLetters_[i];
        uint8_t code = letter < 256 ? packedSmallCode_[letter] : 0;
        if (!code) {
            for (size_t c = 1; c < packedLetters_.size() && !code; ++c)
                if (packedLetters_[c] == letter) code = static_cast<uint8_t>(c);
        }
        if (!code) {
            if (packedLetters_.size() > PackedBoard::MaxLetters) return false;  // the working board serves
            packedLetters_.push_back(letter);
            code = static_cast<uint8_t>(packedLetters_.size() - 1);
            if (letter < 256) packedSmallCode_[letter] = code;
        }
        wordCodes_[i] = code;
    }
    packed_.SetUp(Config.gridWidth, static_cast<int>(packedLetters_.size()) - 1);
    if (packedPlaced_.size() < static_cast<size_t>(WordCount()))
        packedPlaced_.resize(static_cast<size_t>(WordCount()));
    packedCount_ = 0;
    return true;
}

template <int N, bool Counting, bool Vector>
[[gnu::always_inline]] inline bool GridCreatorAction::PackedAttempt() {
    PackedBoard& board = packed_;
    board.Reset<N>();
    packedCount_ = 0;
    const int words = WordCount();
    const int width = Config.gridWidth;
    const int enough = 2 * width;
    const int64_t budget = Config.algoTimeoutInMilliseconds;
    uint64_t carry[PackedBoard::MaxWidth][N];
    uint64_t starts[8][N] = {};
    uint64_t diagonalBytes[N];
    uint64_t straightBytes[N] = {};
    const uint32_t* wordStart = wordStart_.data();
    const uint8_t* wordCodes = wordCodes_.data();
    PackedStart* placed = packedPlaced_.data();
    // PlaceNextWord(board, k) for k = 0, 1, ...: with any budget but 0 every word stays at the first
    // start drawn for it, and the first word without a start ends the attempt as a success.
    for (int k = 0;; ++k) {
        if (StopRequestedHint() && Stopping()) return UnwindPackedAttempt<N>(k);
        if (k >= words) return true;
        if (budget > 0 && timer.ElapsedMilliseconds() >= budget)
            return true;  // out of time: the remaining words are left out of this attempt
        // The scan looks at the stop first: it ends there with no start found, so the word is
        // skipped (only a budget of 0 fails for want of a start). A stop that comes during the
        // scan is seen before the draw.
        if (StopRequestedHint() && Stopping()) return true;
        const uint32_t first = wordStart[k];
        const int length = static_cast<int>(wordStart[k + 1] - first);
        if (length > width) return true;  // fits nowhere
        const uint8_t* codes = wordCodes + first;
        // The candidate passes: diagonals; then straight lines; then everything again.
        constexpr uint8_t kDiagonal = PackedBoard::DiagonalDirections;
        constexpr uint8_t kStraight = PackedBoard::StraightDirections;
        if constexpr (N == 1) {
            board.ScanAll<Vector>(codes, length, starts);  // as cheap as the diagonals alone
        } else {
            board.Carry<N>(codes, length, carry);
            board.Scan<N>(carry, length, true, starts);
        }
        const int diagonal = PackedBoard::Tally<N, kDiagonal, Counting>(starts, diagonalBytes);
        int straight = 0;
        int passes = 1;
        if (diagonal > enough && limitWordDiagonal > 0) {
            --limitWordDiagonal;  // this word goes on a diagonal
        } else {
            if constexpr (N > 1) board.Scan<N>(carry, length, false, starts);
            straight = PackedBoard::Tally<N, kStraight, Counting>(starts, straightBytes);
            passes = diagonal + straight > enough ? 2 : 3;
        }
        const int total = passes == 3 ? 2 * (diagonal + straight) : diagonal + straight;
        if (total == 0) return true;  // no start: only a budget of 0 fails for that
        if (StopRequestedHint() && Stopping()) return UnwindPackedAttempt<N>(k);
        int index = Config.random.Next(0, total);
        // The pass the index lies in: the third lists every start again, all eight directions of
        // a cell together.
        int direction = 0;
        int cell;
        if (index < diagonal) {
            cell = PackedBoard::Pick<N, kDiagonal, Counting>(starts, diagonalBytes, index, direction);
        } else if (index < diagonal + straight) {
            cell =
                PackedBoard::Pick<N, kStraight, Counting>(starts, straightBytes, index - diagonal, direction);
        } else {
            uint64_t allBytes[N];
            for (int j = 0; j < N; ++j) allBytes[j] = diagonalBytes[j] + straightBytes[j];
            cell = PackedBoard::Pick<N, kDiagonal | kStraight, Counting>(
                starts, allBytes, index - diagonal - straight, direction);
        }
        board.Place<N>(codes, length, cell, direction);
        placed[k] = {static_cast<uint16_t>(cell), static_cast<uint8_t>(direction), total};
        packedCount_ = k + 1;
        if (Config.onWordPlaced) [[unlikely]]
            Config.onWordPlaced(k);
    }
}

template <int N>
bool GridCreatorAction::UnwindPackedAttempt(int depth) {
    // Word j's search goes on with its next start after the words above it came back without
    // success, and looks at the stop first, unless it had no other start.
    int keep = depth - 1;
    while (keep >= 0 && packedPlaced_[static_cast<size_t>(keep)].starts != 1) --keep;
    packed_.Reset<N>();
    if (keep < 0) {
        packedCount_ = 0;
        return false;
    }
    // Words 0 to keep - 1 stay where they are.
    packedCount_ = keep;
    for (int k = 0; k < keep; ++k) {
        const PackedStart& p = packedPlaced_[static_cast<size_t>(k)];
        const uint32_t first = wordStart_[static_cast<size_t>(k)];
        const int length = static_cast<int>(wordStart_[static_cast<size_t>(k) + 1] - first);
        packed_.Place<N>(wordCodes_.data() + first, length, p.cell, p.direction);
    }
    return true;
}

// The other kind: on the packed board.
template <int N, bool Counting, bool Vector>
struct GridCreatorAction::PackedRun {
    GridCreatorAction& action;
    [[gnu::always_inline]] bool Attempt() { return action.PackedAttempt<N, Counting, Vector>(); }
    size_t Placed() const { return static_cast<size_t>(action.packedCount_); }
    void Create(Grid& grid) { action.CreatePackedBoard(grid); }
};

template <int N, bool Counting, bool Vector>
[[gnu::always_inline]] inline void GridCreatorAction::RunPacked() {
    PackedRun<N, Counting, Vector> run{*this};
    RunAttempts(run);
}

template <bool Counting, bool Vector>
[[gnu::always_inline]] inline void GridCreatorAction::RunPackedAnyWidth() {
    switch (packed_.Words()) {
        case 1: return RunPacked<1, Counting, Vector>();
        case 2: return RunPacked<2, Counting, Vector>();
        case 3: return RunPacked<3, Counting, Vector>();
        case 4: return RunPacked<4, Counting, Vector>();
        case 8: return RunPacked<8, Counting, Vector>();
        default: return RunPacked<16, Counting, Vector>();
    }
}

void GridCreatorAction::RunPackedAttempts() {
    const bool extensions = processorExtensions.load(std::memory_order_relaxed);
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
                                  __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("avx2");
    if (extensions && supported) return RunPackedExtended();
#elif defined(__aarch64__)
    if (extensions) return RunPackedAnyWidth<true, false>();  // the bit count is always there
#endif
    RunPackedAnyWidth<false, false>();
}

#if defined(__x86_64__) || defined(__i386__)
void GridCreatorAction::RunPackedExtended() {
    RunPackedAnyWidth<true, true>();
}
#endif

void GridCreatorAction::CreatePackedBoard(Grid& grid) {
    const int w = packed_.Width();
    const int cellCount = w * w;
    const int words = packed_.Words();
    letters_.assign(static_cast<size_t>(cellCount), Grid::BlankChar);
    for (size_t code = 1; code < packedLetters_.size(); ++code) {
        const uint64_t* set = packed_.LetterSet(static_cast<int>(code));
        for (int j = 0; j < words; ++j)
            for (uint64_t bits = set[j]; bits; bits &= bits - 1) {
                char32_t& letter = letters_[static_cast<size_t>(j * 64 + std::countr_zero(bits))];
                if (letter != Grid::BlankChar)
                    throw std::logic_error("A word was placed over a different letter");
                letter = packedLetters_[code];
            }
    }
    // The records, last placed first: the placed words are words 0 to count - 1.
    const int count = packedCount_;
    WriteGrid(grid, w, static_cast<size_t>(count), [this, count, w](size_t i) {
        const int k = count - 1 - static_cast<int>(i);
        const PackedStart& p = packedPlaced_[static_cast<size_t>(k)];
        return PlacedWord{k, p.cell / w, p.cell % w, Dir(p.direction)};
    });
}

}  // namespace WordLevelCreator
