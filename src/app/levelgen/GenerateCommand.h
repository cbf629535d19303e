#pragma once
// `wordsearch-levelgen generate`: one level from a width and a word list, written as a level file.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace levelgen {

class GenerateCommand {
  public:
    // Registers the command and its options on the tool.
    explicit GenerateCommand(CLI::App& tool);
    bool Selected() const;
    // Exit code: 0 done, 1 a word could not be placed (nothing written unless allowMissing) or no fair
    // board was drawn in `attempts`, 2 bad input or an output that could not be written.
    int Run();

    // Options, public so that other front ends can fill them.
    int width = 0;
    std::string words;
    int mode = 0;
    uint64_t seed = 1;
    int64_t timeoutMs = 2000;
    std::string alphabet;
    std::string out;
    bool allowMissing = false;
    std::string blocklist;  // file of words never to show
    int attempts = 100;     // boards drawn at most until one is fair

  private:
    CLI::App* command_ = nullptr;
};

}  // namespace levelgen
