#pragma once
// The content sources of one language (content/<lang>/normal.txt and daily.txt), read into levels.
// Every problem is one message naming the source file and line.
//
//   normal.txt:  pack: Name            then exactly ten   level: Name | WORD, WORD, ...
//   daily.txt:   quote: The quotation, as written. | Author
//
// A daily level's words are the quotation's words of three or more letters: the written form keeps
// inner apostrophes and hyphens ("DON'T"), the board form is its letters only ("DONT"); a word
// that comes back in the same quotation is searched for once.
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct SourceLevel {
    std::string name;                 // line 0 of the info text
    std::vector<std::string> words;   // written form, upper case
    std::vector<std::string> placed;  // board form (letters only), same order
    std::string quote;                // daily levels: the quotation and its author
    std::string author;
    int pack = 0;      // normal levels: the pack, from 0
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
                               const std::string& dailyName, std::vector<std::string>& problems);
    // The parsers on text (`file` names it in messages).
    static void ParseNormal(std::string_view text, const std::string& file, LanguageSource& out,
                            std::vector<std::string>& problems);
    static void ParseDaily(std::string_view text, const std::string& file, const std::string& dailyName,
                           LanguageSource& out, std::vector<std::string>& problems);
    // The quotation's words of 3+ letters: written form (upper case, outer punctuation removed) and
    // board form (letters only). Repeated words are kept once.
    static void QuoteWords(std::string_view quote, std::vector<std::string>& written,
                           std::vector<std::string>& placed);
    // One-line-per-word list (blocklists): upper case, '#' comments and blank lines skipped.
    static std::vector<std::string> ReadWordList(std::string_view text);
};

}  // namespace levelgen
