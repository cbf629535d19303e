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
constexpr const int* kRowIncTable = kRowInc;
constexpr const int* kColIncTable = kColInc;

constexpr uint64_t kByteOnes = 0x0101010101010101ULL;
constexpr uint64_t kByteHighs = 0x8080808080808080ULL;
constexpr uint64_t kDiagonalDirs = 0x8000800080008000ULL;  // bytes 1, 3, 5, 7
constexpr uint64_t kStraightDirs = 0x0080008000800080ULL;  // bytes 0, 2, 4, 6
constexpr uint64_t kAllDirs = kByteHighs;

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The high bits of the eight bytes of v gathered into one byte (byte i -> bit i).
inline uint8_t GatherHighBits(uint64_t v) {
    return static_cast<uint8_t>(((v >> 7) * 0x0102040810204080ULL) >> 56);
}

// Cells from (row, col), excluded, to the board edge in direction d.
inline int RayLength(int row, int col, int d, int width) {
    int n = width;
    if (kRowIncTable[d] < 0) n = std::min(n, row);
    if (kRowIncTable[d] > 0) n = std::min(n, width - 1 - row);
    if (kColIncTable[d] < 0) n = std::min(n, col);
    if (kColIncTable[d] > 0) n = std::min(n, width - 1 - col);
    return n;
}

constexpr WordDirection Dir(int d) { return static_cast<WordDirection>(d); }
constexpr int Index(WordDirection d) { return static_cast<int>(d); }

// The letters a word needs at each index, packed as the board packs its requirements, so checking
// a requirement is one table look-up: a requirement (letter, index) holds when index is beyond the
// word or the word has that letter there.
struct WordKey {
    static constexpr uint32_t kBeyond = 0xFFFFFFFFu;
    int length = 0;
    char32_t first = 0;
    uint32_t atIndex[GridCreatorAction::MaxGridWidth];

    explicit WordKey(std::u32string_view word) {
        length = static_cast<int>(word.size());
        first = word.empty() ? 0 : word[0];
        for (int i = 0; i < GridCreatorAction::MaxGridWidth; ++i)
            atIndex[i] = i < length ? (static_cast<uint32_t>(word[static_cast<size_t>(i)]) << 8) | static_cast<uint32_t>(i)
                                    : kBeyond;
    }
    bool Accepts(uint32_t req) const {
        const uint32_t want = atIndex[req & (GridCreatorAction::MaxGridWidth - 1)];
        return want == req || want == kBeyond;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Working board

GridCreatorAction::LetterReq GridCreatorAction::WorkingBoard::GetLetterReq(int row, int col, WordDirection d,
                                                                         int i) const {
    const uint32_t packed = reqs_[Pair(row, col, d) * static_cast<size_t>(reqCapacity) + static_cast<size_t>(i)];
    return {static_cast<char32_t>(packed >> 8), static_cast<int>(packed & 0xFF)};
}

std::vector<GridCreatorAction::LetterReq> GridCreatorAction::WorkingBoard::LetterReqs(int row, int col,
                                                                                    WordDirection d) const {
    std::vector<LetterReq> out;
    for (int i = 0; i < LetterReqCount(row, col, d); ++i) out.push_back(GetLetterReq(row, col, d, i));
    return out;
}

void GridCreatorAction::WorkingBoard::Undo() {
    if (undoGroups.empty()) return;
    const size_t begin = undoGroups.back();
    undoGroups.pop_back();
    for (size_t i = begin; i < undoRecords.size(); ++i) {
        const GridCreatorAction::Undo& u = undoRecords[i];
        switch (u.type) {
            case GridCreatorAction::Undo::Type::Letter:
                cell(u.row, u.col).letter = static_cast<char32_t>(u.obj);
                break;
            case GridCreatorAction::Undo::Type::CanPlaceWord:
                canPlace_[Pair(u.row, u.col, u.direction)] = static_cast<uint8_t>(u.obj);
                break;
            case GridCreatorAction::Undo::Type::MaxWordLength:
                maxLen_[Pair(u.row, u.col, u.direction)] = static_cast<uint8_t>(u.obj);
                break;
            case GridCreatorAction::Undo::Type::LetterReq:
                --reqCount_[Pair(u.row, u.col, u.direction)];  // the last requirement of that list
                break;
        }
    }
    undoRecords.resize(begin);
}

void GridCreatorAction::WorkingBoard::ThrowRequirementsFull() {
    throw std::logic_error("A cell holds more letter requirements than its line has letters");
}

// ---------------------------------------------------------------------------------------------
// The run

GridCreatorAction::~GridCreatorAction() { StopAndJoin(); }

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
            for (unsigned char b : text) scratch_.push_back(static_cast<char32_t>(b >= 'a' && b <= 'z' ? b - 32 : b));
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
            Error = "Word " + std::to_string(k) + " is not valid UTF-8";
            return false;
        }
        const size_t before = wordLetters_.size();
        for (char32_t c : scratch_) {
            if (c == U' ') continue;  // a word given as two words is placed as one
            if (c == Grid::BlankChar) {
                Error = "Word " + std::to_string(k) + " (\"" + text + "\") holds the character U+0000";
                return false;
            }
            wordLetters_.push_back(c);
            Letters::Append(wordText_, c);
        }
        if (wordLetters_.size() == before) {
            Error = "Word " + std::to_string(k) + " has no letters";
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
    return std::string_view(wordText_).substr(wordTextStart_[static_cast<size_t>(k)],
                                              wordTextStart_[static_cast<size_t>(k) + 1] -
                                                  wordTextStart_[static_cast<size_t>(k)]);
}

void GridCreatorAction::DoWork() {
    if (!timer.HasClock()) timer = Stopwatch(Config.clock);
    timer.Start();
    Error.clear();
    attempts_ = 0;
    try {
        if (!PrepareWords()) {
            CompletedBoard.reset();
        } else if (Config.algoTimeoutInMilliseconds <= 0) {
            RunSingleAttempt();
        } else {
            RunTimedAttempts();
        }
    } catch (const std::exception& e) {
        Error = std::string(e.what()) + "\n" + "  in WordLevelCreator::GridCreatorAction::DoWork (width " +
                std::to_string(Config.gridWidth) + ", " + std::to_string(Config.words.size()) + " words)";
        CompletedBoard.reset();
    }
    timer.Stop();
    Stop();
}

void GridCreatorAction::RunSingleAttempt() {
    WorkingBoard& board = workingBoard_;
    InitWorkingBoard(board);
    ++attempts_;
    if (!PlaceNextWord(board, 0)) {
        Error = CouldNotPlaceAll;
        CompletedBoard.reset();
        return;
    }
    if (!CompletedBoard) CompletedBoard.emplace();
    CreateBoard(board, *CompletedBoard);
    FillBlankSpaces(*CompletedBoard, alphabet_);
}

void GridCreatorAction::RunTimedAttempts() {
    engine::Log::Info("Run New ");
    WorkingBoard& board = workingBoard_;
    // The best attempt is written straight into CompletedBoard's storage.
    if (!CompletedBoard) CompletedBoard.emplace();
    bool haveBest = false;
    size_t bestCount = 0;
    while (timer.ElapsedMilliseconds() < Config.algoTimeoutInMilliseconds) {
        InitWorkingBoard(board);
        ++attempts_;
        PlaceNextWord(board, 0);
        const size_t placed = board.placedWords.size();
        if (haveBest && bestCount >= placed) continue;
        CreateBoard(board, *CompletedBoard);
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
        // A cell and direction gets at most one requirement per word crossing its line, and each
        // letter cell lies on at most three words that do not run along that line.
        board.reqCapacity = std::max(1, 3 * (w - 1));
        board.reqs_.assign(pairs * static_cast<size_t>(board.reqCapacity), 0);
        board.canPlace_.resize(pairs);
        board.maxLen_.resize(pairs);
        board.reqCount_.resize(pairs);
        board.initialWidth = w;
    }
    for (Cell& c : board.cells) c.letter = Grid::BlankChar;
    std::memcpy(board.canPlace_.data(), board.initialCanPlace_.data(), board.canPlace_.size());
    std::memcpy(board.maxLen_.data(), board.initialMaxLen_.data(), board.maxLen_.size());
    std::memset(board.reqCount_.data(), 0, board.reqCount_.size());
    board.placedWords.clear();
    board.undoRecords.clear();
    board.undoGroups.clear();
    // Enough for every change of a full attempt, so recording never reallocates.
    const size_t perLetter = 3 + 6 * static_cast<size_t>(w);
    board.undoRecords.reserve(wordLetters_.size() * perLetter + static_cast<size_t>(WordCount()) * 2 * static_cast<size_t>(w));
    board.undoGroups.reserve(static_cast<size_t>(WordCount()) + 1);
    board.placedWords.reserve(static_cast<size_t>(WordCount()));
}

std::vector<GridCreatorAction::Start>& GridCreatorAction::StartsFor(int wordIndex) {
    if (startsByDepth_.size() <= static_cast<size_t>(wordIndex)) startsByDepth_.resize(static_cast<size_t>(wordIndex) + 1);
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
        const uint8_t* m = masks.data() + static_cast<size_t>(s) * static_cast<size_t>(cellCount);
        for (int c = 0; c < cellCount; ++c) {
            const int here = std::popcount(m[c]);
            if (index >= here) {
                index -= here;
                continue;
            }
            unsigned bits = m[c];
            for (int i = 0; i < index; ++i) bits &= bits - 1;
            return Start{static_cast<uint16_t>(c * 8 + std::countr_zero(bits))};
        }
    }
    return Start{};
}

void GridCreatorAction::StartScan::AppendTo(std::vector<Start>& starts, int cellCount) const {
    for (int s = 0; s < passes; ++s) {
        const uint8_t* m = masks.data() + static_cast<size_t>(s) * static_cast<size_t>(cellCount);
        for (int c = 0; c < cellCount; ++c)
            for (unsigned bits = m[c]; bits; bits &= bits - 1)
                starts.push_back(Start{static_cast<uint16_t>(c * 8 + std::countr_zero(bits))});
    }
}

bool GridCreatorAction::PlaceNextWord(WorkingBoard& board, int wordIndex) {
    if (Stopping()) return false;
    if (wordIndex >= WordCount()) return true;
    if (Config.algoTimeoutInMilliseconds > 0 && timer.ElapsedMilliseconds() >= Config.algoTimeoutInMilliseconds)
        return true;  // out of time: the remaining words are left out of this attempt
    if (scansByDepth_.size() < static_cast<size_t>(WordCount())) scansByDepth_.resize(static_cast<size_t>(WordCount()));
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
    StartScan scan;
    const bool complete = ScanStarts(board, word, scan);
    starts.clear();
    scan.AppendTo(starts, board.width * board.width);
    return complete;
}

bool GridCreatorAction::ScanStarts(WorkingBoard& board, std::u32string_view word, StartScan& scan) {
    scan.passes = 0;
    scan.total = 0;
    const int cellCount = board.width * board.width;
    if (scan.masks.size() < static_cast<size_t>(cellCount) * 3) scan.masks.resize(static_cast<size_t>(cellCount) * 3);
    if (word.empty() || static_cast<int>(word.size()) > board.width) return true;  // fits nowhere
    const WordKey key(word);
    const size_t capacity = static_cast<size_t>(board.reqCapacity);
    const Cell* cells = board.cells.data();
    const uint8_t* canPlace = board.canPlace_.data();
    const uint8_t* maxLen = board.maxLen_.data();
    const uint8_t* reqCount = board.reqCount_.data();
    const uint32_t* reqs = board.reqs_.data();
    // Byte-wise maxLen >= length: the high bit of (maxLen + 0x80 - length); lengths stay below 0x80.
    const uint64_t lengthBias = kByteOnes * static_cast<uint64_t>(0x80 - key.length);

    // One pass over the cells, rows top to bottom and columns left to right, the directions of
    // `dirs` in increasing order within a cell: a candidate has an empty cell or the word's first
    // letter, may start a word in that direction, has room for the word and no requirement the
    // word breaks. False when a stop request cut it short.
    auto pass = [&](uint64_t dirs) {
        uint8_t* out = scan.masks.data() + static_cast<size_t>(scan.passes) * static_cast<size_t>(cellCount);
        int count = 0;
        bool complete = true;
        for (int c = 0; c < cellCount; ++c) {
            if (StopRequestedHint() && Stopping()) {
                std::memset(out + c, 0, static_cast<size_t>(cellCount - c));
                complete = false;
                break;
            }
            const char32_t letter = cells[c].letter;
            uint64_t m = 0;
            if (letter == Grid::BlankChar || letter == key.first) {
                const size_t base = static_cast<size_t>(c) * 8;
                m = (Load8(maxLen + base) + lengthBias) & (Load8(canPlace + base) << 7) & dirs;
                if (m) {
                    // Directions that carry requirements (counts stay below 0x80).
                    uint64_t check = m & ((Load8(reqCount + base) + kByteOnes * 0x7F) & kByteHighs);
                    while (check) {
                        const int bit = std::countr_zero(check);
                        check &= check - 1;
                        const size_t pair = base + static_cast<size_t>(bit >> 3);
                        const uint32_t* list = reqs + pair * capacity;
                        const int n = reqCount[pair];
                        for (int i = 0; i < n; ++i) {
                            if (!key.Accepts(list[i])) {
                                m &= ~(uint64_t{1} << bit);
                                break;
                            }
                        }
                    }
                }
            }
            const uint8_t bits = GatherHighBits(m);
            out[c] = bits;
            count += std::popcount(bits);
        }
        scan.counts[scan.passes] = count;
        scan.passes += 1;
        scan.total += count;
        return complete;
    };

    const int enough = 2 * board.width;
    if (!pass(kDiagonalDirs)) return false;
    if (scan.total > enough && limitWordDiagonal > 0) {
        --limitWordDiagonal;  // this word goes on a diagonal
        return true;
    }
    if (!pass(kStraightDirs)) return false;
    if (scan.total > enough) return true;
    return pass(kAllDirs);  // everything again: earlier candidates appear twice
}

void GridCreatorAction::PlaceWord(WorkingBoard& board, std::u32string_view word, const Cell& startingCell,
                                  WordDirection direction) {
    const int d = Index(direction);
    const int o = (d + 4) & 7;
    const int rowInc = kRowInc[d];
    const int colInc = kColInc[d];
    const int startRow = startingCell.x;
    const int startCol = startingCell.y;
    for (size_t n = 0; n < word.size(); ++n) {
        const int row = startRow + static_cast<int>(n) * rowInc;
        const int col = startCol + static_cast<int>(n) * colInc;
        const char32_t letter = word[n];
        board.SetLetter(row, col, letter);
        // No later word starts on this word's cells along its own line.
        board.SetCanPlaceWord(row, col, direction, false);
        board.SetCanPlaceWord(row, col, Dir(o), false);
        for (int e = 0; e < 8; ++e)
            if (e != d && e != o) SetLetterReqs(board, row, col, Dir(e), letter);
    }
    const int last = static_cast<int>(word.size()) - 1;
    const Cell start = board.cell(startRow, startCol);
    const Cell end = board.cell(startRow + last * rowInc, startCol + last * colInc);
    SetNewMaxLengths(board, start, Dir(o), direction);
    SetNewMaxLengths(board, end, direction, Dir(o));
}

void GridCreatorAction::SetLetterReqs(WorkingBoard& board, int startRow, int startCol, WordDirection direction,
                                      char32_t letter) {
    // Every cell at distance c in direction e gets, for the way back to this letter, (letter, c):
    // a word starting there in that direction passes over this letter at index c.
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
    const uint32_t packedLetter = static_cast<uint32_t>(letter) << 8;
    for (int c = 1; c <= steps; ++c) {
        board.AddLetterReqAt(pair, row, col, back, packedLetter | static_cast<uint32_t>(c));
        row += rowInc;
        col += colInc;
        pair = static_cast<size_t>(static_cast<ptrdiff_t>(pair) + stride);
    }
}

void GridCreatorAction::SetNewMaxLengths(WorkingBoard& board, const Cell& startingCell, WordDirection moveDirection,
                                         WordDirection setDirection) {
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
    grid.gameMode = Config.gameMode;
    grid.gridWidth = board.width;
    const size_t placed = board.placedWords.size();
    grid.wordsOnLevel.resize(placed);
    grid.wordPositions.resize(placed);
    for (size_t i = 0; i < placed; ++i) {
        const PlacedWord& p = board.placedWords[i];
        const std::string_view text = WordText(p.wordIndex);
        grid.wordsOnLevel[i].assign(text);
        WordPosition& position = grid.wordPositions[i];
        position.word.assign(text);
        position.xBegin = p.row;
        position.yBegin = p.col;
        position.vertical = kRowInc[Index(p.direction)];
        position.horizontal = kColInc[Index(p.direction)];
    }
    const int w = board.width;
    const int alphabetSize = static_cast<int>(alphabet_.size());
    grid.gridCharacters.resize(static_cast<size_t>(w));
    char buffer[8];
    for (int i = 0; i < w; ++i) {
        std::vector<std::string>& row = grid.gridCharacters[static_cast<size_t>(i)];
        row.resize(static_cast<size_t>(w));
        for (int j = 0; j < w; ++j) {
            char32_t letter = board.cell(i, j).letter;
            if (letter == Grid::BlankChar) letter = alphabet_[static_cast<size_t>(Config.random.Next(0, alphabetSize))];
            // The strings keep their storage between runs.
            std::string& out = row[static_cast<size_t>(j)];
            if (letter < 0x80) {
                if (out.size() != 1) out.resize(1);
                out[0] = static_cast<char>(letter);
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

}  // namespace WordLevelCreator
