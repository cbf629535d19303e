/*
 * Builds one level from its level file and info text, and keeps the player's progress on it in the
 * save store. SetUp fills the board and the word list; LoadFoundWord then lays stored progress
 * over those words, so it must run after SetUp. Progress is matched to the words by position,
 * which makes their order part of the stored format. GetGameMode and InfoLines read their files on
 * first need and remember a result or a failure, so these getters do not read or log a bad file
 * again and again.
 */
#include "data/LevelData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonArray.h"
#include "data/LevelDataJson.h"
#include "data/PersistentKeys.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// Null, with an error logged, when there is no engine or no store. Callers here then skip the read
// or write, and the level goes on in memory only.
engine::KeyValueStore* Store() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || !e->store) {
        engine::Log::Error("[LevelData] no save store: level progress is not kept");
        return nullptr;
    }
    return e->store.get();
}

std::optional<std::string> LoadResource(const std::string& path) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return std::nullopt;
    return e->resources.LoadText(path);
}

// The piece after the last '\n' is added even when it is empty: "A\nB\n" gives "A", "B" and "",
// and an empty text gives one empty line. A '\r' stays in its line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// The info text's lines, or nullopt with the reason.
std::optional<std::vector<std::string>> ReadInfoText(const std::string& path, std::string& error) {
    auto text = LoadResource(path);
    if (!text) {
        error = "is missing";
        return std::nullopt;
    }
    if (text->size() > LevelData::kMaxInfoTextBytes) {
        error = "is larger than " + std::to_string(LevelData::kMaxInfoTextBytes) + " bytes";
        return std::nullopt;
    }
    // GetLevelName later steps back over continuation bytes to find the last character, which
    // relies on this check.
    if (!engine::Utf8::IsValid(*text)) {
        error = "is not valid UTF-8";
        return std::nullopt;
    }
    return SplitLines(*text);
}

int Length(const std::string& word) {
    return static_cast<int>(engine::Utf8::Length(word));
}

// The letters a player finds and hints reveal: the apostrophe of "D'UN" is neither on the board nor
// hidden in the word list.
int Letters(const std::string& word) {
    return Length(LevelDataJson::SearchText(word));
}

// The word's letters and digits, upper-cased, lie on `grid` from (x, y) along the steps, which are
// -1..1 and not both 0 (the same letter rule the level file's words are checked with).
bool SpellsOnBoard(const std::string& word, long long x, long long y, int vertical, int horizontal,
                   const std::vector<std::vector<std::string>>& grid) {
    if (vertical < -1 || vertical > 1 || horizontal < -1 || horizontal > 1) return false;
    if (vertical == 0 && horizontal == 0) return false;
    const std::u32string letters = engine::Utf8::Decode(LevelDataJson::SearchText(word));
    // Without this test a word with no letters would skip the loop and count as spelt.
    if (letters.empty()) return false;
    // x picks the row and moves by `vertical`, y picks the cell in that row and moves by
    // `horizontal`: three letters from (2, 1) with steps 0 and 1 are read at (2, 1), (2, 2) and
    // (2, 3). Stored coordinates can be any int, so the sums are made in long long and both bounds
    // are tested before a cell is read.
    for (size_t k = 0; k < letters.size(); ++k) {
        const long long cx = x + static_cast<long long>(k) * vertical;
        const long long cy = y + static_cast<long long>(k) * horizontal;
        if (cx < 0 || cy < 0 || cx >= static_cast<long long>(grid.size())) return false;
        const auto& row = grid[static_cast<size_t>(cx)];
        if (cy >= static_cast<long long>(row.size())) return false;
        if (engine::Utf8::ToUpper(row[static_cast<size_t>(cy)]) != engine::Utf8::Encode(letters[k]))
            return false;
    }
    return true;
}

}  // namespace

LevelData::LevelData(int id, std::string levelFile, std::string infoText)
    : ID(id), asset(std::move(infoText)), levelDataJson(std::move(levelFile)) {}

// May be called again: the board is then filled anew from the file, but words that already exist
// keep their state and the choice of a bonus word is not repeated. On false the board and words
// are as they were before the call.
bool LevelData::SetUp(const LevelSetupContext& context) {
    // 1-2. The level file, read and checked in full before anything changes.
    LevelDataJson::Content content;
    std::string error;
    auto text = LoadResource(levelDataJson);
    if (!text)
        error = "is missing";
    else if (!LevelDataJson::Read(*text, content, error))
        error = "cannot be read: " + error;
    if (!error.empty()) {
        engine::Log::Error("[LevelData] Level " + std::to_string(ID) + ": the level file \"" + levelDataJson +
                           "\" " + error);
        return false;
    }
    // 3. The info text; a quote level needs its quotation on line 1.
    if (!infoLines_) infoLines_ = ReadInfoText(asset, error);
    // Lines count from 0, so a quote level needs at least two of them. After a failed read
    // infoLines_ is empty and `error` already holds the reason, so this test is passed over.
    if (infoLines_ && content.gameMode == 1 && (infoLines_->size() < 2 || (*infoLines_)[1].empty()))
        error = "has no quotation on line 1";
    if (!error.empty()) {
        // Only a failed read is remembered as a failure. A text that was read but lacks its
        // quotation stays in infoLines_, and InfoLine can still serve its lines.
        if (!infoLines_) infoFailed_ = true;
        engine::Log::Error("[LevelData] Level " + std::to_string(ID) + ": the info text \"" + asset + "\" " +
                           error);
        return false;
    }
    infoFailed_ = false;

    gridWidth = content.gridWidth;
    gameMode = content.gameMode;
    // From here on GetGameMode answers from levelType_ without opening the file, even if an
    // earlier read of its own had failed.
    levelType_ = content.gameMode;
    levelTypeFailed_ = false;
    gridCharacters.clear();
    gridCharacters.reserve(content.grid.size());
    for (auto& row : content.grid) {
        std::vector<std::string> letters;
        letters.reserve(row.size());
        for (auto& cell : row) letters.push_back(engine::Utf8::ToUpper(cell));
        gridCharacters.push_back(std::move(letters));
    }
    if (gameMode == 1) levelInfor = (*infoLines_)[1];

    // 4. The words are built once and then only reset or reloaded.
    if (!wordsOnLevel.empty()) return true;

    // 5-6. Words in file order, then ordered by length.
    std::vector<WordData> words;
    words.reserve(content.words.size());
    for (auto& p : content.words) {
        WordData w;
        w.word = std::move(p.word);
        w.x = p.xBegin;
        w.y = p.yBegin;
        w.horizontal = p.horizontal;
        w.vertical = p.vertical;
        words.push_back(std::move(w));
    }
    // Must come before the bonus choice and before anything is saved, since both the bonus index
    // and the stored list refer to words by their place in this order.
    OrderWords(words);
    wordsOnLevel = std::move(words);

    // 7. The special bonus word of every fifth level.
    const int levelNumber = context.lastLevel + 1;
    if (levelNumber % 5 == 0 && context.gameMode == GameMode::NORMAL) {
        const int count = static_cast<int>(wordsOnLevel.size());
        int index;
        if (context.random)
            index = std::uniform_int_distribution<int>(0, count - 1)(*context.random);
        else
            index = engine::Random::Range(0, count);
        if (levelNumber == context.levelShowTipsSpecialBonus) index = 1;
        wordsOnLevel[static_cast<size_t>(index)].bonus = true;
        engine::KeyValueStore* store = Store();
        // A level with no stored progress saves its words at once, so that LoadFoundWord brings
        // back the same bonus word next time. Existing progress is not overwritten here; its own
        // bonus flags replace this choice when it is loaded.
        if (store && store->GetString(ProgressKey(context.language)).empty()) SaveFoundWord(context.language);
    }
    return true;
}

// A selection sort, shortest word first. It is not stable: CATS, DOGS, SUN becomes SUN, DOGS,
// CATS, because SUN changes places with CATS. Another sort could order words of equal length
// differently, and LoadFoundWord would then find other words at the stored positions and reset the
// player's progress.
void LevelData::OrderWords(std::vector<WordData>& words) {
    const size_t count = words.size();
    if (count < 2) return;
    std::vector<int> lengths;
    lengths.reserve(count);
    for (const auto& w : words) lengths.push_back(Length(w.word));
    for (size_t i = 0; i + 1 < count; ++i) {
        size_t m = i;
        for (size_t j = i + 1; j < count; ++j)
            if (lengths[m] > lengths[j]) m = j;
        std::swap(words[i], words[m]);
        // The lengths move together with the words, so lengths[i] still belongs to words[i] in the
        // next round.
        std::swap(lengths[i], lengths[m]);
    }
}

// Works before SetUp by reading the level file itself. A failed read answers 0 from then on, until
// a SetUp succeeds.
int LevelData::GetGameMode() const {
    if (levelType_) return *levelType_;
    if (levelTypeFailed_) return 0;
    LevelDataJson::Content content;
    std::string error;
    auto text = LoadResource(levelDataJson);
    if (!text)
        error = "is missing";
    else if (!LevelDataJson::Read(*text, content, error))
        error = "cannot be read: " + error;
    if (!error.empty()) {
        levelTypeFailed_ = true;
        engine::Log::Error("[LevelData] Level " + std::to_string(ID) + ": the level file \"" + levelDataJson +
                           "\" " + error);
        return 0;
    }
    levelType_ = content.gameMode;
    return *levelType_;
}

// The pointer leads into this level's own cache. A failure is remembered here, but SetUp tries the
// read again whatever infoFailed_ says.
const std::vector<std::string>* LevelData::InfoLines() const {
    if (infoLines_) return &*infoLines_;
    if (infoFailed_) return nullptr;
    std::string error;
    infoLines_ = ReadInfoText(asset, error);
    if (!infoLines_) {
        infoFailed_ = true;
        engine::Log::Error("[LevelData] Level " + std::to_string(ID) + ": the info text \"" + asset + "\" " +
                           error);
        return nullptr;
    }
    return &*infoLines_;
}

// A missing text and a line past its end both give an empty string.
std::string LevelData::InfoLine(size_t index) const {
    const auto* lines = InfoLines();
    return lines && index < lines->size() ? (*lines)[index] : std::string();
}

std::string LevelData::GetLevelName(int mode) {
    if (levelName.empty()) levelName = InfoLine(0);
    if (mode == 1 && !levelName.empty()) {
        // The last character is the last code point (its lead byte is not a continuation byte).
        size_t last = levelName.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(levelName[last]) & 0xC0) == 0x80) --last;
        // Cuts whole characters, not bytes: for "CAFÉ" the loop steps from the second byte of É
        // back to its first, both are replaced, and the name becomes "CAFs".
        levelName.replace(last, std::string::npos, "s");
    }
    return levelName;
}

std::string LevelData::GetQuoteFull() const {
    return InfoLine(1);
}
std::string LevelData::GetAuthorQuote() const {
    return InfoLine(2);
}

// The game mode is part of all three keys, so building one before SetUp may read the level file.
std::string LevelData::ProgressKey(int language) const {
    return PersistentKeys::LevelData(ID, GetGameMode(), language);
}
std::string LevelData::WordsDropKey(int language) const {
    return PersistentKeys::LevelWordsDrop(ID, GetGameMode(), language);
}
std::string LevelData::CompletedKey(int language) const {
    return PersistentKeys::LevelCompleted(ID, GetGameMode(), language);
}

bool LevelData::IsLevelCompleted(int language) const {
    engine::KeyValueStore* store = Store();
    return store && store->GetInt(CompletedKey(language), 0) != 0;
}

// hintShow counts the letters already revealed: a three-letter word takes a hint at 0, 1 and 2 but
// not at 3. The index is tested for being negative before the cast, which would turn it into a
// huge number.
bool LevelData::CanShowHint(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= wordsOnLevel.size()) return false;
    const WordData& w = wordsOnLevel[static_cast<size_t>(index)];
    return !w.completed && w.hintShow < Letters(w.word);
}

// Also true for an empty word list, so the answer means something only after SetUp.
bool LevelData::CompleteAllWordLevel() const {
    return std::all_of(wordsOnLevel.begin(), wordsOnLevel.end(),
                       [](const WordData& w) { return w.completed; });
}

// The counterpart of CanShowHint: true when no word is left that could take another hint.
bool LevelData::FullWords() const {
    return std::all_of(wordsOnLevel.begin(), wordsOnLevel.end(),
                       [](const WordData& w) { return w.completed || w.hintShow >= Letters(w.word); });
}

// Compares the full word, apostrophe included, so "DUN" read from the board does not match "D'UN";
// FindWordData does that look-up and its `word` is what fits here. Words already completed are
// passed over, and each newly completed one saves the list.
void LevelData::FoundWord(const std::string& word, int language) {
    const std::string wanted = engine::Utf8::ToUpper(word);
    for (auto& w : wordsOnLevel) {
        if (w.completed || engine::Utf8::ToUpper(w.word) != wanted) continue;
        w.completed = true;
        SaveFoundWord(language);
    }
}

// Compares letters as they lie on the board, without apostrophes. Gives the first match, completed
// or not, as a pointer into wordsOnLevel, so it must not be kept across a change of that list's
// size.
WordData* LevelData::FindWordData(const std::string& selectedWord) {
    const std::string wanted = engine::Utf8::ToUpper(selectedWord);
    for (auto& w : wordsOnLevel)
        if (LevelDataJson::SearchText(w.word) == wanted) return &w;
    return nullptr;
}

// Stores the whole list, words still to find included, because LoadFoundWord accepts only a list
// of the same length and order.
void LevelData::SaveFoundWord(int language) {
    if (engine::KeyValueStore* store = Store())
        store->SetString(ProgressKey(language), JsonArray::ToJson(wordsOnLevel));
}

void LevelData::SaveWordsDrop(int language) {
    if (engine::KeyValueStore* store = Store())
        store->SetString(WordsDropKey(language), JsonArray::ToJson(wordsDropPosition));
}

// Works in two stages. The stored words are first checked as a whole and only then copied, so a
// bad entry cannot leave half of the progress in place; a mismatch resets the level. Then the
// dropped cells are read and compared with the words at their restored places, which is why they
// come second. Unreadable dropped letters are skipped without touching the words.
void LevelData::LoadFoundWord(int language) {
    engine::KeyValueStore* store = Store();
    if (!store) return;
    const std::string key = ProgressKey(language);
    const std::string stored = store->GetString(key);
    if (!stored.empty()) {
        std::vector<WordData> saved;
        std::string error;
        bool fits = false;
        {
            // The inner block ends the report right after the read, so mistyped members are logged
            // under this key before the messages below.
            JsonReadReport report("\"" + key + "\"");
            fits = JsonArray::TryFromJson(stored, saved, &error);
        }
        if (!fits) {
            engine::Log::Warning("[LevelData] The stored progress \"" + key + "\" cannot be read (" + error +
                                 "); the level starts fresh");
        } else if (saved.size() != wordsOnLevel.size()) {
            fits = false;
        } else {
            // The text must be equal at each index, which lets the loops below pair saved[i] with
            // wordsOnLevel[i].
            for (size_t i = 0; i < saved.size() && fits; ++i) fits = saved[i].word == wordsOnLevel[i].word;
        }
        // Every stored place must still be spelt by the board: a level rebuilt with its words in new
        // places (an update) cannot take the progress of its old board, not even part of it (its
        // dropped letters could hide letters of words still to find).
        for (size_t i = 0; fits && i < saved.size(); ++i) {
            const WordData& w = wordsOnLevel[i];
            const WordData& s = saved[i];
            // Only a word whose place or step differs from the level file is tested against the
            // board. SpellsOnBoard also turns down impossible stored steps, such as 2 or 0 with 0.
            const bool moved =
                s.x != w.x || s.y != w.y || s.vertical != w.vertical || s.horizontal != w.horizontal;
            if (!moved || SpellsOnBoard(w.word, s.x, s.y, s.vertical, s.horizontal, gridCharacters)) continue;
            fits = false;
            engine::Log::Warning("[LevelData] The stored progress \"" + key + "\" places \"" +
                                 engine::Utf8::Sanitize(w.word) + "\" at (" + std::to_string(s.x) + "," +
                                 std::to_string(s.y) + ") step (" + std::to_string(s.vertical) + "," +
                                 std::to_string(s.horizontal) +
                                 ") where the board does not spell it; the level's progress is reset");
        }
        // A reset also empties the stored dropped letters, so none of them is read below.
        if (!fits) {
            ClearDataWhenReplay(language);
        } else {
            // The progress comes back. A word found at another place than the level file put it
            // comes back there (the board spells it there: checked above).
            for (size_t i = 0; i < saved.size(); ++i) {
                WordData& w = wordsOnLevel[i];
                const WordData& s = saved[i];
                w.x = s.x;
                w.y = s.y;
                w.vertical = s.vertical;
                w.horizontal = s.horizontal;
                // Keeps the count within the word: a stored 9 for a five-letter word becomes 5,
                // and a negative one becomes 0.
                w.hintShow = std::clamp(s.hintShow, 0, Letters(w.word));
                w.firstLetterShow = s.firstLetterShow;
                w.completed = s.completed;
                w.bonus = s.bonus;
                w.dataWordsDropPosition = s.dataWordsDropPosition;
                w.colorIndex = s.colorIndex < -1 ? -1 : s.colorIndex;
                w.capsuleColorIndex = s.capsuleColorIndex < -1 ? -1 : s.capsuleColorIndex;
            }
        }
    } else {
        // Nothing is stored, so hints and found marks start from zero; the bonus flag stays as
        // SetUp left it.
        for (auto& w : wordsOnLevel) {
            w.completed = false;
            w.hintShow = 0;
        }
    }

    const std::string dropKey = WordsDropKey(language);
    const std::string drops = store->GetString(dropKey);
    if (drops.empty()) return;
    std::vector<Vector2Int> cells;
    std::string error;
    int malformed = 0;
    const bool readable = Vector2Int::CellsFromJson(drops, cells, malformed, &error);
    if (!readable) {
        engine::Log::Warning("[LevelData] The stored dropped letters \"" + dropKey + "\" cannot be read (" +
                             error + "); no letters are dropped");
        return;
    }
    int outside = malformed;  // not two integers: on no cell of the board
    for (const auto& c : cells) {
        // The board is taken as square: gridWidth bounds both coordinates.
        if (c.x < 0 || c.y < 0 || c.x >= gridWidth || c.y >= gridWidth) {
            ++outside;
            continue;
        }
        // Cells are added to those already held, and the search keeps a repeated entry or a second
        // load from listing a cell twice.
        if (std::find(wordsDropPosition.begin(), wordsDropPosition.end(), c) == wordsDropPosition.end())
            wordsDropPosition.push_back(c);
    }
    if (outside)
        engine::Log::Warning("[LevelData] The stored dropped letters \"" + dropKey + "\" list " +
                             std::to_string(outside) +
                             " entries that are not cells of the board; they are ignored");

    // Only filler letters are ever thrown: a dropped cell under a word was thrown on another board
    // (the level was rebuilt). Under a word still to find it would make the level impossible to win;
    // under a found one it would break the word's mark.
    for (const WordData& w : wordsOnLevel) {
        const int letters = Letters(w.word);
        for (int k = 0; k < letters; ++k) {
            // Walks the cells of the word: three letters from (4, 1) with vertical 1 and
            // horizontal 0 cover (4, 1), (5, 1) and (6, 1), so a dropped cell (5, 1) is met at k =
            // 1.
            const long long x = w.x + static_cast<long long>(k) * w.vertical;
            const long long y = w.y + static_cast<long long>(k) * w.horizontal;
            const bool dropped = std::any_of(wordsDropPosition.begin(), wordsDropPosition.end(),
                                             [&](const Vector2Int& c) { return c.x == x && c.y == y; });
            if (!dropped) continue;
            engine::Log::Warning("[LevelData] The stored dropped letters \"" + dropKey +
                                 "\" take the letter (" + std::to_string(x) + "," + std::to_string(y) +
                                 ") of \"" + engine::Utf8::Sanitize(w.word) + "\"" +
                                 (w.completed ? "" : ", not found yet") + "; the level's progress is reset");
            ClearDataWhenReplay(language);
            // One hit is enough: the reset has emptied wordsDropPosition, so there is nothing left
            // to compare.
            return;
        }
    }
}

// Clears the state in memory and in the store for one language. Words keep their current places,
// and the completed mark written by Save is not touched, so a finished level still counts as
// finished during a replay.
void LevelData::ClearDataWhenReplay(int language) {
    wordsDropPosition.clear();
    for (auto& w : wordsOnLevel) {
        w.bonus = false;
        w.hintShow = 0;
        w.completed = false;
        w.firstLetterShow = false;
    }
    // Writes the list as it stands, so it has to follow the clear above.
    SaveWordsDrop(language);
    if (engine::KeyValueStore* store = Store()) store->SetString(ProgressKey(language), "");
}

// Writes only the completed mark; the words are saved by SaveFoundWord. IsLevelCompleted reads the
// store, not the levelCompleted field set here.
void LevelData::Save(int language) {
    levelCompleted = true;
    if (engine::KeyValueStore* store = Store()) store->SetInt(CompletedKey(language), 1);
}
