/*
 * Builds the game's level files, info texts and catalogue from the word sources of each language.
 * Run reads the sources and turns each level into a Job, and stops before building if it has
 * collected any problem. Worker threads then pass each Job to BuildOne, which tries one seed after
 * another until a board passes LevelCheck, and stores the texts or an error in that Job. Back on
 * the calling thread, Run writes the level files as one batch and the catalogue last. Jobs point
 * into the sources and the language table, so neither may change while jobs are in use.
 */
#include "app/levelgen/BuildCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app/levelgen/AtomicFile.h"
#include "app/levelgen/ContentSource.h"
#include "app/levelgen/LanguageTable.h"
#include "app/levelgen/LevelCheck.h"
#include "app/levelgen/ToolClock.h"
#include "app/levelgen/WordListCheck.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/Utf8.h"
#include "generator/GridCreatorAction.h"
#include "generator/Letters.h"

namespace levelgen {

namespace fs = std::filesystem;
using WordLevelCreator::GridCreatorAction;
using WordLevelCreator::Letters;

namespace {

// One level to build. Run fills in the upper part, BuildOne the results; each job is handled by a
// single worker, so its fields need no lock. The two pointers are borrowed and must outlive the
// job.
struct Job {
    const LanguageInfo* language = nullptr;
    int list = 0;  // 0 normal, 1 daily
    int id = 0;
    const SourceLevel* level = nullptr;
    // Starts as the width Run picked; BuildOne changes it as it widens the board.
    int width = 0;
    bool tutorial = false;
    std::vector<std::string> blocklist;
    std::u32string alphabet;
    std::string filler;  // the letters of the cells no word covers, drawn uniformly
    // Results.
    std::string levelText;
    std::string infoText;
    // Seeds used so far; 1 means that the first one gave the board.
    int attempts = 0;
    double cover = 0;  // share of the board's cells under a word
    // Empty means built; Run counts a job with text here as failed.
    std::string error;
};

std::string ListFolder(int list) {
    return list == 0 ? "Normal" : "Daily";
}

// The path has no ending and does not include the output folder: files are written to out plus
// this plus an ending, and the catalogue stores it as it is.
std::string ResourceBase(const Job& job) {
    return "DataFile/Levels/" + job.language->folder + "/" + ListFolder(job.list) + "/" +
           std::to_string(job.id);
}

// A board placed here rather than by the search (which tries every direction): the words in display
// order, each at a random start in one of the directions `choices(k)` gives for the k-th, crossing
// others only at equal letters. The tutorial's first word goes left to right and its second on a
// diagonal; the words of a gentle pack go only the ways its "directions:" line allows.
using Steps = std::vector<std::pair<int, int>>;  // (row step, column step) choices

// Gives nullopt as soon as one word finds no place in 200 tries; earlier words are not moved, and
// the caller goes on to another seed. All random draws come from one generator started with the
// seed, so adding, dropping or reordering a draw changes the boards.
template <class Choices>
std::optional<WordLevelCreator::Grid> PlaceWords(const Job& job, uint64_t seed, Choices choices) {
    const SourceLevel& level = *job.level;
    const int width = job.width;
    WordLevelCreator::RandomGenerator random(seed);
    std::vector<WordData> order;
    for (size_t i = 0; i < level.words.size(); ++i) {
        WordData w;
        w.word = level.words[i];
        // The sort below mixes up the order, and this code relies on x coming through it
        // unchanged.
        w.x = static_cast<int>(i);  // remembers the source index
        order.push_back(w);
    }
    LevelData::OrderWords(order);
    // Indexed as board[row][column], so x is a row and y a column here. U'\0' marks a cell that is
    // still free.
    std::vector<std::u32string> board(static_cast<size_t>(width),
                                      std::u32string(static_cast<size_t>(width), U'\0'));
    std::vector<WordPosition> placed(level.words.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t index = static_cast<size_t>(order[k].x);
        const std::u32string letters = engine::Utf8::Decode(level.placed[index]);
        const int n = static_cast<int>(letters.size());
        // k is the place in display order, not the source index, so the rule for the tutorial's
        // first two words follows what the player sees.
        const Steps& steps = choices(k);
        bool done = false;
        for (int tries = 0; tries < 200 && !done; ++tries) {
            // With a single direction no number is drawn for it.
            const auto [dx, dy] =
                steps.size() == 1
                    ? steps[0]
                    : steps[static_cast<size_t>(random.Next(0, static_cast<int>(steps.size())))];
            const int x = random.Next(0, width), y = random.Next(0, width);
            // The last letter's cell. A word runs straight, so when both ends are on the board all
            // its cells are. With width 6, a word of 5 letters starting at x = 4 with dx = 1 would
            // end at 8, and another start is drawn.
            const int ex = x + dx * (n - 1), ey = y + dy * (n - 1);
            if (ex < 0 || ey < 0 || ex >= width || ey >= width) continue;
            bool fits = true;
            for (int i = 0; i < n && fits; ++i) {
                const char32_t c = board[x + dx * i][y + dy * i];
                fits = c == U'\0' || c == letters[i];
            }
            if (!fits) continue;
            // Letters go in only after the whole word has been found to fit, so a failed try
            // leaves the board as it was.
            for (int i = 0; i < n; ++i) board[x + dx * i][y + dy * i] = letters[i];
            // The board holds the letters of level.placed, while the position carries the form in
            // level.words. Storing by source index keeps the words in source order, whatever order
            // they were placed in.
            placed[index] = WordPosition{level.words[index], x, y, dx, dy};
            done = true;
        }
        if (!done) return std::nullopt;
    }
    const std::u32string alphabet = engine::Utf8::Decode(job.filler);
    WordLevelCreator::Grid grid;
    grid.gameMode = job.list;
    grid.gridWidth = width;
    for (int x = 0; x < width; ++x) {
        std::vector<std::string> row;
        for (int y = 0; y < width; ++y) {
            char32_t c = board[x][y];
            // A letter may stand in the filler many times, and that sets its odds: one that takes
            // 3 of 100 places lands in about 3 of 100 free cells.
            if (c == U'\0') c = alphabet[random.NextBelow(static_cast<uint32_t>(alphabet.size()))];
            row.push_back(engine::Utf8::Encode(c));
        }
        grid.gridCharacters.push_back(std::move(row));
    }
    for (const WordPosition& p : placed) {
        grid.wordsOnLevel.push_back(p.word);
        grid.wordPositions.push_back({p.word, p.xBegin, p.yBegin, p.vertical, p.horizontal});
    }
    return grid;
}

std::optional<WordLevelCreator::Grid> PlaceTutorial(const Job& job, uint64_t seed) {
    // These lists are static because the lambda below returns references to them.
    static const Steps right = {{0, 1}};
    static const Steps diagonals = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    static const Steps all = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {1, -1}, {-1, -1}};
    return PlaceWords(job, seed, [](size_t k) -> const Steps& {
        return k == 0 ? right : k == 1 ? diagonals : all;
    });
}

// The steps of a pack's directions (bit d: WordLevelCreator::Grid::WordDirection d).
Steps StepsOf(uint8_t directions) {
    // Goes through the bits from low to high, so the list has a fixed order and a seed picks the
    // same step each time. The value 0x05 gives the steps of directions 0 and 2.
    Steps steps;
    for (int d = 0; d < 8; ++d)
        if (directions & (1u << d)) {
            int rowInc = 0, colInc = 0;
            WordLevelCreator::Grid::WordDirectionToRowColInc(
                static_cast<WordLevelCreator::Grid::WordDirection>(d), rowInc, colInc);
            steps.emplace_back(rowInc, colInc);
        }
    return steps;
}

// The share of the board's cells that lie under a word.
double WordCover(const WordLevelCreator::Grid& grid) {
    const int width = grid.gridWidth;
    // One flag per cell, so a cell shared by crossing words counts once: two words of 5 letters
    // that cross on a 6 wide board cover 9 of 36 cells, or 0.25.
    std::vector<char> covered(static_cast<size_t>(width * width), 0);
    for (const auto& p : grid.wordPositions) {
        const int n = static_cast<int>(engine::Utf8::Length(p.word));
        for (int i = 0; i < n; ++i) {
            const int x = p.xBegin + p.vertical * i, y = p.yBegin + p.horizontal * i;
            if (x >= 0 && y >= 0 && x < width && y < width) covered[static_cast<size_t>(x * width + y)] = 1;
        }
    }
    return width > 0 ? static_cast<double>(std::count(covered.begin(), covered.end(), 1)) / (width * width)
                     : 0;
}

// The limit for the first width of a level as well as for widening it in BuildOne.
constexpr int MAX_WIDTH = 14;

// Stores an accepted board in the job. The info text is the level's name on one line; a daily
// level adds its quote and author below it.
void Finish(Job& job, std::string text, double cover) {
    const SourceLevel& level = *job.level;
    job.cover = cover;
    job.levelText = std::move(text);
    job.infoText = level.name;
    if (job.list == 1) job.infoText += "\n" + level.quote + "\n" + level.author;
    job.infoText += "\n";
}

// Tries seeds until one board is accepted or maxAttempts is used up. Every way a seed can fail
// sets lastFault and goes on to the next one, so the final error can tell what went wrong last.
void BuildOne(Job& job, int64_t timeoutMs, int maxAttempts) {
    const SourceLevel& level = *job.level;
    LevelCheck::Expect expect;
    expect.alphabet = job.alphabet;
    expect.words = level.words;
    expect.blocklist = job.blocklist;
    expect.gameMode = job.list;
    std::string lastFault = "no board was made";
    std::string fallback;  // a sound board that covers too little of itself with words
    double fallbackCover = 0;
    // The sum of the word lengths, with crossings not taken off, so it is the most cells the words
    // could cover: 30 letters on an 8 wide board cover at most 30 of 64.
    size_t letters = 0;
    for (const std::string& w : level.placed) letters += engine::Utf8::Length(w);
    // Narrow boards first: a width that gives no sound board in its share of the seeds is widened
    // (a short word on a small board is often also spelled by the filler).
    const int firstWidth = job.width;
    const int widths = std::max(1, MAX_WIDTH - firstWidth + 1);
    // At most four widths share the seeds. With a first width of 12 and 200 seeds, widths is 3 and
    // perWidth 66: seeds 0 to 65 use 12, the next 66 use 13 and the rest 14. The outer max keeps
    // perWidth from being 0, which would break the division below, when there are fewer seeds than
    // widths.
    const int perWidth = std::max(1, maxAttempts / std::min(widths, 4));
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        job.attempts = attempt + 1;
        // The min is needed because the division can leave seeds over: in the example above, seeds
        // 198 and 199 would otherwise get width 15.
        job.width = std::min(MAX_WIDTH, firstWidth + attempt / perWidth);
        GridCreatorAction::BoardConfig config;
        config.gameMode = job.list;
        config.gridWidth = job.width;
        config.words = level.placed;
        config.randomCharacters = job.filler;
        config.algoTimeoutInMilliseconds = timeoutMs;
        // Made from the level's identity and the attempt alone, so it does not depend on which
        // thread takes the job or when.
        const uint64_t seed = BuildCommand::Seed(job.language->index, job.list, job.id, attempt);
        config.random.Seed(seed);
        config.clock = ToolClock();
        GridCreatorAction action(std::move(config));  // one action per run: a stopped action stays stopped
        // The tutorial and packs with their own directions skip the search. Their board goes
        // straight into CompletedBoard, so it passes through the same checks as a searched one.
        if (job.tutorial) {
            action.CompletedBoard = PlaceTutorial(job, seed);
        } else if (level.directions != 0xFF) {
            // The lambda returns a reference to this list, which lives until PlaceWords is done.
            const Steps steps = StepsOf(level.directions);
            action.CompletedBoard = PlaceWords(job, seed, [&steps](size_t) -> const Steps& { return steps; });
        } else {
            // An exception costs just this seed. Let out of a worker thread, it would end the
            // whole program.
            try {
                action.Run();
            } catch (const std::exception& e) {
                lastFault = std::string("the generator failed: ") + e.what();
                continue;
            }
        }
        if (!action.Error.empty() || !action.CompletedBoard) {
            lastFault = action.Error.empty() ? "no board was made" : action.Error;
            continue;
        }
        WordLevelCreator::Grid grid = *action.CompletedBoard;
        if (grid.wordPositions.size() != level.placed.size()) {
            lastFault = "not every word could be placed";
            continue;
        }
        // The level file keeps each word as the player sees it.
        for (auto& p : grid.wordPositions) {
            // The search was given the placed forms. Both lists of the source level run in step,
            // so the index of the placed form finds the displayed one.
            auto it = std::find(level.placed.begin(), level.placed.end(), p.word);
            if (it != level.placed.end())
                p.word = level.words[static_cast<size_t>(it - level.placed.begin())];
        }
        for (auto& w : grid.wordsOnLevel) {
            auto it = std::find(level.placed.begin(), level.placed.end(), w);
            if (it != level.placed.end()) w = level.words[static_cast<size_t>(it - level.placed.begin())];
        }
        // The check reads the finished text, after the words have been swapped, so it judges
        // exactly what will be written.
        std::string text = grid.ToJson();
        std::vector<std::string> faults = LevelCheck::Check(text, expect);
        if (faults.empty() && job.tutorial && !BuildCommand::TutorialHolds(text))
            faults.push_back("the tutorial's first two words are not left to right and diagonal");
        if (!faults.empty()) {
            lastFault = faults.front();
            continue;
        }
        // Words should cover at least MIN_WORD_COVER of the board wherever their letters can: a board
        // that crosses its words too much for that is kept only if no later seed does better.
        const bool coverable =
            static_cast<double>(letters) >= BuildCommand::MIN_WORD_COVER * job.width * job.width;
        double cover = WordCover(grid);
        // Boards whose words have too few letters for the minimum are accepted as they are, since
        // more seeds could not help; Run warns about them. The tutorial is exempt as well.
        if (coverable && !job.tutorial && cover < BuildCommand::MIN_WORD_COVER) {
            // The first sound board below the minimum is held back while further seeds are tried;
            // a later board that reaches the minimum is taken at once.
            if (fallback.empty()) {
                fallback = std::move(text);
                fallbackCover = cover;
            }
            // True on the last seed of a width, with perWidth 50 on attempts 49, 99 and so on. If
            // that seed also gives a thin board, the one held back is used rather than trying a
            // wider board. It may be this very board, moved into fallback just above, which is why
            // the text is taken from there.
            const bool lastOfWidth = (attempt + 1) % perWidth == 0 || attempt + 1 == maxAttempts;
            if (!lastOfWidth) continue;
            text = std::move(fallback);
            cover = fallbackCover;
        }
        Finish(job, std::move(text), cover);
        return;
    }
    // A failed job gets its first width back; the text in error is what tells Run about the
    // failure.
    job.width = firstWidth;
    job.error = level.file + ":" + std::to_string(level.line) + ": no sound board after " +
                std::to_string(maxAttempts) + " seeds (last: " + lastFault + ")";
}

// Runs task(i) for every i below count on `threads` threads; meanwhile calls tick(done so far) on
// this thread about every 100 ms.
template <class Task, class Tick>
void OnAllCores(size_t count, int threads, Task task, Tick tick) {
    // Workers draw the next index from this counter, so each index goes to one thread and a slow
    // task does not hold up the others.
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(threads, 1); ++t)
        pool.emplace_back([&] {
            for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
                task(i);
                {
                    // done changes under the lock so that the waiting thread cannot miss a change
                    // between testing the count and going to sleep.
                    std::lock_guard lock(mutex);
                    done.fetch_add(1);
                }
                finished.notify_one();
            }
        });
    {
        std::unique_lock lock(mutex);
        // With a count of 0 the loop is skipped and tick is not called, which the progress line
        // needs because it divides by the number of levels.
        while (done.load() < count) {
            // Wakes after 100 ms or when a task ends, whichever comes first. tick runs with the
            // lock held, and a worker that has just finished a task waits for it, so tick should
            // stay short.
            finished.wait_for(lock, std::chrono::milliseconds(100));
            tick(done.load());
        }
    }
    // The threads use this function's local variables by reference, so they must end before it
    // returns. Joining also makes their results visible to the caller.
    for (auto& t : pool) t.join();
}

}  // namespace

namespace {

// The widest board whose cells `letters` can cover to `cover`, and the narrowest they cover no more
// densely than `dense`.
int WidthFor(size_t letters, double cover) {
    // Rounded down, as one cell more per side would fall below the cover: 40 letters at 0.5 give
    // the root of 80, about 8.9, so 8.
    return static_cast<int>(std::floor(std::sqrt(static_cast<double>(letters) / cover)));
}
int RoomFor(size_t letters, double dense) {
    // Rounded up, so that the board is not denser than asked: 40 letters at 0.8 give the root of
    // 50, about 7.1, so 8.
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(letters) / dense)));
}

// Adds up the word lengths as if no words crossed, and gives the longest as well. An empty list
// gives 0 for both.
size_t LetterCount(const std::vector<std::string>& placed, size_t* longest) {
    size_t letters = 0;
    *longest = 0;
    for (const std::string& w : placed) {
        const size_t n = engine::Utf8::Length(w);
        *longest = std::max(*longest, n);
        letters += n;
    }
    return letters;
}

}  // namespace

int BuildCommand::NormalWidth(int pack, int packs, const std::vector<std::string>& placed) {
    // Boards grow with the packs, but never past the width the words can still fill, never so small
    // that they crowd, and never narrower than the longest word.
    size_t longest = 0;
    const size_t letters = LetterCount(placed, &longest);
    // Grows from 5 to 12 over the packs: with 10 packs, pack 5 gives 5 + 4 = 9 and pack 9 gives 5
    // + 7 = 12. Multiplying before the integer division is what gives the steps in between.
    const int grown = 5 + (packs > 0 ? pack * 8 / packs : 0);
    // The cover limit only holds back the growth. Room for the letters and the longest word are
    // applied after it and win when they ask for more.
    const int width = std::max({std::min(grown, WidthFor(letters, TARGET_WORD_COVER)),
                                RoomFor(letters, MAX_WORD_COVER), static_cast<int>(longest)});
    return std::clamp(width, 5, MAX_WIDTH);
}

int BuildCommand::TutorialWidth(const std::vector<std::string>& placed) {
    // The first board the player meets keeps a cell to spare beside its longest word.
    size_t longest = 0;
    // Only the longest word matters here; the letter count is dropped. A longest word of 6 letters
    // gives a width of 7.
    LetterCount(placed, &longest);
    return std::clamp(static_cast<int>(longest) + 1, 5, MAX_WIDTH);
}

int BuildCommand::DailyWidth(const std::vector<std::string>& placed) {
    // As small as the words fit with room to place them.
    size_t longest = 0;
    const size_t letters = LetterCount(placed, &longest);
    // The largest of the three demands wins: with a longest word of 4 letters and few letters in
    // all, the board is still 6 wide.
    return std::clamp(std::max({static_cast<int>(longest), RoomFor(letters, MAX_WORD_COVER), 6}), 5,
                      MAX_WIDTH);
}

// Makes a string in which each letter stands as often as its share of the counts, so that a
// uniform draw from it follows the language. Letters missing from used, or with no positive count,
// are left out and do not weigh on the others.
std::u32string BuildCommand::Filler(const std::vector<std::pair<char32_t, long long>>& counts,
                                    const std::u32string& used) {
    long double total = 0;
    for (const auto& [letter, n] : counts)
        if (used.find(letter) != std::u32string::npos && n > 0) total += static_cast<long double>(n);
    std::u32string filler;
    // Without this the division below would be by zero. The empty result is what Run tests for.
    if (total <= 0) return filler;
    for (const auto& [letter, n] : counts) {
        if (used.find(letter) == std::u32string::npos || n <= 0) continue;
        // If FILLER_SLOTS were 100, counts of 600, 300 and 100 would give 60, 30 and 10 places.
        // Rounding can make the string a little longer or shorter than FILLER_SLOTS, and a letter
        // worth less than half a place gets none.
        const auto places =
            static_cast<size_t>(std::llround(static_cast<long double>(n) * FILLER_SLOTS / total));
        filler.append(places, letter);
    }
    return filler;
}

// Packs the parts into separate bit ranges: attempt from bit 0, id from 16, list from 40 and
// language from 48. Language 0, list 1, id 2, attempt 3 give 0x0001010000020003. The parts stay
// apart while attempt is below 65536 and id below 2 to the 24th. Any change here gives every level
// new seeds and so other boards.
uint64_t BuildCommand::Seed(int language, int list, int id, int attempt) {
    return (static_cast<uint64_t>(language + 1) << 48) ^ (static_cast<uint64_t>(list) << 40) ^
           (static_cast<uint64_t>(id) << 16) ^ static_cast<uint64_t>(attempt);
}

// Reads the finished level text back instead of trusting the placing code. Text that cannot be
// read, or with fewer than two words, does not hold.
bool BuildCommand::TutorialHolds(const std::string& levelText) {
    LevelDataJson::Content content;
    std::string error;
    if (!LevelDataJson::Read(levelText, content, error) || content.words.size() < 2) return false;
    std::vector<WordData> words;
    for (const WordPosition& p : content.words) {
        WordData w;
        w.word = p.word;
        w.horizontal = p.horizontal;
        w.vertical = p.vertical;
        words.push_back(w);
    }
    // The same ordering that PlaceWords uses, so words[0] and words[1] are the ones it placed
    // first and second.
    LevelData::OrderWords(words);
    const bool first = words[0].horizontal == 1 && words[0].vertical == 0;
    // A step in both row and column is a diagonal, whichever way it runs.
    const bool second = words[1].horizontal != 0 && words[1].vertical != 0;
    return first && second;
}

// The options are bound to this object's members, so it must stay in place until the command line
// has been parsed. The values the members hold beforehand are the defaults.
BuildCommand::BuildCommand(CLI::App& tool) {
    command_ =
        tool.add_subcommand("build", "Build every level, info text and the catalogue of every language");
    command_->footer(
        "Reads <content>/<lang>/normal.txt and daily.txt (lang: en, es, pt, de, fr) and\n"
        "<content>/blocklist/<lang>.txt, and writes <out>/DataFile/Catalogue.json and\n"
        "<out>/DataFile/Levels/<n>_<Language>/{Normal,Daily}/<ID>.json and <ID>_Infor.txt.\n"
        "The same sources give the same bytes. Nothing is written when a source is faulty, and the\n"
        "catalogue only when every level is sound.\n"
        "Exit status: 0 built, 1 a level could not be built, 2 bad input or output error.\n");
    command_->add_option("--content", content, "Folder of the content sources")->capture_default_str();
    command_->add_option("--out", out, "Folder the game reads its assets from")->capture_default_str();
    command_->add_option("--blocklist", blocklistDir,
                         "Folder of the blocklists (default: <content>/blocklist)");
    command_->add_option("--jobs,-j", jobs, "Worker threads (0: all cores)")->check(CLI::NonNegativeNumber);
    command_->add_option("--timeout-ms", timeoutMs, "Time budget of one generator run")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command_->add_option("--max-seeds", maxAttempts, "Seeds tried per level before giving up")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
}

bool BuildCommand::Selected() const {
    return command_->parsed();
}

// Works in stages, each of which must succeed before the next begins: read and check the sources,
// build the boards in memory, write the level files, write the catalogue. A fault in the sources
// or a failed level therefore returns before any file is touched.
int BuildCommand::Run() {
    const auto started = std::chrono::steady_clock::now();
    const std::string blockDir = blocklistDir.empty() ? content + "/blocklist" : blocklistDir;
    std::vector<std::string> problems;
    std::vector<LanguageSource> sources;
    std::vector<Job> work;
    for (const LanguageInfo& language : LanguageTable::All()) {
        sources.push_back(
            ContentSource::Read(content, language.code, language.dailyName, problems, language.elisions));
    }
    // A second loop, begun once sources is complete: jobs keep pointers to its levels, and adding
    // to the vector could move them. The index li fits both lists because sources was filled in
    // table order.
    for (size_t li = 0; li < sources.size(); ++li) {
        const LanguageInfo& language = LanguageTable::All()[li];
        const LanguageSource& source = sources[li];
        std::u32string alphabet;
        std::string error;
        WordListCheck::Alphabet(language.alphabet, alphabet, error);
        std::vector<std::string> blocklist;
        std::string text;
        const std::string blockFile = blockDir + "/" + language.code + ".txt";
        // A missing blocklist is only a warning: the list stays empty and the build goes on.
        if (ContentSource::ReadFile(blockFile, text)) {
            blocklist = ContentSource::ReadWordList(text);
        } else {
            std::cerr << "build: warning: no blocklist \"" << blockFile << "\"\n";
        }
        // The filler: the language's letter counts, among the letters its words use.
        const std::string lettersFile = content + "/" + language.code + "/letters.txt";
        std::string filler;
        if (!ContentSource::ReadFile(lettersFile, text)) {
            problems.push_back(lettersFile +
                               ": cannot be read (python3 tools/make_letter_frequencies.py makes it)");
        } else {
            const std::vector<std::pair<char32_t, long long>> counts =
                ContentSource::ReadLetterCounts(text, lettersFile, alphabet, problems);
            // Collects each letter of the normal and daily words once; the filler draws on these,
            // so no letter appears on a board that the language's words do not use.
            std::u32string used;
            for (const auto* levels : {&source.normal, &source.daily})
                for (const SourceLevel& level : *levels)
                    for (const std::string& w : level.placed)
                        for (char32_t c : engine::Utf8::Decode(w))
                            if (used.find(c) == std::u32string::npos) used.push_back(c);
            filler = engine::Utf8::Encode(Filler(counts, used));
            if (filler.empty() && !counts.empty())
                problems.push_back(lettersFile + ": counts none of the letters the levels use");
        }
        const int packs = static_cast<int>(source.packs.size());
        for (int list = 0; list < 2; ++list) {
            const auto& levels = list == 0 ? source.normal : source.daily;
            for (size_t i = 0; i < levels.size(); ++i) {
                const SourceLevel& level = levels[i];
                Job job;
                job.language = &language;
                job.list = list;
                // The id is the place in the list. It goes into the file name and the seed, so
                // putting a level in the middle renumbers those after it and changes their boards.
                job.id = static_cast<int>(i);
                job.level = &level;
                // The first normal level of each language is its tutorial.
                job.tutorial = list == 0 && i == 0;
                job.blocklist = blocklist;
                job.alphabet = alphabet;
                job.filler = filler;
                job.width = job.tutorial ? TutorialWidth(level.placed)
                            : list == 0  ? NormalWidth(level.pack, packs, level.placed)
                                         : DailyWidth(level.placed);
                const std::string where = level.file + ":" + std::to_string(level.line);
                // Messages about a single word begin with the place already, through the callback;
                // the others get it put in front, so that each problem names its file and line.
                for (const std::string& p : WordListCheck::Check(
                         job.width, level.placed, alphabet,
                         [&](size_t k) { return where + ": word " + std::to_string(k + 1); }))
                    problems.push_back(p.rfind(where, 0) == 0 ? p : where + ": " + p);
                // The tutorial check also depends on this, as it looks at the first two words.
                if (level.placed.size() < 2) problems.push_back(where + ": a level needs at least two words");
                work.push_back(std::move(job));
            }
        }
    }
    // Problems are gathered over all languages first, so one run shows them all.
    if (!problems.empty()) {
        for (const std::string& p : problems) std::cerr << "build: " << p << "\n";
        std::cerr << "build: " << problems.size() << " problem(s) in the sources; nothing written\n";
        return 2;
    }

    // The levels, on all cores; the progress line on a terminal.
    const int threads = jobs > 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());
    // The progress line rewrites itself with a carriage return, which would only clutter a log
    // file.
    const bool terminal = ::isatty(STDERR_FILENO);
    const auto made = std::chrono::steady_clock::now();
    // Each task changes just its own element and the vector is not resized meanwhile, so the jobs
    // need no lock.
    OnAllCores(
        work.size(), threads, [&](size_t i) { BuildOne(work[i], timeoutMs, maxAttempts); },
        [&](size_t done) {
            if (!terminal) return;
            // The bar has 30 places: 45 of 120 levels give 11 marks and 19 dots.
            const int bar = static_cast<int>(30 * done / work.size());
            std::fprintf(stderr, "\rbuilding [%s%s] %zu/%zu levels", std::string(bar, '#').c_str(),
                         std::string(30 - bar, '.').c_str(), done, work.size());
            std::fflush(stderr);
        });
    if (terminal) std::fprintf(stderr, "\n");
    const double makeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();

    int failed = 0;
    // Errors are printed after the threads have ended and in the order of the jobs, so the output
    // does not depend on which level finished first.
    for (const Job& job : work)
        if (!job.error.empty()) {
            std::cerr << "build: " << job.error << "\n";
            ++failed;
        }
    if (failed) {
        std::cerr << "build: " << failed << " level(s) could not be built; nothing written\n";
        return 1;
    }
    // Boards whose words cannot cover MIN_WORD_COVER of them: the longest word sets the width.
    for (const Job& job : work)
        if (!job.tutorial && job.cover < MIN_WORD_COVER)
            std::cerr << "build: warning: " << job.level->file << ":" << job.level->line
                      << ": words cover only " << static_cast<int>(job.cover * 100 + 0.5) << "% of the "
                      << job.width << "x" << job.width
                      << " board its longest word needs (more or shorter words would fill it)\n";

    // Level files and info texts, flushed to disk together, then the catalogue.
    std::set<fs::path> folders;
    // Many levels share a folder; the set leaves each to be created once.
    for (const Job& job : work) folders.insert(fs::path(out) / fs::path(ResourceBase(job)).parent_path());
    for (const fs::path& folder : folders) {
        // The error code is not looked at here: if a folder is missing, creating the temporary
        // file in it fails and Add reports that.
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
    std::string error;
    {
        // The batch lives in its own block, so any temporary files left are removed on the way
        // out, also on the early return.
        AtomicFile::Batch files;
        bool written = true;
        for (const Job& job : work) {
            const std::string base = out + "/" + ResourceBase(job);
            // The info text is added only if the level text went well, so error still holds the
            // message of the first failure.
            written = files.Add(base + ".json", job.levelText, error) &&
                      files.Add(base + "_Infor.txt", job.infoText, error);
            if (!written) break;
        }
        // A failing Commit may leave some level files already replaced, but the return comes
        // before the catalogue is written.
        if (!written || !files.Commit(error)) {
            std::cerr << "build: " << error << "\n";
            return 2;
        }
    }
    // The ordered kind keeps the keys as they are added here, so the text comes out in the same
    // order each time.
    nlohmann::ordered_json catalogue;
    catalogue["format"] = 1;
    catalogue["languages"] = nlohmann::ordered_json::array();
    for (size_t li = 0; li < sources.size(); ++li) {
        const LanguageInfo& language = LanguageTable::All()[li];
        nlohmann::ordered_json entry;
        entry["index"] = language.index;
        entry["name"] = language.name;
        entry["packs"] = nlohmann::ordered_json::array();
        for (size_t p = 0; p < sources[li].packs.size(); ++p)
            entry["packs"].push_back({{"packName", sources[li].packs[p]}, {"index", p}});
        entry["levels"] = nlohmann::ordered_json::array();
        entry["dailyLevels"] = nlohmann::ordered_json::array();
        for (const Job& job : work) {
            // Compares addresses, which works because the job's pointer and this reference both
            // come from the same language table.
            if (job.language != &language) continue;
            // The catalogue names both files without their endings, .json and .txt.
            const std::string base = ResourceBase(job);
            (job.list == 0 ? entry["levels"] : entry["dailyLevels"])
                .push_back({{"ID", job.id}, {"levelFile", base}, {"infoText", base + "_Infor"}});
        }
        catalogue["languages"].push_back(std::move(entry));
    }
    std::error_code ec;
    fs::create_directories(fs::path(out) / "DataFile", ec);
    // Written last, so a new catalogue appears only after the level files it names are in place.
    if (!AtomicFile::Write(out + "/DataFile/Catalogue.json", catalogue.dump(1) + "\n", error)) {
        std::cerr << "build: " << error << "\n";
        return 2;
    }

    // Summary.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    size_t reseeded = 0;
    // The comparison adds 1 for each level that needed more than its first seed.
    for (const Job& job : work) reseeded += job.attempts > 1;
    for (size_t li = 0; li < sources.size(); ++li)
        std::cout << LanguageTable::All()[li].code << ": " << sources[li].packs.size() << " packs, "
                  << sources[li].normal.size() << " normal levels, " << sources[li].daily.size()
                  << " daily levels\n";
    std::cout << "built " << work.size() << " levels in " << seconds << " s on " << threads << " threads ("
              << reseeded << " needed another seed; boards made in " << makeSeconds << " s) into " << out
              << "/DataFile\n";
    return 0;
}

}  // namespace levelgen
