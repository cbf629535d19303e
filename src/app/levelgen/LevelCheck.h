#pragma once
// The checks every built level passes, shared by `build` (before the catalogue is written) and
// `verify` (on a built catalogue). The level file is read with the game's own reader
// (LevelDataJson::Read: each word lies on the board at its position and direction); on top of it:
// the board holds only letters of the language's alphabet, there are at least two words, every
// expected word is on the board (in its written form), and the board is fair: no level word can
// be read at a second place and no blocklisted word can be read in any direction. A reading that
// lies wholly inside another level word (CAT inside CATS, or a blocklisted word inside a level word)
// is part of the word list itself, not of the board, and is allowed.
#include <optional>
#include <string>
#include <vector>

#include "data/LevelDataJson.h"

namespace levelgen {

class LevelCheck {
  public:
    struct Expect {
        std::u32string alphabet;
        std::vector<std::string> words;      // written forms the file must hold; empty: not checked
        std::vector<std::string> blocklist;  // board forms (letters only)
        int gameMode = -1;                   // -1: not checked
    };

    // Every fault of the level file text, one message each (empty: the level is sound). `content`
    // receives the read level when it could be read.
    static std::vector<std::string> Check(const std::string& levelText, const Expect& expect,
                                          LevelDataJson::Content* content = nullptr);
    // Only the fairness part, on a read level.
    static std::vector<std::string> Fairness(const LevelDataJson::Content& content,
                                             const std::vector<std::string>& blocklist);
};

}  // namespace levelgen
