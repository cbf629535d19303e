#include "generator/GridCreatorAction.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"
#include "generator/Letters.h"

namespace WordLevelCreator {

namespace {

using WordDirection = Grid::WordDirection;

constexpr int kRowInc[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kColInc[8] = {0, 1, 1, 1, 0, -1, -1, -1};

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
    const uint32_t packed = reqs[Pair(row, col, d) * static_cast<size_t>(reqCapacity) + static_cast<size_t>(i)];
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
                State(u.row, u.col, u.direction).canPlaceWord = static_cast<uint8_t>(u.obj);
                break;
            case GridCreatorAction::Undo::Type::MaxWordLength:
                State(u.row, u.col, u.direction).maxWordLength = static_cast<uint8_t>(u.obj);
                break;
            case GridCreatorAction::Undo::Type::LetterReq:
                --State(u.row, u.col, u.direction).reqCount;  // the last requirement of that list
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
        board.width = w;
        board.cells.assign(static_cast<size_t>(w * w), Cell{});
        board.initialDirs.assign(static_cast<size_t>(w * w) * 8, WorkingBoard::DirState{});
        for (int i = 0; i < w; ++i) {
            for (int j = 0; j < w; ++j) {
                Cell& c = board.cell(i, j);
                c.x = i;
                c.y = j;
                WorkingBoard::DirState* s = &board.initialDirs[static_cast<size_t>(i * w + j) * 8];
                auto set = [s](WordDirection d, bool canPlace, int maxLen) {
                    s[Index(d)].canPlaceWord = canPlace ? 1 : 0;
                    s[Index(d)].maxWordLength = static_cast<uint8_t>(maxLen);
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
        // A cell and direction gets at most one requirement per letter on its line, and each letter
        // cell is on at most three words that do not run along that line.
        board.reqCapacity = std::max(1, 3 * (w - 1));
        board.reqs.assign(static_cast<size_t>(w * w) * 8 * static_cast<size_t>(board.reqCapacity), 0);
        board.initialWidth = w;
    }
    for (Cell& c : board.cells) c.letter = Grid::BlankChar;
    board.dirs = board.initialDirs;
    board.placedWords.clear();
    board.undoRecords.clear();
    board.undoGroups.clear();
}

std::vector<GridCreatorAction::Start>& GridCreatorAction::StartsFor(int wordIndex) {
    if (startsByDepth_.size() <= static_cast<size_t>(wordIndex)) startsByDepth_.resize(static_cast<size_t>(wordIndex) + 1);
    return startsByDepth_[static_cast<size_t>(wordIndex)];
}

bool GridCreatorAction::PlaceNextWord(WorkingBoard& board, int wordIndex) {
    if (Stopping()) return false;
    if (wordIndex >= WordCount()) return true;
    if (Config.algoTimeoutInMilliseconds > 0 && timer.ElapsedMilliseconds() >= Config.algoTimeoutInMilliseconds)
        return true;  // out of time: the remaining words are left out of this attempt
    const std::u32string_view word = Word(wordIndex);
    std::vector<Start>& starts = StartsFor(wordIndex);
    GetAllPossibleWordStarts(board, word, starts);
    const int count = static_cast<int>(starts.size());
    for (int t = 0; t < count; ++t) {
        if (Stopping()) return false;
        const int r = Config.random.Next(t, count);
        std::swap(starts[static_cast<size_t>(r)], starts[static_cast<size_t>(t)]);
        const Start start = starts[static_cast<size_t>(t)];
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
    starts.clear();
    if (word.empty() || static_cast<int>(word.size()) > board.width) return true;  // fits nowhere
    const WordKey key(word);
    const int cellCount = board.width * board.width;
    const size_t capacity = static_cast<size_t>(board.reqCapacity);
    const Cell* cells = board.cells.data();
    const WorkingBoard::DirState* dirs = board.dirs.data();
    const uint32_t* reqs = board.reqs.data();
    const uint8_t length = static_cast<uint8_t>(key.length);

    // One pass over the cells, rows top to bottom, columns left to right, the given directions in
    // increasing order within a cell. False when a stop request cut it short.
    auto pass = [&](int firstDir, int step) {
        for (int c = 0; c < cellCount; ++c) {
            const char32_t letter = cells[c].letter;
            const bool letterFits = letter == Grid::BlankChar || letter == key.first;
            for (int d = firstDir; d < 8; d += step) {
                if (StopRequestedHint() && Stopping()) return false;
                if (!letterFits) continue;
                const size_t pair = static_cast<size_t>(c) * 8 + static_cast<size_t>(d);
                const WorkingBoard::DirState s = dirs[pair];
                if (!s.canPlaceWord || s.maxWordLength < length) continue;
                if (s.reqCount) {
                    const uint32_t* list = reqs + pair * capacity;
                    bool fits = true;
                    for (int i = 0; i < s.reqCount; ++i) fits &= key.Accepts(list[i]);
                    if (!fits) continue;
                }
                starts.push_back(Start{static_cast<uint16_t>(pair)});
            }
        }
        return true;
    };

    const size_t enough = static_cast<size_t>(2 * board.width);
    if (!pass(1, 2)) return false;  // diagonals
    if (starts.size() > enough && limitWordDiagonal > 0) {
        --limitWordDiagonal;
        return true;
    }
    if (!pass(0, 2)) return false;  // straight lines
    if (starts.size() > enough) return true;
    return pass(0, 1);  // everything again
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
    const int e = Index(direction);
    const WordDirection back = Dir((e + 4) & 7);
    const int rowInc = kRowInc[e];
    const int colInc = kColInc[e];
    int row = startRow + rowInc;
    int col = startCol + colInc;
    for (int c = 1; board.OnBoard(row, col); ++c, row += rowInc, col += colInc)
        board.AddLetterReq(row, col, back, LetterReq{letter, c});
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
            // Encode without a temporary string (the strings keep their storage between runs).
            size_t n = 0;
            if (letter < 0x80) {
                buffer[n++] = static_cast<char>(letter);
            } else {
                std::string encoded = Letters::Encode(letter);  // fits the small-string buffer
                for (char ch : encoded) buffer[n++] = ch;
            }
            row[static_cast<size_t>(j)].assign(buffer, n);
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
