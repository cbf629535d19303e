/*
 * Turns the current level into the rows of the word list panel and then serves the board and the
 * hint booster from the entries it made. SetUp destroys the previous build, plans the rows for the
 * mode, stores a cell size in the controller, creates rows and entries, and leaves the final
 * spacing to FitRows after a short delay, when the layout has widths to measure.
 * wordHintContainersInGame holds the searchable entries in the order they were built, and its
 * index is the word position that ShowFoundWord and GetWordHintTile take. A screen change runs the
 * whole build again, so pointers to rows, entries or cells must not be kept across a SetUp.
 */
#include "wordlist/WordHintTileManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "engine/VerticalLayoutGroup.h"
#include "game/GameManager.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/EffectManager.h"
#include "base/Timer.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordListTemplates.h"

namespace {

// `text` in the letter case of `word`: upper case when the word has no lower-case letter, lower case
// when it has no upper-case one, as written otherwise.
std::string InCaseOf(const std::string& text, const std::string& word) {
    // For "Can," the level word CAN gives "CAN,", can gives "can," and Can leaves the text alone.
    // A word without letters equals its own upper case and so takes the first branch.
    if (engine::Utf8::ToUpper(word) == word) return engine::Utf8::ToUpper(text);
    if (engine::Utf8::ToLower(word) == word) return engine::Utf8::ToLower(text);
    return text;
}

// Accepts the straight apostrophe and the typographic one, since a quotation may use either.
bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// Where the part after a word's first apostrophe starts, when letters or digits stand on both sides
// of that apostrophe ("c'est", "«l'hiver"); npos otherwise ("'tis", "dogs'").
size_t AfterFirstApostrophe(const std::u32string& word) {
    // The first apostrophe decides and the loop goes no further: "c'est" returns 2, "«l'hiver"
    // returns 3, and "rock'n'roll" returns 5 with "n'roll" as the rest.
    for (size_t i = 0; i < word.size(); ++i) {
        if (!IsApostrophe(word[i])) continue;
        auto alnum = [](char32_t c) { return engine::Utf8::IsLetter(c) || (c >= '0' && c <= '9'); };
        const bool before = std::any_of(word.begin(), word.begin() + static_cast<long>(i), alnum);
        const bool after = std::any_of(word.begin() + static_cast<long>(i) + 1, word.end(), alnum);
        return before && after ? i + 1 : std::u32string::npos;
    }
    return std::u32string::npos;
}

// An object can be marked as destroyed while a pointer to it is still held, so a null test alone
// is not enough.
bool Live(const engine::GameObject* o) {
    return o && !o->IsDestroyed();
}

// The children of a row that take part in it (active, not being destroyed), in sibling order.
std::vector<engine::GameObject*> RowChildren(const engine::RectTransform* row) {
    // The result is a copy of the child list, which lets callers move children to another row
    // while they walk it.
    std::vector<engine::GameObject*> out;
    if (!row) return out;
    engine::GameObject* o = row->gameObject();
    for (int k = 0; k < o->childCount(); ++k) {
        engine::GameObject* c = o->GetChild(k);
        if (Live(c) && c->activeSelf()) out.push_back(c);
    }
    return out;
}

// Word-search entries carry their size in their scale, so the plain rect width would be too small
// or too large: 132 units at scale 1.5 take 198 in the row.
float ScaledWidth(const engine::GameObject* o) {
    const engine::RectTransform* rt = o->rectTransform();
    return rt->rect().width * rt->localScale().x;
}

// Every white-space character removed (the controller's RemoveWhiteSpace).
std::string RemoveWhiteSpace(std::string_view word) {
    std::string out;
    for (size_t pos = 0; pos < word.size();) {
        char32_t cp = engine::Utf8::DecodeNext(word, pos);
        if (!engine::Utf8::IsWhiteSpace(cp)) engine::Utf8::AppendCodePoint(out, cp);
    }
    return out;
}

// Splits at every single space and keeps empty pieces, so "a  b" gives "a", "" and "b", and a line
// ending in a space gives an empty last piece. The caller drops the empty ones.
std::vector<std::string> SplitAtSpaces(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        size_t at = line.find(' ', start);
        if (at == std::string::npos) {
            words.push_back(line.substr(start));
            return words;
        }
        words.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

// May be null; callers test it or have a fallback.
GameManager* Controller() {
    return GameManager::Instance();
}

}  // namespace

// The templates are preset here. The Register methods for rows, entries and labels log an error
// and return null when theirs is empty.
WordHintTileManager::WordHintTileManager()
    : rowContainerPrefab(&WordListTemplates::RowContainerPrefab),
      wordHintContainerPrefab(&WordListTemplates::WordHintContainerPrefab),
      wordHintTilePrefab(&WordListTemplates::WordHintTilePrefab),
      textGameModeLine(&WordListTemplates::TextGameModeLinePrefab),
      effectHintPrefab(&WordListTemplates::EffectHintPrefab) {}

void WordHintTileManager::Awake() {
    SingletonComponent<WordHintTileManager>::Awake();
    if (!rectT) rectT = rectTransform();
}

void WordHintTileManager::Start() {
    if (!rectT) rectT = rectTransform();
    // A second Start must not add a second listener, or each screen change would schedule the
    // build twice.
    if (screenWatcher_) return;
    DeviceScreenChanged* watcher = DeviceScreenChanged::instance;
    if (!watcher && scene()) watcher = scene()->FindObjectOfType<DeviceScreenChanged>(true);
    if (!watcher) {
        engine::Log::Warning(
            "[WordHintTileManager] No DeviceScreenChanged: the panel does not follow screen changes");
        return;
    }
    // The returned handle is kept because OnDestroy needs it to remove this listener.
    screenListener_ = watcher->OnScreenChangedStart.AddListener([this] { OnScreenChangedStart(); });
    screenWatcher_ = watcher;
}

void WordHintTileManager::OnDestroy() {
    // The watcher may outlive the panel (it is never the other way round in the game's scene).
    if (screenWatcher_ && DeviceScreenChanged::instance == screenWatcher_)
        screenWatcher_->OnScreenChangedStart.RemoveListener(screenListener_);
    screenWatcher_ = nullptr;
    SingletonComponent<WordHintTileManager>::OnDestroy();
}

// ---------------------------------------------------------------------------------------------------
// Building.

void WordHintTileManager::SetUp() {
    // Every later step depends on the level, so without one the panel is left exactly as it was.
    GameManager* gm = Controller();
    if (!gm || !gm->currentLevelData) {
        engine::Log::Error("[WordHintTileManager] SetUp without a current level");
        return;
    }
    if (!rectT) rectT = rectTransform();

    // 1.
    gameObject()->SetActive(true);
    // Clears the previous build first; the entries, labels and rows made below are new objects.
    Reset();
    // After a win the quote card may have moved with the slide; it goes back to its place before
    // the new level is laid out.
    if (cardFollowsSlide_) PlaceQuoteCard(0);
    cardFollowsSlide_ = false;
    // Must be set before the row plan, which reads the level through this member.
    currentLevel = gm->currentLevelData;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectT);
    wordsContainerRow.clear();
    // The hint rotation starts again from the first word on every build, including one caused by a
    // screen change.
    wordHintIndex = 0;

    // 2. The row plan.
    actionsGameMode.clear();
    actionsGameMode.push_back([this] { SettingWordNormalMode(*currentLevel); });
    actionsGameMode.push_back([this] { SettingWordQuoteMode(currentLevel->levelInfor); });
    gm->SettingGameMode(actionsGameMode);

    // 3. A quick second build never runs the first one's fitting.
    Timer::StopSchedule(this);
    // The width read next has to come from a finished layout, not from the one before the mode was
    // applied.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectT);

    // 4. The cell size follows the panel width.
    const float width = rectT->rect().width;
    // At least 1, since the value is a divisor below.
    const int letters = std::max(1, gm->MAX_WORD_ON_ONE_ROW_LEVEL);
    const float scale = currentLevel->gameMode == 1 ? 1.0f : TextScale();
    // One and a half cells are reckoned per letter: a panel 900 wide with 15 letters gives 900 /
    // 22.5 = 40 at a text scale of 1.
    float sizeRow = width / (static_cast<float>(letters) * 1.5f) * scale;
    // Fitting to the room can enlarge the cells but not shrink them, and the clamp that follows
    // has the last word.
    if (fitCellsToRoom && currentLevel->gameMode != 1) sizeRow = std::max(sizeRow, CellSizeForRoom());
    sizeRow = engine::Mathf::Clamp(sizeRow, static_cast<float>(sizeRowModeNormal.x) * scale,
                                   static_cast<float>(sizeRowModeNormal.y) * scale);
    // Must be stored before the entries are set up, because they read it for their scale. FitRows
    // reads it again for the gaps.
    gm->SIZE_WORD_HINT_TILE = sizeRow;

    // 5. Rows, and an entry for every searchable position.
    for (const std::vector<WordContainer>& plannedRow : wordsContainerRow) {
        engine::RectTransform* row = RegisterRowContainer();
        if (!row) return;
        rowsContainerInGame.push_back(row);
        auto* rowElement = row->GetComponent<engine::LayoutElement>();
        for (const WordContainer& position : plannedRow) {
            // Looked up by search key, so case and punctuation of the position do not have to
            // match the level's list. It can be null, above all for the plain words of a
            // quotation.
            WordData* wordData = currentLevel->FindWordData(LevelDataJson::SearchText(position.wordFull));
            actionsGameMode.clear();
            // The two actions capture the loop's locals by reference, so they must run before this
            // pass ends. They stay in actionsGameMode after the loop and may not be called then;
            // the list has to be cleared before it is used again.
            actionsGameMode.push_back([&, this] {
                if (rowElement) rowElement->SetMinHeight(sizeRow);
                if (!position.isWordFind) return;
                WordHintContainer* entry = RegisterWordHintContainer(row);
                if (!wordData) engine::Log::Error("Word Data Search On Normal Mode Null ");
                if (!entry) return;
                entry->SetUp(position, wordData);
                // The place in this list becomes the word position, so entries must be added in
                // row order. In a word-search level that is the order of the level's word list.
                wordHintContainersInGame.push_back(entry);
            });
            actionsGameMode.push_back([&, this] {
                if (rowElement) rowElement->SetMinHeight(minHeightQuoteMode);
                engine::Label* label = RegisterWordText();
                if (!label) return;
                // The text must be in the label before the entry below it is set up, because the
                // entry measures this text to find its invisible word.
                label->SetText(position.wordShow);
                // The label is made under the panel and moved here; adding labels word by word
                // gives the row its reading order.
                label->gameObject()->SetParent(row->gameObject());
                if (!position.isWordFind) return;
                if (!wordData) engine::Log::Error("Word Data Search On Quote Mode Null ");
                // The parent is the label and not the row, so the entry lies over its word and
                // moves with it when the word changes rows.
                WordHintContainer* entry = RegisterWordHintContainer(label->rectTransform());
                if (!entry) return;
                entry->SetUp(position, wordData);
                wordHintContainersInGame.push_back(entry);
            });
            gm->SettingGameMode(actionsGameMode);
        }
    }

    // 6.
    if (!gameObject()->activeInHierarchy())
        engine::Log::Warning(
            "[WordHintTileManager] The panel was built while hidden: its rows are not fitted");
    // Copied into the task, so the fitting uses the mode these rows were built for.
    const bool quote = currentLevel->gameMode == 1;
    Timer::Schedule(this, kFitRowsDelay, [this, quote] { FitRows(quote); });
}

// A scale of zero or less counts as 1; the row planner divides by the result.
float WordHintTileManager::TextScale() const {
    return textScale > 0 ? textScale : 1.0f;
}

void WordHintTileManager::OnScreenChangedStart() {
    if (!currentLevel) return;
    // Several changes in a row may queue several builds; the first one to run stops the pending
    // ones through StopSchedule in SetUp.
    Timer::Schedule(this, kScreenChangedSetUpDelay, [this] { SetUp(); });
}

void WordHintTileManager::SetColorGameMode(engine::Color color) {
    for (engine::Image* image : imagesColor)
        if (image) image->SetColor(color);
}

void WordHintTileManager::SettingWordNormalMode(const LevelData& data) {
    SetColorGameMode(colorBKGNormalMode);
    if (bkgCanvasGroup) bkgCanvasGroup->alpha = 0;
    GameManager* gm = Controller();
    const int rowLetters = gm ? gm->MAX_WORD_ON_ONE_ROW_LEVEL : GameManager::MAX_WORD_ON_ONE_ROW;
    // Larger text leaves room for fewer letters: 15 letters at a scale of 1.25 give 12. Rounding
    // down keeps the row within its width, and the minimum of 1 covers very large scales.
    const int maxLetters =
        std::max(1, static_cast<int>(std::floor(static_cast<float>(rowLetters) / TextScale())));
    const int maxWords = gm ? gm->MAX_WORD_SEARCH_ONE_ROW_LEVEL : GameManager::MAX_WORD_SEARCH_ONE_ROW;
    wordsContainerRow = PlanNormalRows(data.wordsOnLevel, maxLetters, maxWords);
    // Evening out changes where the rows break, not their number or the order of the words. A gap
    // between two words counts as two letters.
    if (balanceRows) wordsContainerRow = BalanceRows(wordsContainerRow, maxWords, 2.0f);
}

// The greedy plan fills the first rows and can leave a short last one. With word lengths 5, 5, 5,
// 3 and room for 15 letters it gives widths of 19 and 3 with the gaps; this method gives 5, 5 and
// 5, 3, which are 12 and 10 wide. It solves the tail of the word list for one row, then for two
// and so on, each time from the results for one row fewer.
std::vector<std::vector<WordContainer>> WordHintTileManager::BalanceRows(
    const std::vector<std::vector<WordContainer>>& rows, int maxWords, float gap) {
    std::vector<WordContainer> words;
    for (const auto& row : rows) words.insert(words.end(), row.begin(), row.end());
    const int n = static_cast<int>(words.size());
    const int r = static_cast<int>(rows.size());
    // With one row, or no more words than rows, there is nothing to even out.
    if (r <= 1 || n <= r) return rows;
    std::vector<float> length(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        length[static_cast<size_t>(i)] =
            static_cast<float>(engine::Utf8::Length(words[static_cast<size_t>(i)].wordFull));
    // Widths are in letters: words of 3 and 4 letters with a gap of 2 make 9.
    auto width = [&](int from, int to) {  // words [from, to)
        float w = 0;
        for (int i = from; i < to; ++i) w += length[static_cast<size_t>(i)];
        return w + gap * static_cast<float>(to - from - 1);
    };
    // best[k][i]: the best way to lay words [i, n) in k rows: the least widest row, then the least sum
    // of squared widths (rows alike), then the longer first row; cut[k][i] the end of its first row.
    struct Score {
        float widest = 1e30f;
        float squares = 1e30f;
    };
    // Marks a state that cannot be reached. Laying no words in one or more rows keeps this value,
    // which is what rules out empty rows.
    constexpr float kNone = 1e30f;
    const auto R = static_cast<size_t>(r);
    const auto N = static_cast<size_t>(n);
    std::vector<std::vector<Score>> best(R + 1, std::vector<Score>(N + 1));
    std::vector<std::vector<int>> cut(R + 1, std::vector<int>(N + 1, -1));
    // The one solution known from the start: no words left and no rows left.
    best[0][N] = {0, 0};
    for (size_t k = 1; k <= R; ++k) {
        for (int i = n - 1; i >= 0; --i) {
            // `j` is the end of the first row. The word limit is taken as at least 1 so that a row
            // can hold a word at all.
            for (int j = i + 1; j <= n && j - i <= std::max(1, maxWords); ++j) {
                const Score& rest = best[k - 1][static_cast<size_t>(j)];
                if (rest.widest >= kNone) continue;
                const float w = width(i, j);
                const Score score{std::max(w, rest.widest), rest.squares + w * w};
                Score& held = best[k][static_cast<size_t>(i)];
                // The small tolerance keeps float noise from deciding between equal layouts. On a
                // tie the later `j` wins: three 4-letter words in two rows score the same as 1 + 2
                // or 2 + 1, and the result is two words in the first row.
                const bool better =
                    score.widest < held.widest - 1e-4f ||
                    (score.widest <= held.widest + 1e-4f && score.squares <= held.squares + 1e-4f);
                if (better) {
                    held = score;
                    cut[k][static_cast<size_t>(i)] = j;
                }
            }
        }
    }
    // There are more words than the rows can hold under maxWords, so the given plan is kept.
    if (best[R][0].widest >= kNone) return rows;
    std::vector<std::vector<WordContainer>> out;
    // Follows the cuts from the first word: with k rows still to fill from word i, cut[k][i] is
    // where the next row starts.
    for (int k = r, i = 0; k > 0; --k) {
        const int j = cut[static_cast<size_t>(k)][static_cast<size_t>(i)];
        out.emplace_back(words.begin() + i, words.begin() + j);
        i = j;
    }
    return out;
}

// Returns the largest whole cell size at which the planned rows fit the panel in width and height,
// or 0 when there is nothing to measure, which SetUp then ignores in favour of its own size.
float WordHintTileManager::CellSizeForRoom() const {
    if (!rectT || wordsContainerRow.empty()) return 0;
    const engine::Rect area = rectT->rect();
    // An entry is (40 + its cell spacing) per letter at scale size / 40; gaps between entries come
    // to at most 40 and the row keeps 30 on each side (clear of the card's edge).
    const float perLetter = 1.0f + 4.0f / kDefaultSizeWordHint;
    float size = 1e9f;
    for (const auto& row : wordsContainerRow) {
        int letters = 0;
        for (const WordContainer& w : row) letters += static_cast<int>(engine::Utf8::Length(w.wordFull));
        // A row without letters sets no limit and would divide by zero.
        if (letters <= 0) continue;
        // Example: with a row room of 840, two words leave 800 after the gap of 40. Ten letters at
        // 1.1 cells each then allow 800 / 11, about 72.7.
        const float room = RowRoom(30) - 40.0f * static_cast<float>(row.size() - 1);
        size = std::min(size, room / (static_cast<float>(letters) * perLetter));
    }
    // Rows stacked with the panel's spacing and padding; a found word pops to 1.2 of its row.
    const float rows = static_cast<float>(wordsContainerRow.size());
    const float spacing = layoutTileManager ? layoutTileManager->spacing : 0.0f;
    const float padding =
        layoutTileManager
            ? static_cast<float>(layoutTileManager->padding.top + layoutTileManager->padding.bottom)
            : 0.0f;
    // Each row is reckoned at 1.3 cells high, which leaves space for the pop of a found word.
    // Three rows in 300 units without spacing or padding allow 300 / 3.9, about 76.9.
    size = std::min(size, (area.height - padding - spacing * (rows - 1)) / (rows * 1.3f));
    // Rounded down so the rows still fit, and not below zero when spacing and padding use up the
    // whole height.
    return std::max(0.0f, std::floor(size));
}

// Fills rows in level order and starts a new one when the next word would exceed the letter or the
// word limit. With maxLetters at 10, lengths 4, 5, 3 give a row of 4 and 5 (9 letters) and a row
// with the 3, since 12 is too many. Gaps between words are not counted.
std::vector<std::vector<WordContainer>> WordHintTileManager::PlanNormalRows(
    const std::vector<WordData>& words, int maxLetters, int maxWords) {
    std::vector<std::vector<WordContainer>> rows;
    std::vector<WordContainer> row;
    int letters = 0;
    for (const WordData& w : words) {
        const int length = static_cast<int>(engine::Utf8::Length(w.word));
        // Filled by position, so a new field placed between the existing ones of WordContainer
        // would shift these values. cellLetters stays empty, which makes the cells use the level
        // word.
        WordContainer position{w.word, w.word, true, {}};
        // The first word of a row is taken without a test: a word longer than maxLetters gets a
        // row of its own instead of leaving an empty one before it.
        if (row.empty()) {
            row.push_back(std::move(position));
            letters = length;
            continue;
        }
        letters += length;
        if (letters > maxLetters || static_cast<int>(row.size()) >= maxWords) {
            rows.push_back(std::move(row));
            // The moved-from vector has no guaranteed content, so it is cleared before reuse.
            row.clear();
            row.push_back(std::move(position));
            letters = length;
        } else {
            row.push_back(std::move(position));
        }
    }
    // The last row has not been closed by a following word. A level without words gives no rows.
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

// A line ends at the first white space at or after maxCharacters, so words are not cut and lines
// can be longer than the limit. With a limit of 10, "To be or not to be" becomes "To be or not "
// (13 characters) and "to be". The white space stays at the end of its line.
std::vector<std::string> WordHintTileManager::SplitQuoteLines(const std::string& quote, int maxCharacters) {
    std::vector<std::string> lines;
    std::string line;
    int count = 0;
    for (size_t pos = 0; pos < quote.size();) {
        const char32_t cp = engine::Utf8::DecodeNext(quote, pos);
        engine::Utf8::AppendCodePoint(line, cp);
        ++count;
        if (count >= maxCharacters && engine::Utf8::IsWhiteSpace(cp)) {
            lines.push_back(std::move(line));
            line.clear();
            count = 0;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool WordHintTileManager::IsItemCharacter(char32_t cp) const {
    // The expression is applied to a single ASCII byte; other characters need the Unicode letter
    // test, because a byte-wise expression would see just parts of them.
    if (cp < 0x80) return std::regex_match(std::string(1, static_cast<char>(cp)), regexItem);
    return engine::Utf8::IsLetter(cp);
}

void WordHintTileManager::SettingWordQuoteMode(const std::string& data) {
    SetColorGameMode(colorBKGQuoteMode);
    const std::vector<std::string> lines = SplitQuoteLines(data, GameManager::MAX_WORD_QUOTE_ON_ONE_ROW);
    if (bkgCanvasGroup) bkgCanvasGroup->alpha = 1;
    if (lines.empty()) return;

    GameManager* gm = Controller();
    // The spacer is invisible text and not a blank, so it takes up width in the label like any
    // drawn character.
    const std::string space = gm ? gm->Space : GameManager::CreateTextColorClear(".");
    for (const std::string& line : lines) {
        // This reference stays valid because nothing is added to wordsContainerRow until the line
        // is done.
        std::vector<WordContainer>& row = wordsContainerRow.emplace_back();
        for (const std::string& word : SplitAtSpaces(line)) {
            // 1. The word without white space, and its letters and digits.
            const std::string whole = RemoveWhiteSpace(word);
            std::string input = whole;
            std::u32string chars = engine::Utf8::Decode(input);
            // The lookup key is made of letters and digits alone, so "chat," and "chat" find the
            // same level word.
            auto keyOf = [this](const std::u32string& text) {
                std::string key;
                for (char32_t cp : text)
                    if (cp != ' ' && IsItemCharacter(cp)) engine::Utf8::AppendCodePoint(key, cp);
                return key;
            };
            std::string key = keyOf(chars);
            // An elided article or pronoun before an apostrophe ("c'est", "l'hiver", "qu'on") stays
            // text when the level searches only the word after it: the prefix is shown as it is and
            // the rest of the word is the searchable word.
            const WordData* wordData = nullptr;
            std::string prefix;
            if (currentLevel) {
                // Tried before the whole word: "l'hiver" with HIVER in the level gives the prefix
                // "l'" and goes on with "hiver" as the word. If the level does not have the rest,
                // nothing is changed and the whole word is looked up in step 3.
                const size_t after = AfterFirstApostrophe(chars);
                if (after != std::u32string::npos) {
                    const std::u32string rest = chars.substr(after);
                    const std::string restKey = keyOf(rest);
                    if (!restKey.empty()) wordData = currentLevel->FindWordData(restKey);
                    if (wordData) {
                        prefix = engine::Utf8::Encode(std::u32string_view(chars).substr(0, after));
                        chars = rest;
                        input = engine::Utf8::Encode(rest);
                        key = restKey;
                    }
                }
            }
            // 2. Punctuation before or after the word (the last punctuation character decides).
            bool leading = false, trailing = false;
            // A key shorter than the word means that some character is punctuation; otherwise both
            // flags stay false.
            if (!chars.empty() && engine::Utf8::Length(key) < chars.size()) {
                for (size_t k = 0; k < chars.size(); ++k) {
                    if (IsItemCharacter(chars[k])) continue;
                    leading = k == 0;
                    trailing = k + 1 == chars.size();
                }
            }
            // 3.
            if (!wordData)
                wordData = (currentLevel && !key.empty()) ? currentLevel->FindWordData(key) : nullptr;
            WordContainer position;
            if (wordData) {
                // 4. A level word: invisible, so the cells laid over it take its place.
                std::string text;
                // The cells show the word as the quotation spells it, so the quotation reads in its own
                // case; the invisible word under them is written in the case of the cells' letters, so
                // that it is as wide as the cells laid over it. An elided prefix shows as it is written.
                std::u32string core(chars.begin() + (leading ? 1 : 0),
                                    chars.end() - (trailing && chars.size() > 1 ? 1 : 0));
                const std::string own = engine::Utf8::Encode(core);
                // True when the quotation and the level word differ in case alone. For "Chat," the
                // core is "Chat" and matches CHAT, so the cells show "Chat" and the invisible text
                // is "Chat,". If they differ in more than case, the cells show the level word and
                // the invisible text takes its case.
                const bool ownCase = engine::Utf8::ToUpper(own) == engine::Utf8::ToUpper(wordData->word);
                const std::string hidden = ownCase ? input : InCaseOf(input, wordData->word);
                if (!prefix.empty())
                    text = ownCase ? prefix : InCaseOf(prefix, wordData->word);
                else if (leading)
                    text = space + engine::Utf8::Encode(chars.front());
                text += GameManager::CreateTextColorClear(hidden);
                // The spacer goes in once: before leading punctuation, behind the word when there
                // is none, or after trailing punctuation.
                if (!leading && !trailing) text += space;
                if (trailing) text += engine::Utf8::Encode(chars.back()) + space;
                position.wordShow = std::move(text);
                position.wordFull = wordData->word;
                position.isWordFind = true;
                position.wordHidden = hidden;
                // Left empty when the spellings differ, and the cells then fall back to wordFull.
                if (ownCase) position.cellLetters = own;
                // Has to be asked before this position joins wordsContainerSearch, or the word
                // would count as its own duplicate. A word that occurs twice in the quotation thus
                // has one entry, at its first occurrence.
                if (CheckDupplicatieWord(position.wordFull)) {
                    // Found once in the quotation already: plain text, as the quotation spells it
                    // (after its elided prefix).
                    position.wordShow = prefix + input + space;
                    position.isWordFind = false;
                    position.wordHidden.clear();
                    position.cellLetters.clear();
                } else {
                    // A copy is stored here, because the position itself is moved into the row
                    // right after.
                    wordsContainerSearch.push_back(position);
                }
                row.push_back(std::move(position));
            } else {
                // 5. A plain word; an empty one (two spaces in a row) is skipped.
                position.wordFull = whole;
                position.wordShow = whole + space;
                position.isWordFind = false;
                // An empty piece yields nothing but the spacer, which is how the double spaces and
                // line ends left by SplitAtSpaces are recognised.
                if (position.wordShow != space) row.push_back(std::move(position));
            }
        }
    }
}

bool WordHintTileManager::CheckDupplicatieWord(const std::string& wordSearch) const {
    // Compared in upper case, so spelling a word with a capital at the start of a sentence does
    // not make it a different one. Reset empties the list between builds.
    const std::string wanted = engine::Utf8::ToUpper(wordSearch);
    return std::any_of(wordsContainerSearch.begin(), wordsContainerSearch.end(),
                       [&](const WordContainer& w) { return engine::Utf8::ToUpper(w.wordFull) == wanted; });
}

// Returns the width the row's children take, after moving children up from the row below for as
// long as they fit. With 500 available, a row of 300, no spacing and children of 120 and 100
// below, the first moves up (420) and the second would reach 520, so the result is 420. The rows
// must be handled from top to bottom, as each one takes from the next.
float WordHintTileManager::ConvertWordHintTileInRow(int i, float padding, float spacing) {
    if (i < 0 || i >= static_cast<int>(rowsContainerInGame.size()) || !rectT) {
        engine::Log::Error("[WordHintTileManager] No row " + std::to_string(i) + " to fit");
        return 0;
    }
    // 1.
    const float available = RowRoom(padding);
    // 2.
    engine::RectTransform* row = rowsContainerInGame[static_cast<size_t>(i)];
    float sum = 0;
    for (engine::GameObject* child : RowChildren(row)) sum += ScaledWidth(child) + spacing;
    // 3.
    if (available <= sum || i + 1 == static_cast<int>(rowsContainerInGame.size())) return sum;
    // 4. Pull from the row below while the next one fits.
    engine::RectTransform* next = rowsContainerInGame[static_cast<size_t>(i) + 1];
    while (true) {
        // Read again on every pass, since the child moved last is no longer there.
        std::vector<engine::GameObject*> below = RowChildren(next);
        if (below.empty()) return sum;  // 5.
        engine::GameObject* child = below.front();
        const float w = ScaledWidth(child);
        sum += w;
        if (available <= sum) return sum - w;
        // The row below may end up empty; FitRows removes it when it gets there.
        child->SetParent(row->gameObject());
    }
}

// The halving is done on integers: side paddings of 15 and 16 count as 15, so a panel 900 wide
// with a padding of 10 has a room of 900 - 20 - 15 = 865.
float WordHintTileManager::RowRoom(float padding) const {
    // The room of a row; the panel's side paddings count half, in whole units.
    int sidePaddings = 0;
    if (layoutTileManager)
        sidePaddings = (layoutTileManager->padding.left + layoutTileManager->padding.right) / 2;
    return (rectT ? rectT->rect().width : 0.0f) - 2 * padding - static_cast<float>(sidePaddings);
}

void WordHintTileManager::SpillQuoteRow(int i, float padding) {
    // A line of the quotation wider than the panel (long words in capitals, a narrow phone) hands its
    // last words to the start of the next line, opening one below when it is the last.
    engine::RectTransform* row = rowsContainerInGame[static_cast<size_t>(i)];
    const float available = RowRoom(padding);
    std::vector<engine::GameObject*> children = RowChildren(row);
    float sum = 0;
    for (engine::GameObject* child : children) sum += ScaledWidth(child);
    // One word stays even if it is wider than the panel; handing it on would just move the problem
    // down row by row.
    while (sum > available && children.size() > 1) {
        if (i + 1 == static_cast<int>(rowsContainerInGame.size())) {
            engine::RectTransform* added = RegisterRowContainer();
            if (!added) return;
            // New rows are added as the last child of the panel or wherever the template puts
            // them, so the place directly below this row is set explicitly.
            added->gameObject()->SetSiblingIndex(row->gameObject()->GetSiblingIndex() + 1);
            if (auto* element = added->GetComponent<engine::LayoutElement>())
                element->SetMinHeight(minHeightQuoteMode);
            // FitRows reads the list's size on each pass, so the added row is fitted in the same
            // run.
            rowsContainerInGame.push_back(added);
        }
        engine::GameObject* next = rowsContainerInGame[static_cast<size_t>(i) + 1]->gameObject();
        engine::GameObject* last = children.back();
        children.pop_back();
        sum -= ScaledWidth(last);
        last->SetParent(next);
        // Words leave from the end of the row and enter at the front of the next, which keeps the
        // reading order when several are moved.
        last->SetAsFirstSibling();
    }
}

// The space left on each side to centre the content: a panel of 900 with content of 600 and a
// default padding of 10 gives 140. The result is negative when the content is wider than the
// panel.
float WordHintTileManager::CaculatorPaddingRow(float width, float paddingDefault) const {
    const float panelWidth = rectT ? rectT->rect().width : 0.0f;
    return (panelWidth - width - 2 * paddingDefault) * 0.5f;
}

// Goes through the rows from top to bottom, since a row can take children from the one below or
// hand some down. Sizes are read from the laid-out children, which is why SetUp runs this after a
// delay and not at once.
void WordHintTileManager::FitRows(bool quote) {
    GameManager* gm = Controller();
    const float sizeWordHint = gm ? gm->SIZE_WORD_HINT_TILE : kDefaultSizeWordHint;
    for (size_t i = 0; i < rowsContainerInGame.size();) {
        engine::RectTransform* row = rowsContainerInGame[i];
        auto* group = row ? row->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
        if (!row || RowChildren(row).empty()) {
            // The index is not raised here, because erasing brings the next row to the same place.
            DestroyRow(i);  // emptied by the row above it
            continue;
        }
        if (!group) {
            engine::Log::Error("[WordHintTileManager] A row has no HorizontalLayoutGroup");
            ++i;
            continue;
        }
        const int index = static_cast<int>(i);
        // The delayed tasks hold the row's id and not its pointer, so a row destroyed in the
        // meantime is simply not found.
        const uint64_t rowId = row->gameObject()->id();
        // The row's group when its task runs (the row may have gone with a new build).
        auto rowGroup = [this, rowId]() -> engine::HorizontalLayoutGroup* {
            engine::GameObject* o = scene() ? scene()->ObjectById(rowId) : nullptr;
            return Live(o) ? o->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
        };
        auto refeshBoard = [this] {
            if (refeshBGContainerWordSize) refeshBGContainerWordSize();
        };
        if (!quote) {
            constexpr float kPadding = 10;
            // The gap grows with the cells, so twice the reference size doubles rowSpacing, but it
            // stays between 20 and 40.
            const float spacing =
                engine::Mathf::Clamp(sizeWordHint / kDefaultSizeWordHint * rowSpacing, 20.0f, 40.0f);
            // Expansion is off while the row takes its padding and turned on again later by the
            // delayed task.
            group->childForceExpandWidth = false;
            group->childControlHeight = false;
            group->childForceExpandHeight = false;
            group->spacing = spacing;
            float contentWidth = 0;
            if (balanceRows) {
                // The rows were evened out: none draws from the next.
                for (engine::GameObject* child : RowChildren(row))
                    contentWidth += ScaledWidth(child) + spacing;
            } else {
                contentWidth = ConvertWordHintTileInRow(index, kPadding, spacing);
            }
            // Equal padding on both sides centres the row; rounding down keeps it from being wider
            // than the space left.
            const int side = static_cast<int>(std::floor(CaculatorPaddingRow(contentWidth, kPadding)));
            group->padding.left = side;
            group->padding.right = side;
            group->SetDirty();
            Timer::Schedule(this, kRefeshBoardDelay, refeshBoard);
            Timer::Schedule(this, kExpandRowsDelay, [rowGroup] {
                if (engine::HorizontalLayoutGroup* g = rowGroup()) {
                    g->childForceExpandWidth = true;
                    g->SetDirty();
                }
            });
        } else {
            group->padding.left = paddingQuoteMode;
            group->padding.right = paddingQuoteMode;
            group->childForceExpandWidth = true;
            group->SetDirty();
            // Spilling comes first, then pulling up. The second call does not undo the first: the
            // word just handed down is the next row's first child, and it is too wide for what is
            // left here.
            SpillQuoteRow(index, static_cast<float>(paddingQuoteMode));
            ConvertWordHintTileInRow(index, static_cast<float>(paddingQuoteMode), 0);
            // The row is expanded for a short time and then packed from its start without spacing;
            // the gaps between words come from the invisible spacers in the labels.
            Timer::Schedule(this, kQuoteRowSpacingDelay, [rowGroup] {
                if (engine::HorizontalLayoutGroup* g = rowGroup()) {
                    g->spacing = 0;
                    g->childForceExpandWidth = false;
                    g->SetDirty();
                }
            });
            Timer::Schedule(this, kRefeshBoardDelay, refeshBoard);
        }
        ++i;
    }
}

// The pointer is copied and removed from both lists before the object is destroyed, so no list is
// left holding a dead row.
void WordHintTileManager::DestroyRow(size_t index) {
    engine::RectTransform* row = rowsContainerInGame[index];
    rowsContainerInGame.erase(rowsContainerInGame.begin() + static_cast<std::ptrdiff_t>(index));
    std::erase(rowsContainer, row);
    if (row) engine::GameObject::Destroy(row->gameObject());
}

engine::RectTransform* WordHintTileManager::RegisterRowContainer() {
    // An inactive row counts as free. Reset empties the list, so a build starts with new rows, and
    // this search finds just those switched off since then.
    for (engine::RectTransform* row : rowsContainer) {
        if (row && Live(row->gameObject()) && !row->gameObject()->activeSelf()) {
            row->gameObject()->SetActive(true);
            return row;
        }
    }
    if (!rowContainerPrefab) {
        engine::Log::Error("[WordHintTileManager] No row template (rowContainerPrefab)");
        return nullptr;
    }
    engine::GameObject* object = rowContainerPrefab(gameObject());
    if (!object) {
        engine::Log::Error("[WordHintTileManager] The row template made nothing");
        return nullptr;
    }
    object->SetActive(true);
    if (object->parent() != gameObject()) object->SetParent(gameObject());
    rowsContainer.push_back(object->rectTransform());
    return object->rectTransform();
}

WordHintContainer* WordHintTileManager::RegisterWordHintContainer(engine::RectTransform* rowTransform) {
    // Without a row the entry goes directly under the panel.
    engine::GameObject* parent = rowTransform ? rowTransform->gameObject() : gameObject();
    for (WordHintContainer* entry : wordHintContainers) {
        if (entry && Live(entry->gameObject()) && !entry->gameObject()->activeSelf()) {
            entry->gameObject()->SetActive(true);
            if (entry->gameObject()->parent() != parent) entry->gameObject()->SetParent(parent);
            return entry;
        }
    }
    if (!wordHintContainerPrefab) {
        engine::Log::Error("[WordHintTileManager] No entry template (wordHintContainerPrefab)");
        return nullptr;
    }
    engine::GameObject* object = wordHintContainerPrefab(parent);
    WordHintContainer* entry = object ? object->GetComponent<WordHintContainer>() : nullptr;
    if (!entry) {
        engine::Log::Error("[WordHintTileManager] The entry template made no WordHintContainer");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    if (object->parent() != parent) object->SetParent(parent);
    object->rectTransform()->SetLocalScale(1.0f);
    // A template set by the entry's own prefab is kept; otherwise the entry gets the panel's,
    // without which it could not make cells.
    if (!entry->wordHintTilePrefab) entry->wordHintTilePrefab = wordHintTilePrefab;
    wordHintContainers.push_back(entry);
    return entry;
}

// A new label is placed under the panel and a reused one stays where it was; the caller sets the
// text and moves it to its row.
engine::Label* WordHintTileManager::RegisterWordText() {
    for (engine::Label* label : textsContainer) {
        if (label && Live(label->gameObject()) && !label->gameObject()->activeSelf()) {
            label->gameObject()->SetActive(true);
            return label;
        }
    }
    if (!textGameModeLine) {
        engine::Log::Error("[WordHintTileManager] No quote label template (textGameModeLine)");
        return nullptr;
    }
    engine::GameObject* object = textGameModeLine(gameObject());
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label) {
        engine::Log::Error("[WordHintTileManager] The quote label template made no Label");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    textsContainer.push_back(label);
    return label;
}

// Destroys the objects instead of switching them off. Entries go before the labels they lie on and
// labels before their rows, and the test before each step leaves alone what is already gone. The
// row plan is not touched here; SetUp clears it.
void WordHintTileManager::Reset() {
    wordsContainerSearch.clear();
    wordHintContainersInGame.clear();
    rowsContainerInGame.clear();
    for (WordHintContainer* entry : wordHintContainers)
        if (entry && Live(entry->gameObject())) engine::GameObject::Destroy(entry->gameObject());
    wordHintContainers.clear();
    for (engine::Label* label : textsContainer)
        if (label && Live(label->gameObject())) engine::GameObject::Destroy(label->gameObject());
    textsContainer.clear();
    for (engine::RectTransform* row : rowsContainer)
        if (row && Live(row->gameObject())) engine::GameObject::Destroy(row->gameObject());
    rowsContainer.clear();
}

// ---------------------------------------------------------------------------------------------------
// Play.

void WordHintTileManager::ShowFoundWord(int position) {
    // The position is checked when the timer fires, against the entries that exist then. A new
    // build in between stops this timer, so an old position is not applied to new entries.
    Timer::Schedule(this, kShowFoundWordDelay, [this, position] {
        if (position < 0 || position >= static_cast<int>(wordHintContainersInGame.size())) {
            engine::Log::Error("[WordHintTileManager] No word entry at position " + std::to_string(position));
            return;
        }
        wordHintContainersInGame[static_cast<size_t>(position)]->ShowWordComplete();
    });
}

WordHintContainer* WordHintTileManager::FindWordHintContainer(const std::string& word) const {
    // Compares exactly, including case, so `word` must be spelled as in the level's word list.
    for (WordHintContainer* entry : wordHintContainersInGame)
        if (entry->wordContainer.wordFull == word) return entry;
    return nullptr;
}

// Reveals one letter and returns true just when it did so, after the new state has been saved. It
// returns false without a level, without words or when the level is complete.
bool WordHintTileManager::BoosterWordHintTile() {
    GameManager* gm = Controller();
    if (!gm || !gm->currentLevelData) return false;
    LevelData& level = *gm->currentLevelData;
    const int count = static_cast<int>(level.wordsOnLevel.size());
    if (count == 0 || level.FullWords()) return false;

    const int first = wordHintIndex;
    auto advance = [count](int i) { return i + 1 >= count ? 0 : i + 1; };
    // Words in level order from the rotating index: completed, fully revealed and missing ones are
    // skipped, the first that can take a letter gets its next hidden one.
    for (int attempt = 0; attempt < count; ++attempt) {
        if (wordHintIndex < 0 || wordHintIndex >= count) wordHintIndex = 0;
        const int i = wordHintIndex;
        WordData& w = level.wordsOnLevel[static_cast<size_t>(i)];
        // hintShow is both the number of letters revealed and the index of the next hidden one: at
        // 2 the third letter is shown, and the count then becomes 3.
        const int position = w.hintShow;
        const std::string wanted = engine::Utf8::ToUpper(w.word);
        WordHintContainer* entry = nullptr;
        for (WordHintContainer* e : wordHintContainersInGame) {
            if (engine::Utf8::ToUpper(e->wordContainer.wordFull) == wanted) {
                entry = e;
                break;
            }
        }
        // Moved on even when the word is skipped, so successive hints go round the words. With
        // three words and the index at 2, that word gets the letter and the next hint starts at 0.
        wordHintIndex = advance(i);
        if (!level.CanShowHint(i) || !entry) continue;
        entry->ShowHint(position);
        // The count must be raised before saving. The letter appears on screen a moment later, but
        // a build in that time already shows it, because the cells are set up from this count.
        w.hintShow += 1;
        level.SaveFoundWord(gm->dataInGame.currentLanguage);
        gm->SaveData(false);
        return true;
    }
    // Some word could take a letter but none of them has an entry in the panel.
    wordHintIndex = first;
    engine::Log::Error("[WordHintTileManager] No word of the panel can take a hint");
    return false;
}

void WordHintTileManager::UpdateColor() {
    // Goes through every entry made, not just those in play, and skips the destroyed ones.
    for (WordHintContainer* entry : wordHintContainers)
        if (entry && Live(entry->gameObject())) entry->UpdateColor();
}

void WordHintTileManager::WinGame() {
    if (!bkgCanvasGroup) return;
    // The quote card stays visible and moves along with the panel's content; the top padding at
    // this moment is the zero point of that movement. In other cases the card is simply made
    // transparent.
    if (keepQuoteCardThroughWin && currentLevel && currentLevel->gameMode == 1 && layoutTileManager) {
        cardFollowsSlide_ = true;
        slideFrom_ = layoutTileManager->padding.top;
        return;
    }
    bkgCanvasGroup->alpha = 0;
}

void WordHintTileManager::LateUpdate() {
    if (!cardFollowsSlide_ || !layoutTileManager) return;
    // The shift is worked out from the starting value each frame and not added up, so it cannot
    // drift: a padding that went from 20 to 120 puts the card 100 lower.
    PlaceQuoteCard(static_cast<float>(layoutTileManager->padding.top - slideFrom_));
}

void WordHintTileManager::PlaceQuoteCard(float down) {
    if (!bkgCanvasGroup) return;
    engine::RectTransform* card = bkgCanvasGroup->rectTransform();
    // Both offsets get the same value, which moves the card without changing its size.
    card->SetOffsetMin({0, -down});
    card->SetOffsetMax({0, -down});
}

// ---------------------------------------------------------------------------------------------------
// The board's flying letters.

WordHintTile* WordHintTileManager::GetWordHintTile(int wordPosition, int letterIndex) const {
    // The range is checked first because the position comes from the board, and `letterIndex`
    // counts letters alone, without apostrophes and hyphens.
    if (wordPosition < 0 || wordPosition >= static_cast<int>(wordHintContainersInGame.size())) {
        engine::Log::Error("[WordHintTileManager] No word entry at position " + std::to_string(wordPosition));
        return nullptr;
    }
    WordHintTile* cell =
        wordHintContainersInGame[static_cast<size_t>(wordPosition)]->GetLetterTile(letterIndex);
    if (!cell)
        engine::Log::Error("[WordHintTileManager] No letter " + std::to_string(letterIndex) +
                           " in the word at position " + std::to_string(wordPosition));
    return cell;
}

std::optional<engine::Vector2> WordHintTileManager::CellWorldPosition(int wordPosition,
                                                                      int letterIndex) const {
    // An empty result tells the caller that there is no target; the reason has already been
    // logged.
    if (WordHintTile* cell = GetWordHintTile(wordPosition, letterIndex)) return cell->Positiontext();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// Services of the cells.

void WordHintTileManager::EarnRewardGold(int total, engine::Vector2 worldPosition, int count) {
    // A callback takes over the whole reward, including the gold itself. Without one the gold is
    // added directly, and position and count are not used.
    if (earnRewardGold) {
        earnRewardGold(total, worldPosition, count);
        return;
    }
    if (GameManager* gm = Controller()) gm->UpdateGold(total, true);
}

engine::GameObject* WordHintTileManager::RegisterEffectHint() {
    // The sources are tried in order: the callback, the effect manager, then the panel's own
    // sparkles. The first that exists gives the answer, even if that answer is null.
    if (registerEffectHint) return registerEffectHint();
    if (EffectManager::Exists()) {
        engine::ParticleSystem* sparkle = EffectManager::Instance()->RegisterEffectHint();
        return sparkle ? sparkle->gameObject() : nullptr;
    }
    for (engine::GameObject* sparkle : ownEffectHints_) {
        // An inactive sparkle is free again. The pool is not emptied by Reset, so it serves across
        // builds.
        if (Live(sparkle) && !sparkle->activeSelf()) {
            sparkle->SetActive(true);
            return sparkle;
        }
    }
    if (!effectHintPrefab) return nullptr;
    // Made without a parent, since the cell places it by world position.
    engine::GameObject* sparkle = effectHintPrefab(nullptr);
    if (!sparkle) return nullptr;
    sparkle->SetActive(true);
    ownEffectHints_.push_back(sparkle);
    return sparkle;
}
