#pragma once
// `wordsearch-levelgen build --content DIR --out DIR`: every level, info text and the catalogue of
// every language, built from the content sources (see ContentSource) on all cores.
//
// Layout under --out (resource paths are relative to it, as the game reads assets/):
//   DataFile/Catalogue.json
//   DataFile/Levels/<n>_<Language>/Normal/<ID>.json and <ID>_Infor.txt
//   DataFile/Levels/<n>_<Language>/Daily/<ID>.json  and <ID>_Infor.txt
//
// Reproducible: level k of a list is generated with seeds derived from its language, list and ID
// (the next seed when a board is unfair or misses a word), so the same sources give the same bytes.
// Every level is read back with the game's reader and checked (LevelCheck) before anything is
// written; the catalogue is written last, and only when every level is sound.
//
// The cells no word covers get letters drawn in the proportions of the language's own letters
// (content/<lang>/letters.txt, counted from its extra-word dictionary by
// tools/make_letter_frequencies.py), among the letters its level words use: so a board's filler
// reads like the language, and no letter turns up only as filler, marking itself as a decoy.
#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace levelgen {

struct SourceLevel;

class BuildCommand {
  public:
    explicit BuildCommand(CLI::App& tool);
    bool Selected() const;
    // Exit code: 0 built, 1 a level could not be built, 2 bad input or an output error.
    int Run();

    // Words cover at least MIN_WORD_COVER of a board wherever their letters can; widths aim at
    // TARGET_WORD_COVER and stay below MAX_WORD_COVER so that the search has room.
    static constexpr double MIN_WORD_COVER = 0.40;
    static constexpr double TARGET_WORD_COVER = 0.45;
    static constexpr double MAX_WORD_COVER = 0.65;
    // Board width of a normal level of pack `pack` (from 0) of `packs`, from its words (board forms).
    static int NormalWidth(int pack, int packs, const std::vector<std::string>& placed);
    // Board width of the tutorial (the first normal level) from its words.
    static int TutorialWidth(const std::vector<std::string>& placed);
    // Board width of a daily level from its words (board forms).
    static int DailyWidth(const std::vector<std::string>& placed);
    // The seed of one generation attempt.
    static uint64_t Seed(int language, int list, int id, int attempt);
    // True when the first two words in display order lie left to right and on a diagonal.
    static bool TutorialHolds(const std::string& levelText);
    // The letters the filler is drawn from, uniformly: each letter of `counts` that `used` holds,
    // repeated in proportion to its count over FILLER_SLOTS places (a letter too rare for one place
    // is left out), in the order of `counts`.
    static constexpr int FILLER_SLOTS = 1000;
    static std::u32string Filler(const std::vector<std::pair<char32_t, long long>>& counts,
                                 const std::u32string& used);

    std::string content = "content";
    std::string out = "assets";
    std::string blocklistDir;  // default: <content>/blocklist
    int jobs = 0;              // 0: all cores
    int64_t timeoutMs = 5000;
    int maxAttempts = 2000;

  private:
    CLI::App* command_ = nullptr;
};

}  // namespace levelgen
