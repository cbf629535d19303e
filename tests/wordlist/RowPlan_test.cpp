// The two plans of the panel: word-search rows packed greedily under two limits, and quotation lines
// broken at the first white space at or after 24 characters, with the label text of every word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordListScene.h"

using namespace wordlist_test;

namespace {

std::vector<WordData> Words(const std::vector<int>& lengths) {
    std::vector<WordData> out;
    for (size_t k = 0; k < lengths.size(); ++k) {
        WordData w;
        w.word = std::string(static_cast<size_t>(lengths[k]), static_cast<char>('A' + k));
        out.push_back(w);
    }
    return out;
}

std::vector<int> RowSizes(const std::vector<std::vector<WordContainer>>& rows) {
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(static_cast<int>(r.size()));
    return out;
}

struct PlanCase {
    const char* name;
    std::vector<int> lengths;
    int maxLetters;
    int maxWords;
    std::vector<int> rowSizes;
};

TEST(RowPlan, GreedyRowsUnderTheLetterAndWordLimits) {
    const PlanCase cases[] = {
        {"5-5-6 fills one row of 16 letters exactly", {5, 5, 6}, 16, 3, {3}},
        {"5-5-7 passes 16 letters", {5, 5, 7}, 16, 3, {2, 1}},
        {"four 3-letter words, two a row", {3, 3, 3, 3}, 16, 2, {2, 2}},
        {"a word longer than the limit stands alone", {3, 20, 3}, 16, 3, {1, 1, 1}},
        {"a long first word still starts the row", {20}, 16, 3, {1}},
        {"the word limit closes a row with letters to spare", {2, 2, 2, 2, 2}, 16, 3, {3, 2}},
        {"list order is kept, never re-packed", {8, 3, 8, 3}, 12, 3, {2, 2}},
        {"no words, no rows", {}, 16, 3, {}},
    };
    for (const PlanCase& c : cases) {
        auto rows = WordHintTileManager::PlanNormalRows(Words(c.lengths), c.maxLetters, c.maxWords);
        EXPECT_EQ(RowSizes(rows), c.rowSizes) << c.name;
        for (const auto& row : rows)
            for (const WordContainer& w : row) {
                EXPECT_TRUE(w.isWordFind) << c.name;
                EXPECT_EQ(w.wordShow, w.wordFull) << c.name;
            }
    }
}

TEST(RowPlan, BalancedRowsEvenOutTheGreedyOnesInListOrder) {
    const PlanCase cases[] = {
        {"four 5-letter words: 3 + 1 becomes 2 + 2", {5, 5, 5, 5}, 16, 3, {2, 2}},
        {"five words in two rows: the longer row first never has fewer words",
         {4, 4, 4, 4, 4},
         16,
         3,
         {3, 2}},
        {"a long word takes a row of its own", {3, 3, 12, 3}, 12, 3, {2, 1, 1}},
        {"one row stays one row", {5, 5, 6}, 16, 3, {3}},
        {"the word limit still holds", {2, 2, 2, 2, 2, 2, 2}, 16, 3, {3, 2, 2}},
    };
    for (const PlanCase& c : cases) {
        const auto greedy = WordHintTileManager::PlanNormalRows(Words(c.lengths), c.maxLetters, c.maxWords);
        const auto rows = WordHintTileManager::BalanceRows(greedy, c.maxWords, 2.0f);
        EXPECT_EQ(RowSizes(rows), c.rowSizes) << c.name;
        EXPECT_EQ(rows.size(), greedy.size()) << c.name << ": as many rows as the greedy plan";
        std::string order;
        for (const auto& row : rows)
            for (const WordContainer& w : row) order += w.wordFull.substr(0, 1);
        std::string expected;
        for (size_t k = 0; k < c.lengths.size(); ++k) expected += static_cast<char>('A' + k);
        EXPECT_EQ(order, expected) << c.name;
    }
}

TEST(RowPlan, LettersAreCodePoints) {
    WordData a, b;
    a.word = "ÑANDÚ";   // 5 letters, 7 bytes
    b.word = "STRAßE";  // 6 letters, 7 bytes
    std::vector<WordData> words{a, b, a};
    EXPECT_EQ(RowSizes(WordHintTileManager::PlanNormalRows(words, 16, 3)), (std::vector<int>{3}));
}

struct SplitCase {
    const char* name;
    std::string quote;
    std::vector<std::string> lines;
};

TEST(QuotePlan, LinesBreakAtTheFirstWhiteSpaceFromCharacter24) {
    const SplitCase cases[] = {
        // 30 characters, the first space at or after character 24 is character 27.
        {"two lines", "aaaa bbbb cccc dddd eeeeee ggg", {"aaaa bbbb cccc dddd eeeeee ", "ggg"}},
        {"shorter than 24 is one line", "Well begun is half done.", {"Well begun is half done."}},
        {"a space as character 24 ends the line",
         "aaaaaaaaaaaaaaaaaaaaaaa bc",
         {"aaaaaaaaaaaaaaaaaaaaaaa ", "bc"}},
        {"a long word is never cut", std::string(40, 'x') + " y", {std::string(40, 'x') + " ", "y"}},
        {"characters are code points",
         "ééééé ééééé ééééé ééééé ééé x",
         {"ééééé ééééé ééééé ééééé ", "ééé x"}},
        {"no characters, no lines", "", {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(WordHintTileManager::SplitQuoteLines(c.quote, GameManager::MAX_WORD_QUOTE_ON_ONE_ROW),
                  c.lines)
            << c.name;
}

class QuoteRowPlan : public WordListTest {
  protected:
    std::vector<WordContainer> Plan(const std::vector<std::string>& words, const std::string& quote) {
        scene.Build(MakeLevel(words, 1, quote), 16, 3, 0);
        std::vector<WordContainer> all;
        for (const auto& row : scene.panel->wordsContainerRow) all.insert(all.end(), row.begin(), row.end());
        return all;
    }
    std::string Space() const { return scene.controller->Space; }
    static std::string Clear(const std::string& s) { return GameManager::CreateTextColorClear(s); }
};

TEST_F(QuoteRowPlan, LevelWordsAreInvisibleWithTheirPunctuationDrawnBeside) {
    auto plan = Plan({"world", "Life", "dont"}, "Hello world. \"Life don't");
    ASSERT_EQ(plan.size(), 4u);
    // A plain word is visible text with a gap after it.
    EXPECT_EQ(plan[0].wordShow, "Hello" + Space());
    EXPECT_FALSE(plan[0].isWordFind);
    // Trailing punctuation: the invisible word (with its full stop), a visible full stop and a gap.
    EXPECT_EQ(plan[1].wordShow, Clear("world.") + "." + Space());
    EXPECT_EQ(plan[1].wordFull, "world");
    EXPECT_TRUE(plan[1].isWordFind);
    // Leading punctuation: a gap and a visible quotation mark, then the invisible word, no gap after.
    EXPECT_EQ(plan[2].wordShow, Space() + "\"" + Clear("\"Life"));
    EXPECT_TRUE(plan[2].isWordFind);
    // Punctuation inside the word is neither: the invisible word and a gap.
    EXPECT_EQ(plan[3].wordShow, Clear("don't") + Space());
    EXPECT_EQ(plan[3].wordFull, "dont");
    // The searchable positions, in quotation order.
    ASSERT_EQ(scene.panel->wordsContainerSearch.size(), 3u);
    EXPECT_EQ(scene.panel->wordsContainerSearch[2].wordFull, "dont");
}

TEST_F(QuoteRowPlan, AnElidedPrefixIsTextAndOnlyTheWordAfterItIsSearched) {
    // The level searches EST, HIVER, ON, UNE (the words after "c'", "l'", "qu'", "d'"), DUNE and
    // AUJOURD'HUI (no elision: its apostrophe is inside the word).
    auto plan = Plan({"EST", "HIVER", "ON", "UNE", "DUNE", "AUJOURD'HUI"},
                     "C'est l'hiver, qu'on n'est pas d'une dune aujourd'hui.");
    ASSERT_EQ(plan.size(), 8u);
    struct Case {
        std::string shown, full;
        bool searched;
    };
    const Case cases[] = {
        {"C'" + Clear("est") + Space(), "EST", true},
        {"l'" + Clear("hiver,") + "," + Space(), "HIVER", true},  // the comma after the word as ever
        {"qu'" + Clear("on") + Space(), "ON", true},
        {"n'est" + Space(), "EST", false},  // a second EST: plain, its prefix kept
        {"pas" + Space(), "pas", false},
        {"d'" + Clear("une") + Space(), "UNE", true},  // not DUNE: the word after the apostrophe first
        {Clear("dune") + Space(), "DUNE", true},
        {Clear("aujourd'hui.") + "." + Space(), "AUJOURD'HUI", true},
    };
    for (size_t k = 0; k < plan.size(); ++k) {
        EXPECT_EQ(plan[k].wordShow, cases[k].shown) << k;
        EXPECT_EQ(plan[k].wordFull, cases[k].full) << k;
        EXPECT_EQ(plan[k].isWordFind, cases[k].searched) << k;
    }
    // Under the cells lies only the word, as the quotation spells it: "est", never "C'est".
    EXPECT_EQ(plan[0].wordHidden, "est");
}

TEST_F(QuoteRowPlan, TheLastPunctuationCharacterDecides) {
    auto plan = Plan({"hello"}, "«hello» (hello");
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].wordShow, Clear("«hello»") + "»" + Space());  // trailing only
    // The second occurrence is plain text, as the quotation has it.
    EXPECT_EQ(plan[1].wordShow, "(hello" + Space());
    EXPECT_FALSE(plan[1].isWordFind);
}

TEST_F(QuoteRowPlan, ASecondOccurrenceIsPlainTextSpelledAsInTheQuotation) {
    auto plan = Plan({"SEA", "MOON"}, "The sea, the moon and the Sea.");
    std::vector<std::string> shown;
    int searchable = 0;
    for (const auto& w : plan) {
        shown.push_back(w.wordShow);
        searchable += w.isWordFind;
    }
    EXPECT_EQ(searchable, 2);
    EXPECT_EQ(shown.back(), "Sea." + Space());
    EXPECT_EQ(scene.panel->wordsContainerSearch.size(), 2u);
}

TEST_F(QuoteRowPlan, EmptyWordsAreSkippedAndEveryLineIsARow) {
    auto plan = Plan({"begun"}, "Well  begun is half done, well begun is all");
    // Two lines; the double space gives an empty word, which is not shown.
    ASSERT_EQ(scene.panel->wordsContainerRow.size(), 2u);
    for (const auto& w : plan) EXPECT_NE(w.wordShow, Space());
    EXPECT_EQ(plan.size(), 9u);
}

TEST_F(QuoteRowPlan, AccentedWordsOfOtherLanguagesAreFound) {
    auto plan = Plan({"corazón", "niño"}, "El corazón, el niño.");
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_TRUE(plan[1].isWordFind);
    EXPECT_EQ(plan[1].wordShow, Clear("corazón,") + "," + Space());
    EXPECT_TRUE(plan[3].isWordFind);
}

TEST_F(QuoteRowPlan, AQuotationWithoutCharactersShowsOnlyTheBackground) {
    Plan({"sea", "moon"}, "");
    EXPECT_TRUE(scene.panel->wordsContainerRow.empty());
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 1.0f);
    engine.Advance(0.1f);
    EXPECT_EQ(scene.RowCount(), 0);
}

}  // namespace
