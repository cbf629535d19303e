/*
 * Turns the text sources of one language into level records, collecting messages about bad input
 * instead of stopping at the first one. Read loads both level files and hands their text to
 * ParseNormal and ParseDaily, which walk it line by line; ParseDaily gets its words from
 * QuoteWords. ReadLetterCounts and ReadWordList take text directly and use the same line cutting
 * and comment rule. No state survives a call: results go into the return value or the caller's
 * objects, and a result may be incomplete once a problem has been added.
 */
#include "app/levelgen/ContentSource.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "data/LevelDataJson.h"
#include "engine/Utf8.h"
#include "generator/Letters.h"

namespace levelgen {

using WordLevelCreator::Letters;

namespace {

// The views point into `text`, so it must outlive the result. Blank lines are kept, which lets
// callers use index + 1 as the line number in messages. The `<=` in the loop makes a final newline
// yield one more empty line: "a\n" gives "a" and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(start, nl - start);
        // Files with CRLF line ends are read in binary, so the carriage return is still there and
        // is dropped here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = nl + 1;
    }
    return lines;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string Upper(std::string_view s) {
    return engine::Utf8::ToUpper(Letters::Compose(s));
}

// Parts are trimmed but empty ones are kept, and an empty input gives one empty part. Callers have
// to deal with that: ParseNormal tests the list before splitting, ParseDirections skips empty
// names.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        size_t at = s.find(sep, begin);
        parts.push_back(Letters::Trim(
            s.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin)));
        if (at == std::string_view::npos) break;
        begin = at + 1;
    }
    return parts;
}

}  // namespace

// The two files are independent: when one cannot be read, that is reported and the other is still
// parsed. `elisions` matters only to the quotations.
LanguageSource ContentSource::Read(const std::string& contentDir, const std::string& code,
                                   const std::string& dailyName, std::vector<std::string>& problems,
                                   const std::vector<std::string>& elisions) {
    LanguageSource out;
    const std::string normal = contentDir + "/" + code + "/normal.txt";
    const std::string daily = contentDir + "/" + code + "/daily.txt";
    std::string text;
    if (!ContentSource::ReadFile(normal, text))
        problems.push_back(normal + ": cannot be read");
    else
        ParseNormal(text, normal, out, problems);
    if (!ContentSource::ReadFile(daily, text))
        problems.push_back(daily + ": cannot be read");
    else
        ParseDaily(text, daily, dailyName, out, problems, elisions);
    return out;
}

void ContentSource::ParseNormal(std::string_view text, const std::string& file, LanguageSource& out,
                                std::vector<std::string>& problems) {
    // Checked before any line is cut, so a badly encoded file gives one message and no levels.
    if (!engine::Utf8::IsValid(text)) {
        problems.push_back(file + ": is not valid UTF-8");
        return;
    }
    const auto lines = Lines(text);
    int packLine = 0;
    int packLevels = 0;
    // The mask is copied into each level as it is read, so a "directions:" line affects only the
    // levels after it, and it stays in force across later "pack:" lines until another one replaces
    // it.
    uint8_t directions = 0xFF;  // until a "directions:" line
    // Checks the pack that is ending, so it runs at each "pack:" line and once more after the loop
    // for the last pack. Before the first pack there is nothing to check, hence the test for an
    // empty list.
    auto closePack = [&] {
        if (!out.packs.empty() && packLevels != LevelsPerPack)
            problems.push_back(file + ":" + std::to_string(packLine) + ": pack \"" + out.packs.back() +
                               "\" has " + std::to_string(packLevels) + " levels, a pack has " +
                               std::to_string(LevelsPerPack));
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Letters::Trim(lines[i]);
        const int number = static_cast<int>(i) + 1;
        const std::string where = file + ":" + std::to_string(number);
        if (line.empty() || line[0] == '#') continue;
        if (StartsWith(line, "directions:")) {
            std::string error;
            if (!ParseDirections(std::string_view(line).substr(11), directions, error))
                problems.push_back(where + ": " + error);
        } else if (StartsWith(line, "pack:")) {
            // Has to come before the new name is pushed and the counter reset, because it reads
            // `packs.back()` and `packLevels` of the previous pack.
            closePack();
            const std::string name = Letters::Trim(std::string_view(line).substr(5));
            if (name.empty()) problems.push_back(where + ": the pack has no name");
            out.packs.push_back(name);
            packLine = number;
            packLevels = 0;
        } else if (StartsWith(line, "level:")) {
            // Without a pack the index computed below would be -1.
            if (out.packs.empty()) {
                problems.push_back(where + ": a level before the first \"pack:\" line");
                continue;
            }
            const std::string rest = std::string(std::string_view(line).substr(6));
            const size_t bar = rest.find('|');
            SourceLevel level;
            level.file = file;
            level.line = number;
            level.pack = static_cast<int>(out.packs.size()) - 1;
            level.directions = directions;
            // Counted before the line is checked further, so a level line without its bar is
            // reported once and does not also make the pack look one level short.
            ++packLevels;
            if (bar == std::string::npos) {
                problems.push_back(where + ": expected \"level: Name | WORD, WORD, ...\"");
                continue;
            }
            level.name = Letters::Trim(std::string_view(rest).substr(0, bar));
            if (level.name.empty()) problems.push_back(where + ": the level has no name");
            const std::string list = Letters::Trim(std::string_view(rest).substr(bar + 1));
            if (!list.empty())
                for (const std::string& w : Split(list, ',')) {
                    level.words.push_back(Upper(w));
                    level.placed.push_back(Upper(w));
                }
            out.normal.push_back(std::move(level));
        } else {
            problems.push_back(where + ": expected a \"directions:\", \"pack:\" or \"level:\" line");
        }
    }
    closePack();
    if (out.normal.empty()) problems.push_back(file + ": has no levels");
}

// Each name sets the bit of its index in the table: "right, down" sets bits 2 and 4, giving 0x14.
// `mask` is written only on success, so after a bad line ParseNormal goes on with the directions
// that were in force before it.
bool ContentSource::ParseDirections(std::string_view text, uint8_t& mask, std::string& error) {
    // In the order of WordLevelCreator::Grid::WordDirection.
    static const char* const names[8] = {"up",   "up-right",  "right", "down-right",
                                         "down", "down-left", "left",  "up-left"};
    uint8_t parsed = 0;
    for (const std::string& item : Split(std::string(text), ',')) {
        const std::string name = Letters::Trim(item);
        if (name.empty()) continue;
        if (name == "all") {
            parsed = 0xFF;
            // Goes on instead of returning, so a misspelt name after "all" is still reported.
            continue;
        }
        int d = 0;
        while (d < 8 && name != names[d]) ++d;
        if (d == 8) {
            error = "unknown direction \"" + name +
                    "\" (right, down, left, up, down-right, down-left, up-right, up-left or all)";
            return false;
        }
        parsed = static_cast<uint8_t>(parsed | (1u << d));
    }
    // Reached with no bit set when the list is empty or holds only commas.
    if (!parsed) {
        error = "a \"directions:\" line names no direction";
        return false;
    }
    mask = parsed;
    return true;
}

namespace {

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// Asks the board form itself: a character counts when SearchText leaves something of it. The
// trimming in QuoteWords therefore agrees with what ends up on the board.
bool IsLetterOrDigit(char32_t c) {
    return !LevelDataJson::SearchText(engine::Utf8::Encode(c)).empty();
}

// Where the part after a word's first apostrophe starts, when letters stand on both sides of that
// apostrophe; npos otherwise. This is where the game's quote panel looks for an elided word.
size_t AfterFirstApostrophe(const std::u32string& word) {
    for (size_t i = 0; i < word.size(); ++i) {
        if (!IsApostrophe(word[i])) continue;
        bool before = false, after = false;
        for (size_t k = 0; k < i; ++k) before = before || IsLetterOrDigit(word[k]);
        for (size_t k = i + 1; k < word.size(); ++k) after = after || IsLetterOrDigit(word[k]);
        // The first apostrophe alone decides, later ones are not tried. For "rock'n'roll" the
        // result is 5, the index of the "n"; a word that begins with an apostrophe gives npos.
        return before && after ? i + 1 : std::u32string::npos;
    }
    return std::u32string::npos;
}

}  // namespace

// Cuts the quotation at spaces and tabs, and `flush` turns each token into at most one word.
// `written` and `placed` are filled together, so equal indexes belong to the same word.
void ContentSource::QuoteWords(std::string_view quote, std::vector<std::string>& written,
                               std::vector<std::string>& placed, const std::vector<std::string>& elisions,
                               std::vector<std::string>* conflicts) {
    written.clear();
    placed.clear();
    std::set<std::string> seen;
    // Words kept whole although they hold an apostrophe: the part after it, in board form.
    std::vector<std::pair<std::string, std::string>> whole;
    std::string token;
    auto flush = [&] {
        // Outer punctuation goes (quotes, commas, full stops); inner apostrophes and hyphens stay in
        // the written form.
        const std::u32string all = engine::Utf8::Decode(token);
        // Emptied before the early returns below, otherwise a skipped token would run into the
        // next one.
        token.clear();
        size_t b = 0, e = all.size();
        while (b < e && !IsLetterOrDigit(all[b])) ++b;
        while (e > b && !IsLetterOrDigit(all[e - 1])) --e;
        if (b == e) return;
        const std::u32string letters = all.substr(b, e - b);
        std::string form = Upper(engine::Utf8::Encode(letters));
        std::string board = LevelDataJson::SearchText(form);
        // The minimum of three applies to the letters of the whole token, before an elided prefix
        // is removed. So "qu'on" passes with QUON and may then give the two-letter ON, while "l'a"
        // is dropped here.
        if (engine::Utf8::Length(board) < 3) return;
        const size_t after = AfterFirstApostrophe(letters);
        if (after != std::u32string::npos) {
            // `after` is the index behind the apostrophe, so `after - 1` leaves the apostrophe
            // out: for "qu'on" `after` is 3, the prefix is QU and the rest ON. The prefix is put
            // in board form to match the entries of `elisions`.
            const std::string prefix =
                LevelDataJson::SearchText(Upper(engine::Utf8::Encode(letters.substr(0, after - 1))));
            const std::string rest = Upper(engine::Utf8::Encode(letters.substr(after)));
            const std::string restBoard = LevelDataJson::SearchText(rest);
            if (std::find(elisions.begin(), elisions.end(), prefix) != elisions.end() &&
                engine::Utf8::Length(restBoard) >= 2) {
                form = rest;
                board = restBoard;
            } else {
                // Only noted for now, since the word it could clash with may come later in the
                // quotation. A known prefix followed by a single letter also ends up here and
                // stays whole.
                whole.emplace_back(form, restBoard);
            }
        }
        // Repeats are recognised by board form, so spellings that differ only in punctuation count
        // as one word and the first written form is kept.
        if (!seen.insert(board).second) return;
        written.push_back(form);
        placed.push_back(board);
    };
    for (char c : quote) {
        // Testing single bytes is enough in UTF-8, because the bytes of a multi-byte character
        // never equal a space or a tab.
        if (c == ' ' || c == '\t') {
            flush();
        } else {
            token.push_back(c);
        }
    }
    // The last word has no space after it to trigger this.
    flush();
    // Runs once all words are known. In a quotation with both "o'clock" and "clock", O'CLOCK was
    // kept whole with the rest CLOCK, which is in `seen`, so O'CLOCK is reported.
    if (conflicts)
        for (const auto& [form, rest] : whole)
            if (seen.count(rest)) conflicts->push_back(form);
}

void ContentSource::ParseDaily(std::string_view text, const std::string& file, const std::string& dailyName,
                               LanguageSource& out, std::vector<std::string>& problems,
                               const std::vector<std::string>& elisions) {
    if (!engine::Utf8::IsValid(text)) {
        problems.push_back(file + ": is not valid UTF-8");
        return;
    }
    const auto lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Letters::Trim(lines[i]);
        const std::string where = file + ":" + std::to_string(i + 1);
        if (line.empty() || line[0] == '#') continue;
        if (!StartsWith(line, "quote:")) {
            problems.push_back(where + ": expected \"quote: The quotation. | Author\"");
            continue;
        }
        const std::string rest = std::string(std::string_view(line).substr(6));
        // Splits at the last bar, so the quotation may contain "|" but the author may not;
        // ParseNormal splits at the first.
        const size_t bar = rest.rfind('|');
        if (bar == std::string::npos) {
            problems.push_back(where + ": expected \"quote: The quotation. | Author\"");
            continue;
        }
        SourceLevel level;
        level.file = file;
        level.line = static_cast<int>(i) + 1;
        level.name = dailyName;
        level.quote = Letters::Trim(std::string_view(rest).substr(0, bar));
        level.author = Letters::Trim(std::string_view(rest).substr(bar + 1));
        if (level.quote.empty()) problems.push_back(where + ": the quotation is empty");
        if (level.author.empty()) problems.push_back(where + ": the author is missing");
        std::vector<std::string> conflicts;
        QuoteWords(level.quote, level.words, level.placed, elisions, &conflicts);
        for (const std::string& word : conflicts)
            problems.push_back(where + ": the game would hide only what follows the apostrophe of \"" + word +
                               "\" (that part is a word of the quotation too); reword the quotation");
        // An empty quotation has already been reported above, so it does not get this second
        // message.
        if (!level.quote.empty() && level.words.size() < 2)
            problems.push_back(where +
                               ": the quotation has fewer than 2 different words of 3 or more letters");
        // A level with problems is still added, so the check after the loop fires only when no
        // line had the quote form with its bar.
        out.daily.push_back(std::move(level));
    }
    if (out.daily.empty()) problems.push_back(file + ": has no quotations");
}

std::vector<std::pair<char32_t, long long>> ContentSource::ReadLetterCounts(
    std::string_view text, const std::string& file, const std::u32string& alphabet,
    std::vector<std::string>& problems) {
    std::vector<std::pair<char32_t, long long>> counts;
    // `problems` may already hold messages from other sources; the size at entry shows whether
    // this call added its own.
    const size_t problemsBefore = problems.size();
    if (!engine::Utf8::IsValid(text)) {
        problems.push_back(file + ": is not valid UTF-8");
        return counts;
    }
    const auto lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Letters::Trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = file + ":" + std::to_string(i + 1);
        const size_t space = line.find(' ');
        const std::u32string letter =
            engine::Utf8::Decode(space == std::string::npos ? line : line.substr(0, space));
        const std::string number = space == std::string::npos ? "" : Letters::Trim(line.substr(space + 1));
        long long n = 0;
        // Fifteen digits at most always fit in a long long, so `std::stoll` below cannot throw.
        // The digit test also rejects signs, decimals and separators.
        bool digits = !number.empty() && number.size() <= 15;
        for (char c : number) digits = digits && c >= '0' && c <= '9';
        if (digits) n = std::stoll(number);
        if (letter.size() != 1 || !digits) {
            problems.push_back(where + ": expected a letter and its count");
            continue;
        }
        // Placed after the format check and before the duplicate check: a malformed line is
        // reported whatever its letter, but a letter outside the alphabet may appear twice without
        // a message.
        if (alphabet.find(letter[0]) == std::u32string::npos) continue;  // never on a board
        if (std::any_of(counts.begin(), counts.end(), [&](const auto& c) { return c.first == letter[0]; })) {
            problems.push_back(where + ": the letter " + engine::Utf8::Encode(letter) + " is counted twice");
            continue;
        }
        // File order is kept, and BuildCommand::Filler lays out its letters in the order of these
        // counts.
        counts.emplace_back(letter[0], n);
    }
    if (counts.empty() && problems.size() == problemsBefore)
        problems.push_back(file + ": counts no letter of the language");
    return counts;
}

// When the file cannot be opened `text` keeps its old content. An empty file succeeds with empty
// text: copying nothing sets the fail bit of `s`, not of `in`, and only `in` is tested.
bool ContentSource::ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Entries go through SearchText, the same conversion that gives daily words their board form, so
// the two can be compared directly. Order and duplicates are kept.
std::vector<std::string> ContentSource::ReadWordList(std::string_view text) {
    std::vector<std::string> words;
    for (std::string_view raw : Lines(text)) {
        const std::string line = Letters::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        words.push_back(LevelDataJson::SearchText(line));
    }
    return words;
}

}  // namespace levelgen
