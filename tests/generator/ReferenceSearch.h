/*
 * Places words on a square board by random choice and returns the filled grid with the number of
 * attempts. Search::Run prepares the words, then Init sets up a Board and PlaceNextWord recurses
 * through the words: Starts lists legal starts, PlaceWord marks the board, and Undo takes a failed
 * placement back. CreateBoard fills the empty cells at the end. With a time limit, fresh attempts
 * are made and the fullest board is kept; without one, a single attempt backtracks through all
 * positions. Every draw comes from the config's random source, so the order of scans and draws is
 * part of the result.
 */
#pragma once
// A literal, unoptimised rendering of the placement search, step by step as the design describes
// it: nested rows of cells, each with its own flag, length and requirement list per direction, an
// undo log of groups of records, candidate lists built pass by pass, the stop request looked at
// before each word, at every cell and direction and before each draw. The tests run it side by side
// with GridCreatorAction (same seeds, same fake clock) to show that the fast search makes exactly
// the same choices: same boards, same attempts, same random numbers consumed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "generator/Grid.h"
#include "generator/GridCreator.h"
#include "generator/Letters.h"
#include "generator/Stopwatch.h"

namespace reference {

using WordLevelCreator::Grid;
using WordLevelCreator::Letters;
using Config = WordLevelCreator::GridCreator::BoardConfig;

// Row and column steps, clockwise from straight up. Odd numbers are diagonals, and (d + 4) % 8 is
// the opposite direction: 1 is up and right, 5 down and left.
inline constexpr int kRowInc[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
inline constexpr int kColInc[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// A word that starts at the cell and is long enough to reach index must have letter there.
struct Req {
    char32_t letter;
    int index;
};

// x is the row and y the column; letter 0 means empty. The arrays hold, per direction, whether a
// word may start here, how many cells it may cover, and which letters it must match.
struct Cell {
    int x = 0, y = 0;
    char32_t letter = 0;
    std::array<bool, 8> canPlaceWord{};
    std::array<int, 8> maxWordLength{};
    std::array<std::vector<Req>, 8> letterReqs;
};

// obj keeps the value from before the change. It is unused for type 3, where undoing means
// removing the last requirement.
struct UndoRecord {
    int row, col, direction, type;  // type: 0 letter, 1 flag, 2 length, 3 requirement
    uint32_t obj;
};

struct Placed {
    std::u32string word;
    int row, col, direction;
};

// Changes during a placement go through the setters, which log to the newest group in undos.
// BeginUndo must therefore run before the first of them.
struct Board {
    int width = 0;
    std::vector<std::vector<Cell>> cells;
    std::vector<Placed> placedWords;
    std::vector<std::vector<UndoRecord>> undos;

    void SetLetter(int r, int c, char32_t l) {
        Cell& cell = cells[r][c];
        // An unchanged value leaves no record; this is the normal case where two words cross on a
        // shared letter.
        if (cell.letter == l) return;
        undos.back().push_back({r, c, 0, 0, cell.letter});
        cell.letter = l;
    }
    void SetCanPlaceWord(int r, int c, int d, bool v) {
        Cell& cell = cells[r][c];
        if (cell.canPlaceWord[d] == v) return;
        undos.back().push_back({r, c, d, 1, cell.canPlaceWord[d] ? 1u : 0u});
        cell.canPlaceWord[d] = v;
    }
    void SetMaxWordLength(int r, int c, int d, int v) {
        Cell& cell = cells[r][c];
        if (cell.maxWordLength[d] == v) return;
        undos.back().push_back({r, c, d, 2, static_cast<uint32_t>(cell.maxWordLength[d])});
        cell.maxWordLength[d] = v;
    }
    void AddLetterReq(int r, int c, int d, Req req) {
        // Recorded even for a repeated requirement, since each one added needs its own pop_back.
        undos.back().push_back({r, c, d, 3, 0});
        cells[r][c].letterReqs[d].push_back(req);
    }
    void BeginUndo() { undos.emplace_back(); }
    void Undo() {
        std::vector<UndoRecord> group = std::move(undos.back());
        undos.pop_back();
        // Oldest first works because one placement changes a given letter, flag or length at most
        // once, so no record holds an intermediate value.
        for (const UndoRecord& u : group) {
            Cell& cell = cells[u.row][u.col];
            if (u.type == 0) cell.letter = static_cast<char32_t>(u.obj);
            if (u.type == 1) cell.canPlaceWord[u.direction] = u.obj != 0;
            if (u.type == 2) cell.maxWordLength[u.direction] = static_cast<int>(u.obj);
            if (u.type == 3) cell.letterReqs[u.direction].pop_back();
        }
    }
};

// error is set only by the search without a time limit. limitWordDiagonal is what is left of the
// diagonal allowance after the run.
struct Result {
    std::string error;
    bool hasBoard = false;
    Grid grid;
    int attempts = 0;
    int limitWordDiagonal = 0;
};

// Meant for one Run per object: Run appends to words_ and alphabet_ and uses up the diagonal
// allowance.
class Search {
  public:
    explicit Search(Config config) : config_(std::move(config)) {}

    // A stop request, looked at where the search looks at it: before each word, at every cell and
    // direction of the candidate scan, and before each draw.
    std::function<bool()> stopping = [] { return false; };

    Result Run() {
        // Begin
        timer_ = WordLevelCreator::Stopwatch(config_.clock);
        // Shortest words are placed first. The sort is stable and sees the words before trimming;
        // another order among equal lengths would give each word different random numbers.
        std::stable_sort(config_.words.begin(), config_.words.end(),
                         [](const std::string& a, const std::string& b) {
                             return Letters::Length(a) < Letters::Length(b);
                         });
        // Half the words, rounded down: five words give 2. It is set once here and not by Init, so
        // later attempts share what is left.
        limitWordDiagonal_ = static_cast<int>(config_.words.size()) / 2;
        for (std::string& w : config_.words) w = Letters::Trim(w);
        for (const std::string& w : config_.words) {
            std::u32string letters;
            const std::u32string given = Letters::Decode(Letters::Compose(w)).value();
            // Spaces take no cell: "ice cream" becomes the eight letters ICECREAM.
            for (char32_t c : given)
                if (c != U' ') letters.push_back(Letters::ToUpper(c));
            words_.push_back(letters);
        }
        const std::u32string alphabet = Letters::Decode(config_.randomCharacters).value();
        for (char32_t c : alphabet) alphabet_.push_back(Letters::ToUpper(c));

        // DoWork
        timer_.Start();
        Result result;
        Board board;
        if (config_.algoTimeoutInMilliseconds <= 0) {
            Init(board);
            ++result.attempts;
            // Here false means that every combination of starts has failed, or that a stop was
            // requested.
            if (!PlaceNextWord(board, 0)) {
                result.error = "Could not place all the words on the board";
            } else {
                result.grid = CreateBoard(board);
                result.hasBoard = true;
            }
        } else {
            bool have = false;
            while (true) {
                // Checked before each attempt. If the limit has already passed at the first check,
                // there is no board at all.
                if (timer_.ElapsedMilliseconds() >= config_.algoTimeoutInMilliseconds) break;
                Init(board);
                ++result.attempts;
                PlaceNextWord(board, 0);
                // A tie keeps the older board. Skipping before CreateBoard matters, because
                // filling empty cells would consume random numbers.
                if (have && result.grid.wordsOnLevel.size() >= board.placedWords.size()) continue;
                result.grid = CreateBoard(board);
                have = true;
                if (result.grid.wordsOnLevel.size() == config_.words.size()) break;
            }
            result.hasBoard = have;
        }
        timer_.Stop();
        result.limitWordDiagonal = limitWordDiagonal_;
        return result;
    }

    // After Run the words in it are sorted and trimmed, and its random source has been drawn from.
    Config& config() { return config_; }

  private:
    void Init(Board& b) {
        const int w = config_.gridWidth;
        b = Board{};
        b.width = w;
        b.cells.assign(w, std::vector<Cell>(w));
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < w; ++j) {
                Cell& c = b.cells[i][j];
                c.x = i;
                c.y = j;
                // Listed in direction order; false where the very first step would leave the
                // board.
                c.canPlaceWord = {i > 0, i > 0 && j < w - 1, j < w - 1,
                                  i < w - 1 && j<w - 1, i<w - 1, i<w - 1 && j> 0, j> 0, i> 0 && j > 0};
                // Cells up to the edge, the start included. On width 9, cell (2,3) has 3 upwards,
                // 6 to the right and min(7, 6) = 6 down and right.
                c.maxWordLength = {i + 1, std::min(i + 1, w - j), w - j, std::min(w - i, w - j),
                                   w - i, std::min(w - i, j + 1), j + 1, std::min(i + 1, j + 1)};
            }
    }

    // True ends the attempt and keeps what is placed; false makes the caller undo its word and try
    // its next start.
    bool PlaceNextWord(Board& b, size_t k) {
        if (stopping()) return false;
        if (k >= words_.size()) return true;
        if (config_.algoTimeoutInMilliseconds > 0 &&
            timer_.ElapsedMilliseconds() >= config_.algoTimeoutInMilliseconds)
            return true;
        const std::u32string& word = words_[k];
        std::vector<std::pair<Cell*, int>> starts = Starts(b, word);
        // A shuffle done one draw at a time: slot t gets a random entry from t onwards, so no
        // entry is used twice and unused ones cost no draws.
        for (int t = 0; t < static_cast<int>(starts.size()); ++t) {
            if (stopping()) return false;
            int r = config_.random.Next(t, static_cast<int>(starts.size()));
            std::swap(starts[r], starts[t]);
            auto [cell, d] = starts[t];
            b.BeginUndo();
            PlaceWord(b, word, *cell, d);
            if (PlaceNextWord(b, k + 1)) {
                // Added while the recursion returns, so the last word placed comes first: A, B, C
                // end up as C, B, A.
                b.placedWords.push_back({word, cell->x, cell->y, d});
                return true;
            }
            b.Undo();
        }
        // With a time limit a dead end closes the attempt and keeps the earlier words; with limit
        // 0 it sends the search back one word.
        return config_.algoTimeoutInMilliseconds != 0;
    }

    // Prefers diagonals. On width 9, 19 diagonal starts are enough while the allowance lasts;
    // otherwise straight ones are added. If the list still has 18 or fewer, the last pass appends
    // every legal start a second time, and these duplicates count in the draws.
    std::vector<std::pair<Cell*, int>> Starts(Board& b, const std::u32string& word) {
        std::vector<std::pair<Cell*, int>> out;
        const int len = static_cast<int>(word.size());
        bool cut = false;  // a stop ended the scan: the list so far is the result
        auto pass = [&](std::initializer_list<int> dirs) {
            for (auto& row : b.cells)
                for (Cell& c : row)
                    for (int d : dirs) {
                        // Asked before any filter, so the number of stop checks does not depend on
                        // the board's contents. Once cut is true, stopping is not called again.
                        if (cut || (cut = stopping())) return;
                        if (c.letter != 0 && c.letter != word[0]) continue;
                        if (!c.canPlaceWord[d] || c.maxWordLength[d] < len) continue;
                        bool ok = true;
                        // Requirements beyond the end of the word do not concern it.
                        for (const Req& q : c.letterReqs[d])
                            if (q.index < len && word[q.index] != q.letter) ok = false;
                        if (ok) out.push_back({&c, d});
                    }
        };
        const size_t enough = 2 * static_cast<size_t>(b.width);
        pass({1, 3, 5, 7});
        if (cut) return out;
        if (out.size() > enough && limitWordDiagonal_ > 0) {
            --limitWordDiagonal_;
            return out;
        }
        pass({0, 2, 4, 6});
        if (cut || out.size() > enough) return out;
        pass({0, 1, 2, 3, 4, 5, 6, 7});
        return out;
    }

    void PlaceWord(Board& b, const std::u32string& word, const Cell& start, int d) {
        const int o = (d + 4) % 8;
        for (int n = 0; n < static_cast<int>(word.size()); ++n) {
            const int r = start.x + n * kRowInc[d], c = start.y + n * kColInc[d];
            b.SetLetter(r, c, word[n]);
            // Both flags are cleared, so no later word can start on this cell along the same line
            // in either direction.
            b.SetCanPlaceWord(r, c, d, false);
            b.SetCanPlaceWord(r, c, o, false);
            for (int e = 0; e < 8; ++e) {
                if (e == d || e == o) continue;
                for (int k = 1;; ++k) {
                    const int rr = r + k * kRowInc[e], cc = c + k * kColInc[e];
                    if (rr < 0 || cc < 0 || rr >= b.width || cc >= b.width) break;
                    // A word coming back along this ray meets the letter after k steps. For A at
                    // (4,4) and e = 2, k = 3 puts {A, 3} on cell (4,7) for direction 6.
                    b.AddLetterReq(rr, cc, (e + 4) % 8, {word[n], k});
                }
            }
        }
        const int last = static_cast<int>(word.size()) - 1;
        // Beyond each end, words heading towards this one are shortened so that they stop before
        // it.
        MaxLengths(b, start.x, start.y, o, d);
        MaxLengths(b, start.x + last * kRowInc[d], start.y + last * kColInc[d], d, o);
    }

    static void MaxLengths(Board& b, int r0, int c0, int m, int s) {
        for (int len = 1;; ++len) {
            const int r = r0 + len * kRowInc[m], c = c0 + len * kColInc[m];
            if (r < 0 || c < 0 || r >= b.width || c >= b.width) return;
            // A smaller limit means something nearer already blocks this line, and the cells
            // further out are bound by it too.
            if (b.cells[r][c].maxWordLength[s] < len) return;
            // A start len steps away has len free cells: with CAT in columns 3 to 5, column 1 may
            // hold a word of 2 to the right.
            b.SetMaxWordLength(r, c, s, len);
        }
    }

    Grid CreateBoard(Board& b) {
        Grid g;
        g.gameMode = config_.gameMode;
        g.gridWidth = b.width;
        for (const Placed& p : b.placedWords) {
            const std::string text = Letters::Encode(p.word);
            g.wordsOnLevel.push_back(text);
            g.wordPositions.push_back({text, p.row, p.col, kRowInc[p.direction], kColInc[p.direction]});
        }
        for (auto& row : b.cells) {
            g.gridCharacters.emplace_back();
            for (Cell& c : row) {
                char32_t l = c.letter;
                // Only empty cells draw a letter, row by row. The board itself is not changed.
                if (l == 0) l = alphabet_[config_.random.Next(0, static_cast<int>(alphabet_.size()))];
                g.gridCharacters.back().push_back(Letters::Encode(l));
            }
        }
        return g;
    }

    Config config_;
    WordLevelCreator::Stopwatch timer_;
    int limitWordDiagonal_ = 0;
    std::vector<std::u32string> words_;
    std::u32string alphabet_;
};

}  // namespace reference
