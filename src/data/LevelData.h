#pragma once
// One level of the catalogue: its two packaged resources (the level file and the info text, as
// resource paths), the board and the words built from them at set-up, and the player's progress in
// it, kept in the save store per language:
//   "LevelData_{ID}_{type}_{language}"            JsonArray of wordsOnLevel (empty text after a reset)
//   "LevelData_{ID}_{type}_{language}_WordsDrop"  JsonArray of wordsDropPosition
//   "LevelCompleted_{ID}_{type}_{language}"       1 once won
// ({type} is the level type read from the level file, GetGameMode).
//
// Resources are read through the current engine's Resources and progress goes to the current
// engine's save store (Engine::Current()->store). Operations that depend on the language take it as
// an argument (the controller passes dataInGame.currentLanguage); SetUp takes a LevelSetupContext.
//
// Unreadable data: a missing or malformed level file or info text makes SetUp return false after
// one error line naming the resource, leaving the record as it was; the controller then does not
// start that level. A stored progress record is never trusted, and it comes back whole or not at
// all: one that does not fit the level (or cannot be read) resets the level; so does a stored word
// position (where the player found it, which may differ from the level file) that the board does not
// spell (the level was rebuilt with its words elsewhere), and a stored dropped letter that belongs to
// a word (only filler letters are ever thrown), each with one warning. Dropped cells outside the
// board are ignored.
#include <optional>
#include <string>
#include <vector>

#include "data/LevelSetupContext.h"
#include "data/Vector2Int.h"
#include "data/WordData.h"

class LevelData {
  public:
    std::string levelName;      // display name; line 0 of the info text when empty
    int ID = 0;                 // position in its list (normal or daily levels of its language)
    int gridWidth = 0;          // from the level file, at set-up
    int gameMode = 0;           // level type from the level file, at set-up: 0 word-search, 1 quote
    std::string levelInfor;     // line 1 of the info text, for quote levels
    std::string asset;          // resource path of the info text
    std::string levelDataJson;  // resource path of the level file
    std::vector<std::vector<std::string>> gridCharacters;  // [row x][column y], one upper-case letter each
    std::vector<WordData> wordsOnLevel;                    // in the order fixed at the first set-up
    std::vector<Vector2Int> wordsDropPosition;             // cells whose letters were thrown off
    bool levelCompleted = false;

    LevelData() = default;
    LevelData(int id, std::string levelFile, std::string infoText);

    // Reads the level file and the info text; builds the words at the first successful set-up only
    // (later set-ups keep them and their order) and may choose the special bonus word. False (one
    // error line, nothing changed) when a resource is missing or malformed.
    bool SetUp(const LevelSetupContext& context);

    // The level type from the level file (cached after the first read: packaged files do not change
    // while the game runs). 0 with one error line when the file cannot be read.
    int GetGameMode() const;

    // The name (line 0 of the info text when levelName is empty). With 1 (daily levels) the last
    // character is replaced by "s" and the result kept, so repeated calls give the same text.
    std::string GetLevelName(int gameMode);
    std::string GetQuoteFull() const;    // line 1 of the info text, empty when absent
    std::string GetAuthorQuote() const;  // line 2 of the info text, empty when absent

    bool IsLevelCompleted(int language) const;
    bool CanShowHint(int index) const;
    bool CompleteAllWordLevel() const;
    bool FullWords() const;

    // Marks found every word not yet completed whose upper-cased text equals `word` upper-cased,
    // saving the progress record after each mark.
    void FoundWord(const std::string& word, int language);
    // The first word (completed or not) whose letters and digits, upper-cased, equal `selectedWord`
    // upper-cased ("don't" is found by DONT); null when none. The pointer lives until the words change.
    WordData* FindWordData(const std::string& selectedWord);

    void SaveFoundWord(int language);
    void SaveWordsDrop(int language);
    void LoadFoundWord(int language);
    void ClearDataWhenReplay(int language);
    // Marks the level completed and stores the flag.
    void Save(int language);

    std::string ProgressKey(int language) const;
    std::string WordsDropKey(int language) const;
    std::string CompletedKey(int language) const;

    // The order the word list shows: selection by length (code points), the earliest of equals.
    static void OrderWords(std::vector<WordData>& words);

    static constexpr size_t kMaxInfoTextBytes = size_t{64} << 10;

  private:
    // The info text's lines (split on '\n' only), loaded once; null when it cannot be read.
    const std::vector<std::string>* InfoLines() const;
    std::string InfoLine(size_t index) const;

    mutable std::optional<int> levelType_;
    mutable bool levelTypeFailed_ = false;
    mutable std::optional<std::vector<std::string>> infoLines_;
    mutable bool infoFailed_ = false;
};
