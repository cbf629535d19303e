/*
 * Judges a level and returns its faults as messages. Fairness turns the board into code points,
 * notes the cells of each placed word, then looks for readings of level words and blocklisted
 * words that no placed word accounts for. Check first reads the level text and stops if that
 * fails, then compares the content with what is expected and ends with Fairness. Fairness does no
 * bounds checks of its own, so it needs a full square grid of gridWidth rows and columns.
 */
#include "app/levelgen/LevelCheck.h"

#include <algorithm>
#include <set>

#include "engine/Utf8.h"

namespace levelgen {

namespace {

using Cells = std::vector<int>;  // sorted cell indices of one reading

// Every place where `word` (board letters) can be read, in all eight directions.
std::vector<Cells> Readings(const std::vector<std::u32string>& board, int width, const std::u32string& word) {
    std::vector<Cells> found;
    if (word.empty()) return found;
    const int n = static_cast<int>(word.size());
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < width; ++y) {
            // A reading can only start on the word's first letter, which rules out most cells
            // before any direction is tried.
            if (board[x][y] != word[0]) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (!dx && !dy) continue;
                    // Testing the last cell up front means the letter loop needs no bounds checks.
                    // On a board 5 wide, a three-letter word from row 3 going down would end at
                    // row 3 + 2 = 5, so it is skipped.
                    const int ex = x + dx * (n - 1), ey = y + dy * (n - 1);
                    if (ex < 0 || ey < 0 || ex >= width || ey >= width) continue;
                    int k = 1;
                    while (k < n && board[x + dx * k][y + dy * k] == word[k]) ++k;
                    if (k < n) continue;
                    Cells cells;
                    for (int i = 0; i < n; ++i) cells.push_back((x + dx * i) * width + (y + dy * i));
                    // Sorting makes a reading independent of its direction. ANNA in the first row
                    // is found from both ends, but both give the cells 0, 1, 2, 3 and count once;
                    // so does a one-letter word found in eight directions.
                    std::sort(cells.begin(), cells.end());
                    if (std::find(found.begin(), found.end(), cells) == found.end()) found.push_back(cells);
                }
        }
    return found;
}

// Both lists must be sorted, as std::includes requires. Equal lists count as inside.
bool Inside(const Cells& part, const Cells& whole) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

}  // namespace

std::vector<std::string> LevelCheck::Fairness(const LevelDataJson::Content& content,
                                              const std::vector<std::string>& blocklist) {
    std::vector<std::string> faults;
    const int width = content.gridWidth;
    std::vector<std::u32string> board(width);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < width; ++y) {
            // One code point is kept per cell. An empty cell becomes a null character so that the
            // row keeps its length and the columns stay aligned.
            const std::u32string c = engine::Utf8::Decode(engine::Utf8::ToUpper(content.grid[x][y]));
            board[x].push_back(c.empty() ? U'\0' : c[0]);
        }
    // The cells of each placed word.
    std::vector<Cells> placedCells;
    std::vector<std::u32string> letters;
    for (const WordPosition& w : content.words) {
        // letters, placedCells and content.words share one index, which the loops below rely on.
        letters.push_back(engine::Utf8::Decode(LevelDataJson::SearchText(w.word)));
        Cells cells;
        // A cell is numbered row * width + column. On a board 10 wide, CAT at row 2, column 3
        // going down and right covers 23, 34 and 45. The cast keeps steps of -1 signed, since i is
        // unsigned.
        for (size_t i = 0; i < letters.back().size(); ++i)
            cells.push_back(static_cast<int>((w.xBegin + w.vertical * static_cast<long long>(i)) * width +
                                             (w.yBegin + w.horizontal * static_cast<long long>(i))));
        std::sort(cells.begin(), cells.end());
        placedCells.push_back(cells);
    }
    auto excused = [&](const Cells& reading, size_t self) {
        for (size_t j = 0; j < placedCells.size(); ++j)
            if (j != self && Inside(reading, placedCells[j])) return true;
        return false;
    };
    for (size_t i = 0; i < content.words.size(); ++i) {
        // The word's own place is expected. The first other reading gives the fault and ends the
        // search, so a word is reported once at most. The place named is the lowest cell of the
        // reading, which for a word read upwards is its last letter.
        for (const Cells& r : Readings(board, width, letters[i]))
            if (r != placedCells[i] && !excused(r, i)) {
                faults.push_back("the word \"" + content.words[i].word + "\" can also be read at row " +
                                 std::to_string(r.front() / width) + ", column " +
                                 std::to_string(r.front() % width));
                break;
            }
    }
    for (const std::string& bad : blocklist) {
        const std::u32string b = engine::Utf8::Decode(bad);
        // No line on the board is longer than its width, so a longer entry cannot appear.
        if (b.size() > static_cast<size_t>(width)) continue;
        // The index passed to excused is one past the last word, so no word is left out and a
        // blocklisted word may lie inside any of them.
        for (const Cells& r : Readings(board, width, b))
            if (!excused(r, placedCells.size())) {
                faults.push_back("a blocklisted word can be read at row " +
                                 std::to_string(r.front() / width) + ", column " +
                                 std::to_string(r.front() % width));
                break;
            }
    }
    return faults;
}

std::vector<std::string> LevelCheck::Check(const std::string& levelText, const Expect& expect,
                                           LevelDataJson::Content* contentOut) {
    std::vector<std::string> faults;
    LevelDataJson::Content content;
    std::string error;
    // Without readable content there is nothing further to test, and contentOut is left untouched.
    if (!LevelDataJson::Read(levelText, content, error)) {
        faults.push_back("the game cannot read the level file: " + error);
        return faults;
    }
    if (expect.gameMode >= 0 && content.gameMode != expect.gameMode)
        faults.push_back("the level type is " + std::to_string(content.gameMode) + ", expected " +
                         std::to_string(expect.gameMode));
    // A set reports each foreign letter once, in code point order, however many cells hold it.
    std::set<char32_t> outside;
    for (const auto& row : content.grid)
        for (const std::string& cell : row)
            for (char32_t c : engine::Utf8::Decode(engine::Utf8::ToUpper(cell)))
                if (expect.alphabet.find(c) == std::u32string::npos) outside.insert(c);
    if (!outside.empty()) {
        std::string list;
        for (char32_t c : outside) list += (list.empty() ? "\"" : ", \"") + engine::Utf8::Encode(c) + "\"";
        faults.push_back("the board holds letters outside the alphabet: " + list);
    }
    if (content.words.size() < static_cast<size_t>(LevelDataJson::kMinWords))
        faults.push_back("the level has " + std::to_string(content.words.size()) + " word(s), fewer than " +
                         std::to_string(LevelDataJson::kMinWords));
    // Each expected word uses up one entry, so repeats are counted. With CAT and DOG expected and
    // CAT, CAT in the file, DOG is missing and the second CAT is unexpected.
    if (!expect.words.empty()) {
        std::multiset<std::string> have;
        for (const WordPosition& w : content.words) have.insert(w.word);
        for (const std::string& w : expect.words) {
            auto it = have.find(w);
            if (it == have.end())
                faults.push_back("the word \"" + w + "\" is not on the board");
            else
                have.erase(it);
        }
        for (const std::string& w : have)
            faults.push_back("the board holds the unexpected word \"" + w + "\"");
    }
    // Compared by search text, so two different spellings that search for the same letters also
    // count as a repeat.
    std::set<std::string> seen;
    for (const WordPosition& w : content.words)
        if (!seen.insert(LevelDataJson::SearchText(w.word)).second)
            faults.push_back("the word \"" + w.word + "\" is listed twice");
    for (std::string& f : Fairness(content, expect.blocklist)) faults.push_back(std::move(f));
    // Moved out last because the tests above still read it; the caller gets the content even when
    // faults were found.
    if (contentOut) *contentOut = std::move(content);
    return faults;
}

}  // namespace levelgen
