#pragma once
// `wordsearch-levelgen verify DIR`: the checks of `build` on a built catalogue. DIR is the folder
// the game reads its assets from (it holds DataFile/Catalogue.json). Every level of every language
// is read with the game's reader and checked (LevelCheck): the language's alphabet, at least two
// words, a fair board; normal levels are word-search levels, daily levels quote levels whose words
// are the quotation's (line 1 of the info text, which also needs its name and author). Each fault is
// one line naming the file; the first normal level is the tutorial (see BuildCommand::TutorialHolds); the exit status is non-zero on any fault.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace levelgen {

class VerifyCommand {
  public:
    explicit VerifyCommand(CLI::App& tool);
    bool Selected() const;
    // Exit code: 0 sound, 1 faults found, 2 the catalogue could not be read.
    int Run();

    // The check itself; faults are appended, the number of levels checked is returned.
    static int Verify(const std::string& dir, const std::string& blocklistDir,
                      std::vector<std::string>& faults);

    std::string dir;
    std::string blocklistDir = "content/blocklist";

  private:
    CLI::App* command_ = nullptr;
};

}  // namespace levelgen
