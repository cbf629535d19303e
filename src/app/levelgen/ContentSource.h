#pragma once
// The content sources of one language (content/<lang>/normal.txt and daily.txt), read into levels.
// Every problem is one message naming the source file and line.
//
//   normal.txt:  pack: Name            then exactly ten   level: Name | WORD, WORD, ...
//   daily.txt:   quote: The quotation, as written. | Author
//
// A daily level's words are the quotation's words of three or more letters: the written form keeps
// inner apostrophes and hyphens ("DON'T"), the board form is its letters only ("DONT"); a word
// that comes back in the same quotation is searched for once. An elided article or pronoun before
// an apostrophe (French "l'", "c'", "qu'", ... : the language's `elisions`) stays text: only the word
// after it is hidden and searched (C'EST gives EST, QU'ON gives ON, L'HIVER gives HIVER), and the
// game's quote panel shows the prefix as text before the word's cells.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

struct SourceLevel {
    std::string name;                 // line 0 of the info text
    std::vector<std::string> words;   // written form, upper case
    std::vector<std::string> placed;  // board form (letters only), same order
    std::string quote;                // daily levels: the quotation and its author
    std::string author;
    int pack = 0;  // normal levels: the pack, from 0
    // The directions its words may run in: bit d for WordLevelCreator::Grid::WordDirection d (all eight
    // unless a "directions:" line before its pack says otherwise).
    uint8_t directions = 0xFF;
    std::string file;  // where it comes from
    int line = 0;
};

struct LanguageSource {
    std::vector<std::string> packs;
    std::vector<SourceLevel> normal;
    std::vector<SourceLevel> daily;
};

class ContentSource {
  public:
    static constexpr int LevelsPerPack = 10;

    // Reads content/<code>/normal.txt and daily.txt under `contentDir`; problems are appended.
    static LanguageSource Read(const std::string& contentDir, const std::string& code,
                               const std::string& dailyName, std::vector<std::string>& problems,
                               const std::vector<std::string>& elisions = {});
    // The parsers on text (`file` names it in messages).
    static void ParseNormal(std::string_view text, const std::string& file, LanguageSource& out,
                            std::vector<std::string>& problems);
    static void ParseDaily(std::string_view text, const std::string& file, const std::string& dailyName,
                           LanguageSource& out, std::vector<std::string>& problems,
                           const std::vector<std::string>& elisions = {});
    // The quotation's words of 3+ letters: written form (upper case, outer punctuation removed) and
    // board form (letters only). Repeated words are kept once. A word that starts with one of
    // `elisions` (upper case, without the apostrophe) and an apostrophe gives only what follows the
    // apostrophe, when that has two letters or more. `conflicts`, when given, receives each word
    // the game's panel would read otherwise than this (it hides the part after a word's first
    // apostrophe whenever that part is a level word).
    static void QuoteWords(std::string_view quote, std::vector<std::string>& written,
                           std::vector<std::string>& placed, const std::vector<std::string>& elisions = {},
                           std::vector<std::string>* conflicts = nullptr);
    // A letter-count list (content/<lang>/letters.txt): lines "LETTER COUNT", '#' comments and blank
    // lines skipped, letters outside `alphabet` (never on a board) ignored. A line that is not one
    // letter and a whole number, or a letter given twice, is a problem naming the file and line.
    static std::vector<std::pair<char32_t, long long>> ReadLetterCounts(std::string_view text,
                                                                        const std::string& file,
                                                                        const std::u32string& alphabet,
                                                                        std::vector<std::string>& problems);
    // The list of a "directions:" line ("right, down", "all"; names as in the level tool's reports):
    // the mask of WordLevelCreator::Grid::WordDirection bits, or false with the reason.
    static bool ParseDirections(std::string_view text, uint8_t& mask, std::string& error);
    // The whole text of a file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& text);
    // One-line-per-word list (blocklists): upper case, '#' comments and blank lines skipped.
    static std::vector<std::string> ReadWordList(std::string_view text);
};

}  // namespace levelgen
