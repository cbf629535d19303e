/*
 * Turns level file text into a checked Content and packs a Content back into the same nested text.
 * Read works from the outside in: the root object, its four members, the ranges of the two
 * numbers, the board, then each word, which is tested against the board already read. The helpers
 * report failure by returning false with a reason in `error`, and each layer puts the place in
 * front of the reason it got from below. SearchText defines which characters of a word occupy
 * cells, so the placement check depends on it.
 */
#include "data/LevelDataJson.h"

#include "data/JsonArray.h"
#include "data/JsonRecord.h"
#include "data/SafeJson.h"
#include "engine/Utf8.h"

using Json = nlohmann::ordered_json;

// Members go into an ordered_json, which keeps insertion order, so the order of these assignments
// is the member order in the written file.
void to_json(Json& j, const LevelDataJson& l) {
    j = Json::object();
    j["gameMode"] = l.gameMode;
    j["gridWidth"] = l.gridWidth;
    j["dataGridCharacters"] = l.dataGridCharacters;
    j["dataWordPosition"] = l.dataWordPosition;
}

// Read does not come through here: it takes the members from the parsed object with Required, so
// that a missing or mistyped one fails the whole file.
void from_json(const Json& j, LevelDataJson& l) {
    JsonRecord r(j, "LevelDataJson");
    r.Member("gameMode", l.gameMode);
    r.Member("gridWidth", l.gridWidth);
    r.Member("dataGridCharacters", l.dataGridCharacters);
    r.Member("dataWordPosition", l.dataWordPosition);
}

namespace {

// A member that must be there with exactly this type (packaged files get no defaults).
template <class T>
bool Required(const Json& object, const char* name, T& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) {
        error = std::string("member \"") + name + "\" is missing";
        return false;
    }
    if (!JsonRecord::ReadValue(*it, out)) {
        error = std::string("member \"") + name + "\" has the wrong type";
        return false;
    }
    return true;
}

// Only ASCII 0 to 9 count as digits; any other character has to pass IsLetter to stay in the
// search text.
bool IsSearchable(char32_t cp) {
    return (cp >= '0' && cp <= '9') || engine::Utf8::IsLetter(cp);
}

// Parses twice: the outer text gives the row texts, and each row text is itself an array of cells.
// For width 2, the rows ["A","B"] and ["C","D"] give grid[0][1] = "B". `width` must already be
// known to be positive, because it is cast to size_t for the comparisons. On failure `grid` may
// hold the rows read so far, so callers must drop it.
bool ReadGrid(const std::string& text, int width, std::vector<std::vector<std::string>>& grid,
              std::string& error) {
    std::vector<std::string> rows;
    std::string why;
    if (!JsonArray::TryFromJson(text, rows, &why)) {
        error = "dataGridCharacters: " + why;
        return false;
    }
    if (rows.size() != static_cast<size_t>(width)) {
        error =
            "dataGridCharacters has " + std::to_string(rows.size()) + " rows, not " + std::to_string(width);
        return false;
    }
    grid.clear();
    grid.reserve(rows.size());
    for (size_t x = 0; x < rows.size(); ++x) {
        std::vector<std::string> cells;
        if (!JsonArray::TryFromJson(rows[x], cells, &why)) {
            error = "dataGridCharacters row " + std::to_string(x) + ": " + why;
            return false;
        }
        if (cells.size() != static_cast<size_t>(width)) {
            error = "dataGridCharacters row " + std::to_string(x) + " has " + std::to_string(cells.size()) +
                    " letters, not " + std::to_string(width);
            return false;
        }
        for (size_t y = 0; y < cells.size(); ++y) {
            const std::string& c = cells[y];
            // Validity is tested first, so the length is only taken of well-formed text. An empty
            // cell fails on its length, while a digit passes, since words may contain digits too.
            if (!engine::Utf8::IsValid(c) || engine::Utf8::Length(c) != 1) {
                error = "dataGridCharacters cell (" + std::to_string(x) + "," + std::to_string(y) +
                        ") is not one letter";
                return false;
            }
        }
        grid.push_back(std::move(cells));
    }
    return true;
}

// Each word is a JSON text of its own and is parsed separately. The chain of Required calls stops
// at the first failure, so `why` describes the first bad member; members read before it have
// already been written to `word`.
bool ReadWord(const std::string& text, size_t index, WordPosition& word, std::string& error) {
    const std::string where = "dataWordPosition word " + std::to_string(index);
    Json value;
    std::string why;
    if (!SafeJson::Parse(text, value, why)) {
        error = where + ": " + why;
        return false;
    }
    if (!value.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    if (!Required(value, "word", word.word, why) || !Required(value, "xBegin", word.xBegin, why) ||
        !Required(value, "yBegin", word.yBegin, why) || !Required(value, "vertical", word.vertical, why) ||
        !Required(value, "horizontal", word.horizontal, why)) {
        error = where + ": " + why;
        return false;
    }
    return true;
}

// The word's letters lie on the board from its start along its steps.
bool CheckPlacement(const WordPosition& w, size_t index, const std::vector<std::vector<std::string>>& grid,
                    std::string& error) {
    // Built before the validity check below, so the word is sanitized to let the message quote it
    // even when its bytes are not valid UTF-8.
    const std::string where = "word " + std::to_string(index) + " \"" + engine::Utf8::Sanitize(w.word) + "\"";
    if (!engine::Utf8::IsValid(w.word)) {
        error = where + " is not valid UTF-8";
        return false;
    }
    if (w.vertical < -1 || w.vertical > 1 || w.horizontal < -1 || w.horizontal > 1) {
        error = where + " has a step outside -1..1";
        return false;
    }
    // Decoded to code points so that index k stands for one cell, not one byte. Skipped characters
    // take no cell: "don't" occupies four.
    const std::u32string letters = engine::Utf8::Decode(LevelDataJson::SearchText(w.word));
    if (letters.empty()) {
        error = where + " has no letters";
        return false;
    }
    // A single letter never uses its steps, so it may have both at 0; a longer word would read the
    // same cell again and again.
    if (letters.size() > 1 && w.vertical == 0 && w.horizontal == 0) {
        error = where + " has no direction";
        return false;
    }
    // The board is square by now, so its row count bounds both coordinates. `last` is long long to
    // make the end positions compute in that type, where a start near the int limit cannot
    // overflow.
    const long long width = static_cast<long long>(grid.size());
    const long long last = static_cast<long long>(letters.size()) - 1;
    const long long xEnd = w.xBegin + last * w.vertical, yEnd = w.yBegin + last * w.horizontal;
    // The word runs in a straight line, so if both ends are inside, the cells between are too, and
    // the loop below can index without checks. On a board of width 5, "DONT" from (0,1) with
    // horizontal 1 ends at y = 1 + 3 = 4 and fits; from (0,2) it ends at 5 and is refused.
    for (long long v : {static_cast<long long>(w.xBegin), static_cast<long long>(w.yBegin), xEnd, yEnd}) {
        if (v < 0 || v >= width) {
            error = where + " leaves the board";
            return false;
        }
    }
    for (size_t k = 0; k < letters.size(); ++k) {
        const long long x = w.xBegin + static_cast<long long>(k) * w.vertical;
        const long long y = w.yBegin + static_cast<long long>(k) * w.horizontal;
        const std::string& cell = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
        // SearchText has already upper-cased the letters, so only the cell needs it here, and the
        // case used in the file does not matter.
        if (engine::Utf8::ToUpper(cell) != engine::Utf8::Encode(letters[k])) {
            error =
                where + " does not match the board at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

// DecodeNext moves `pos` past the character it read, which is why the loop has no increment. A
// word without letters or digits gives an empty text, which CheckPlacement refuses.
std::string LevelDataJson::SearchText(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (size_t pos = 0; pos < word.size();) {
        char32_t cp = engine::Utf8::DecodeNext(word, pos);
        if (IsSearchable(cp)) engine::Utf8::AppendCodePoint(out, engine::Utf8::ToUpper(cp));
    }
    return out;
}

// Everything is collected in the local `c` and moved to `out` as the last step, so a failed read
// leaves the caller's `out` as it was.
bool LevelDataJson::Read(std::string_view text, Content& out, std::string& error) {
    try {
        Json root;
        std::string why;
        if (!SafeJson::Parse(text, root, why, kMaxFileBytes)) {
            error = why;
            return false;
        }
        if (!root.is_object()) {
            error = "not a JSON object";
            return false;
        }
        Content c;
        std::string gridText, wordsText;
        if (!Required(root, "gameMode", c.gameMode, error) ||
            !Required(root, "gridWidth", c.gridWidth, error) ||
            !Required(root, "dataGridCharacters", gridText, error) ||
            !Required(root, "dataWordPosition", wordsText, error))
            return false;
        if (c.gameMode != 0 && c.gameMode != 1) {
            error = "gameMode " + std::to_string(c.gameMode) + " is neither 0 nor 1";
            return false;
        }
        // Must come before ReadGrid, which casts the width to size_t: a negative one would turn
        // into a huge row count there.
        if (c.gridWidth < 1 || c.gridWidth > kMaxGridWidth) {
            error = "gridWidth " + std::to_string(c.gridWidth) + " is outside 1.." +
                    std::to_string(kMaxGridWidth);
            return false;
        }
        if (!ReadGrid(gridText, c.gridWidth, c.grid, error)) return false;
        std::vector<std::string> wordTexts;
        if (!JsonArray::TryFromJson(wordsText, wordTexts, &why)) {
            error = "dataWordPosition: " + why;
            return false;
        }
        if (wordTexts.size() < static_cast<size_t>(kMinWords)) {
            error = "the level has " + std::to_string(wordTexts.size()) + " words, fewer than " +
                    std::to_string(kMinWords);
            return false;
        }
        c.words.reserve(wordTexts.size());
        for (size_t i = 0; i < wordTexts.size(); ++i) {
            WordPosition w;
            if (!ReadWord(wordTexts[i], i, w, error)) return false;
            // Needs the finished board in c.grid, so the words cannot be read ahead of it.
            if (!CheckPlacement(w, i, c.grid, error)) return false;
            c.words.push_back(std::move(w));
        }
        out = std::move(c);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

// Packs from the inside out: cells into row texts, rows into one text, words into texts and then
// one text, and last the record around them. Nothing is checked here; gridWidth is copied as given
// and must equal the grid's size for Read to accept the result.
std::string LevelDataJson::Write(const Content& content) {
    LevelDataJson file;
    file.gameMode = content.gameMode;
    file.gridWidth = content.gridWidth;
    std::vector<std::string> rows;
    rows.reserve(content.grid.size());
    for (const auto& row : content.grid) rows.push_back(JsonArray::ToJson(row));
    file.dataGridCharacters = JsonArray::ToJson(rows);
    std::vector<std::string> words;
    words.reserve(content.words.size());
    for (const auto& w : content.words) words.push_back(SafeJson::Dump(Json(w)));
    file.dataWordPosition = JsonArray::ToJson(words);
    return SafeJson::Dump(Json(file));
}
