/*
 * Turns a word list into one level file. The constructor binds the command's options to the public
 * members, and Run reads those members after the parse. Run tests the output path, alphabet, words
 * and blocklist before any board is drawn, so bad input costs no search time. It then draws
 * boards, each from its own seed, until LevelCheck::Fairness finds no fault in one. The level text
 * is written last, after the exits for bad input, failed draws and missing words.
 */
#include "app/levelgen/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <optional>
#include <iostream>
#include <set>
#include <sstream>

#include "app/levelgen/AtomicFile.h"
#include "app/levelgen/ContentSource.h"
#include "app/levelgen/LevelCheck.h"
#include "app/levelgen/ToolClock.h"
#include "app/levelgen/WordListCheck.h"
#include "data/LevelDataJson.h"
#include "engine/Utf8.h"
#include "generator/GridCreatorAction.h"
#include "generator/Letters.h"

namespace levelgen {

using WordLevelCreator::Grid;
using WordLevelCreator::GridCreatorAction;
using WordLevelCreator::Letters;

namespace {

// Empty pieces are kept so that the word check sees them: "CAT,,DOG" gives "CAT", "" and "DOG",
// and a trailing comma gives an empty last word. Only a wholly empty text gives no words. Spaces
// around a comma stay part of the word.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    if (text.empty()) return words;
    size_t begin = 0;
    while (true) {
        const size_t comma = text.find(',', begin);
        // For "CAT,HORSE" the first pass finds the comma at 3 and takes three letters from 0; the
        // second starts at 4, finds no comma and takes the rest.
        words.push_back(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return words;
}

// The seed of a re-draw: the given seed for the first board, then a new stream for each re-draw.
uint64_t DrawSeed(uint64_t seed, int attempt) {
    // The first board uses the seed untouched, so the seed given by the user is exactly the one
    // the generator gets.
    if (attempt == 0) return seed;
    // Unsigned arithmetic wraps by definition, so a large seed is fine. The multipliers are odd
    // and the xor-shifts can be undone, so under one seed two different re-draws never get the
    // same value.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(attempt);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// The options keep references to this object's members, so the object must stay at its address and
// alive until the command line has been parsed.
GenerateCommand::GenerateCommand(CLI::App& tool) {
    // Set before the options are added, because capture_default_str copies the value of that
    // moment into the help text.
    alphabet = WordListCheck::DefaultAlphabet;
    command_ = tool.add_subcommand("generate",
                                   "Generate one level: place the words on a board and write its level file");
    command_->footer(
        "Words are upper-cased; a word given as two words (\"ICE CREAM\") is placed without the space.\n"
        "The level file goes to --out (or stdout); the placed words are listed on stdout, or on stderr\n"
        "when the level itself goes to stdout. Every board is fair, as the build's are: no word of the\n"
        "level can be read at a second place and no word of --blocklist can be read at all; a board that\n"
        "is not is drawn again with the next seed of the run, up to --attempts boards. The same input and\n"
        "seed give the same level whenever every word is placed within the time budget.\n"
        "Exit status: 0 done, 1 a word could not be placed or no fair board was found, 2 bad input or\n"
        "output error.\n");
    // No range validator is attached here; Run passes the width to WordListCheck::Check together
    // with the words.
    command_->add_option("--width", width, "Board width and height, 3 to 20")->required();
    command_->add_option("--words", words, "The words, separated by commas: CAT,HORSE,MOUSE")->required();
    command_->add_option("--mode", mode, "Level type: 0 word search, 1 quote level")
        ->check(CLI::IsMember({0, 1}))
        ->capture_default_str();
    command_->add_option("--seed", seed, "Seed of the random choices")->capture_default_str();
    command_
        ->add_option("--timeout-ms", timeoutMs,
                     "Time budget in milliseconds; 0 searches exhaustively (and may take long)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command_->add_option("--alphabet", alphabet, "Letters allowed in words and used for the blank cells")
        ->capture_default_str();
    command_->add_option("--out", out, "Level file to write (default: stdout)");
    command_->add_option("--blocklist", blocklist,
                         "Word list (one word a line, # comments) never to show on the board");
    // The lower bound keeps the draw loop in Run from ending without a single board, which would
    // leave its failure message without a reason.
    command_->add_option("--attempts", attempts, "Boards drawn at most until one is fair")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    command_->add_flag("--allow-missing", allowMissing,
                       "Write the level even when some words could not be placed");
}

// Becomes true when the tool parses a command line that names this subcommand, so ask only after
// the parse.
bool GenerateCommand::Selected() const {
    return command_->parsed();
}

// The members must be filled first. The validators added in the constructor act only during a
// parse, so a front end that sets the members itself has to keep to the same ranges.
int GenerateCommand::Run() {
    // Before any work: an --out that may not be replaced fails at once.
    if (std::string outError; !out.empty() && !AtomicFile::CheckTarget(out, outError)) {
        std::cerr << "generate: " << outError << "\n";
        return 2;
    }
    std::u32string alphabetLetters;
    std::string alphabetError;
    // The decoded letters serve twice: the words are checked against them, and the generator gets
    // them re-encoded as its filler letters.
    if (!WordListCheck::Alphabet(alphabet, alphabetLetters, alphabetError)) {
        std::cerr << "generate: " << alphabetError << "\n";
        return 2;
    }
    const std::vector<std::string> given = SplitWords(words);
    const std::vector<std::string> problems = WordListCheck::Check(width, given, alphabetLetters);
    if (!problems.empty()) {
        // All problems are printed before leaving, so the user can correct the whole word list in
        // one go.
        for (const std::string& p : problems) std::cerr << "generate: " << p << "\n";
        return 2;
    }

    std::vector<std::string> blocked;
    if (!blocklist.empty()) {
        std::string text;
        if (!ContentSource::ReadFile(blocklist, text)) {
            std::cerr << "generate: cannot read the blocklist \"" << blocklist << "\"\n";
            return 2;
        }
        for (const std::string& word : ContentSource::ReadWordList(text)) {
            std::u32string letters;
            // Blocklist entries are brought to the same form as the placed words, since both are
            // compared with the letters on the board.
            WordListCheck::PlacedForm(engine::Utf8::ToUpper(word), letters);
            // An entry that leaves no letters cannot be read anywhere, so it is dropped.
            if (!letters.empty()) blocked.push_back(Letters::Encode(letters));
        }
    }

    std::vector<std::string> placedForms;  // in the given order
    for (const std::string& word : given) {
        std::u32string letters;
        WordListCheck::PlacedForm(word, letters);
        placedForms.push_back(Letters::Encode(letters));
    }

    // Boards are drawn until one is fair.
    std::optional<Grid> fair;
    std::string lastFault;
    int drawn = 0;
    // Only an unfair board leads to another draw. A generator failure or a board that was not
    // completed ends the run from inside the loop.
    for (int attempt = 0; attempt < attempts && !fair; ++attempt) {
        // A new action for each draw keeps anything left from the previous board out of the next
        // one; the seed is the only setting that differs between draws.
        GridCreatorAction action;
        GridCreatorAction::BoardConfig& config = action.Config;
        config.gameMode = mode;
        config.gridWidth = width;
        config.words = placedForms;
        config.randomCharacters = Letters::Encode(alphabetLetters);
        config.algoTimeoutInMilliseconds = timeoutMs;
        config.random.Seed(DrawSeed(seed, attempt));
        config.clock = ToolClock();
        try {
            action.Run();
        } catch (const std::exception& e) {
            std::cerr << "generate: the generator failed: " << e.what() << "\n";
            return 2;
        }
        if (!action.Error.empty() || !action.CompletedBoard) {
            // Failing to place the words is a normal outcome and gives status 1; any other error,
            // or no board at all, gives 2. Words left off a completed board are handled after the
            // loop.
            const bool missing = action.Error == GridCreatorAction::CouldNotPlaceAll;
            std::cerr << "generate: " << (action.Error.empty() ? "no board was made" : action.Error) << "\n";
            return missing ? 1 : 2;
        }
        // Attempts that did not complete have already returned, so this is also the number of the
        // current draw: a board accepted at attempt 2 is reported as draw 3.
        ++drawn;
        const Grid& board = *action.CompletedBoard;
        // Fairness works on the content form of a level, so the board is copied into one directly,
        // without going through its JSON text.
        LevelDataJson::Content content;
        content.gameMode = board.gameMode;
        content.gridWidth = board.gridWidth;
        content.grid = board.gridCharacters;
        for (const auto& p : board.wordPositions)
            content.words.push_back({p.word, p.xBegin, p.yBegin, p.vertical, p.horizontal});
        const std::vector<std::string> faults = LevelCheck::Fairness(content, blocked);
        // A fair board is copied out because the action goes out of scope with this pass. Of an
        // unfair one only the first fault is kept, for the message after the last attempt.
        if (faults.empty())
            fair = *action.CompletedBoard;
        else
            lastFault = faults.front();
    }
    if (!fair) {
        std::cerr << "generate: no fair board in " << drawn << " draw(s): " << lastFault
                  << " (more --attempts, a wider board or other words may help)\n";
        return 1;
    }

    // When the level itself goes to stdout the report moves to stderr, so stdout can be piped on
    // as a plain level file.
    std::ostream& report = out.empty() ? std::cerr : std::cout;
    const Grid& grid = *fair;

    // Compared in the placed form, because that is what the generator was given, not the words as
    // typed.
    std::set<std::string> placed(grid.wordsOnLevel.begin(), grid.wordsOnLevel.end());
    std::vector<std::string> missing;
    for (const std::string& word : placedForms)
        if (!placed.count(word)) missing.push_back(word);

    report << "placed " << grid.wordPositions.size() << " of " << placedForms.size() << " words on the "
           << width << "x" << width << " board (seed " << seed;
    if (drawn > 1) report << ", fair on draw " << drawn;
    report << "):\n";
    for (const auto& p : grid.wordPositions) {
        // The board stores a direction as a row step and a column step, so its name is found by
        // trying the eight directions until both steps match. A word with vertical 1 and
        // horizontal 0 matches the direction that goes one row down per letter.
        int d = 0;
        for (; d < 8; ++d) {
            int rowInc = 0, colInc = 0;
            Grid::WordDirectionToRowColInc(static_cast<Grid::WordDirection>(d), rowInc, colInc);
            if (rowInc == p.vertical && colInc == p.horizontal) break;
        }
        // Despite the names, xBegin is the row and yBegin the column; both count from 0.
        report << "  " << p.word << " at row " << p.xBegin << ", column " << p.yBegin << ", "
               << Grid::DirectionName(static_cast<Grid::WordDirection>(d)) << "\n";
    }
    if (!missing.empty()) {
        report << "not placed:";
        for (const std::string& word : missing) report << " " << word;
        report << "\n";
        // Leaving here keeps an incomplete level from being written. With allowMissing the words
        // are still listed, but the run goes on and can end with 0.
        if (!allowMissing) {
            std::cerr << "generate: " << missing.size() << " word(s) could not be placed; nothing written "
                      << "(a wider board, fewer words, a longer --timeout-ms or --allow-missing may help)\n";
            return 1;
        }
    }

    const std::string text = grid.ToJson();
    if (out.empty()) {
        std::cout << text << "\n";
        // Output is buffered, so the stream is flushed before it is tested; otherwise a full disk
        // or closed pipe could go unnoticed and the status would be 0.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "generate: cannot write the level to stdout\n";
            return 2;
        }
    } else {
        std::string error;
        if (!AtomicFile::Write(out, text, error)) {
            std::cerr << "generate: " << error << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace levelgen
