// Quote levels on the panel: the quotation as labels measured with the bundled fonts, letter cells
// laid over the invisible words, plain second occurrences, lines filled up in pixels, the colours of
// hidden, hinted and found letters, and the quote popup.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "WordListScene.h"
#include "engine/CanvasGroup.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextMeasurer.h"
#include "engine/Utf8.h"
#include "wordlist/QuotePopUp.h"

using namespace wordlist_test;

namespace {

const char* kQuote = "Hello world. \"Life is a sea of wonder, and the sea is deep.";

class QuoteMode : public WordListTest {
  protected:
    void SetUp() override {
        level = MakeLevel({"WORLD", "LIFE", "SEA", "WONDER"}, 1, kQuote);
        scene.Build(level);
    }
    engine::Label* LabelOf(int position) const {
        return scene.Entry(position)->gameObject()->parent()->GetComponent<engine::Label>();
    }
    float Measure(const std::string& text) const {
        return engine.textMeasurer->MeasureWidth(text, WordListTemplates::kQuoteFontSize,
                                                 engine::FontStyle::Normal);
    }
    // The run of the label drawn in the fully transparent colour: the invisible word.
    static const engine::TextRun* InvisibleRun(const engine::Label* label) {
        for (const engine::TextLine& line : label->Layout().lines)
            for (const engine::TextRun& run : line.runs)
                if (run.tagColor && run.tagColor->a == 0 && run.text != ".") return &run;
        return nullptr;
    }
    // A cell's left and right edges in its label's space.
    static std::pair<float, float> Span(const WordHintTile* cell, const engine::Label* label) {
        const engine::Rect r = cell->rectT->CanvasBounds();
        const float left = label->rectTransform()->InverseTransformPoint({r.xMin(), r.y}).x;
        const float right = label->rectTransform()->InverseTransformPoint({r.xMax(), r.y}).x;
        const float origin = label->rectTransform()->rect().x;
        return {left - origin, right - origin};
    }
    std::shared_ptr<LevelData> level;
};

TEST_F(QuoteMode, EverySearchableWordGetsCellsOverItsInvisibleText) {
    ASSERT_EQ(scene.panel->wordHintContainersInGame.size(), 4u);
    // Level words are in capitals, as in the shipped levels; the invisible text under the cells is the
    // quotation word with its punctuation, written in the cells' case. After a visible quotation mark
    // the cells leave the width of the invisible one free at the end, as the gap before "is".
    // The cells show the words as the quotation spells them, over the invisible text in that case.
    struct Case {
        const char* word;
        const char* letters;
        const char* hidden;
        const char* freeAtEnd;
    } const cases[] = {{"WORLD", "world", "world.", ""},
                       {"LIFE", "Life", "\"Life", "\""},
                       {"SEA", "sea", "sea", ""},
                       {"WONDER", "wonder", "wonder,", ""}};
    for (int p = 0; p < 4; ++p) {
        const Case& c = cases[p];
        WordHintContainer* entry = scene.Entry(p);
        engine::Label* label = LabelOf(p);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(entry->GetWordFull(), c.word);
        // The label is as wide as its text measured with the game's font (its runs are measured one by
        // one, so kerning across a colour change is not applied); the entry covers it.
        EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, label->preferredWidth()) << c.word;
        EXPECT_NEAR(label->rectTransform()->rect().width, Measure(label->PlainText()), 0.5f) << c.word;
        EXPECT_EQ(entry->rectT->CanvasBounds(), label->rectTransform()->CanvasBounds()) << c.word;

        const engine::TextRun* run = InvisibleRun(label);
        ASSERT_NE(run, nullptr) << c.word;
        ASSERT_TRUE(run->text.starts_with(c.hidden)) << run->text;
        const float hiddenLeft = run->x;
        const float hiddenRight = run->x + Measure(c.hidden) - Measure(c.freeAtEnd);
        const std::vector<std::string> letters = engine::Utf8::Split(c.letters);
        ASSERT_EQ(entry->wordHintTilesInGame.size(), letters.size());
        for (size_t k = 0; k < letters.size(); ++k)
            EXPECT_EQ(entry->wordHintTilesInGame[k]->characterSizeText->text(), letters[k]) << c.word;

        // The cells lie exactly over the invisible text, from its first to its last character...
        const auto first = Span(entry->wordHintTilesInGame.front(), label);
        const auto last = Span(entry->wordHintTilesInGame.back(), label);
        EXPECT_NEAR(first.first, hiddenLeft, 0.6f) << c.word;
        EXPECT_NEAR(last.second, hiddenRight, 0.6f) << c.word;
        // ...each as wide as its letter in the quotation's font, give or take the share of the
        // punctuation and the spacing between cells.
        float letterSum = 0;
        for (const std::string& letter : letters) letterSum += Measure(letter);
        const float scale = (hiddenRight - hiddenLeft - static_cast<float>(letters.size() - 1)) / letterSum;
        for (size_t k = 0; k < letters.size(); ++k) {
            const WordHintTile* cell = entry->wordHintTilesInGame[k];
            EXPECT_NEAR(cell->rectT->rect().width, Measure(letters[k]) * scale, 0.05f) << c.word << k;
            if (k > 0)
                EXPECT_NEAR(Span(cell, label).first,
                            Span(entry->wordHintTilesInGame[k - 1], label).second + 1, 0.05f);
        }
        // The visible characters and the gap after the word stay clear of the cells.
        for (const engine::TextLine& line : label->Layout().lines)
            for (const engine::TextRun& r : line.runs)
                if (!r.tagColor || r.tagColor->a > 0)
                    EXPECT_TRUE(r.x + r.width <= first.first + 0.6f || r.x >= last.second - 0.6f) << r.text;
        EXPECT_LE(last.second, label->rectTransform()->rect().width - Measure(".") + 0.6f) << c.word;
    }
}

TEST_F(QuoteMode, TheCellsOfAWordAfterAnElidedPrefixLeaveThePrefixInView) {
    level = MakeLevel({"EST", "HIVER"}, 1, "C'est l'hiver.");
    scene.Build(level);
    ASSERT_EQ(scene.panel->wordHintContainersInGame.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        WordHintContainer* entry = scene.Entry(p);
        engine::Label* label = LabelOf(p);
        ASSERT_NE(label, nullptr);
        const engine::TextRun* run = InvisibleRun(label);
        ASSERT_NE(run, nullptr);
        const std::string word = entry->GetWordFull();
        ASSERT_EQ(entry->wordHintTilesInGame.size(), word.size());
        // The prefix ("C'", "l'") is drawn before the invisible word; the cells cover the word as the
        // quotation spells it (with the full stop after it, as every word's cells do) and not the prefix.
        const std::string hidden = p == 0 ? "est" : "hiver.";
        EXPECT_TRUE(run->text.starts_with(hidden)) << run->text;
        EXPECT_GT(run->x, Measure(p == 0 ? "C'" : "l'") - 0.6f) << word;
        EXPECT_NEAR(Span(entry->wordHintTilesInGame.front(), label).first, run->x, 0.6f) << word;
        EXPECT_NEAR(Span(entry->wordHintTilesInGame.back(), label).second, run->x + Measure(hidden), 0.6f)
            << word;
    }
}

TEST(QuoteApostrophe, TheApostropheShowsFromTheStartAndLettersAndHintsSkipIt) {
    // "D'UN" lies on the board as D, U, N: its apostrophe is no letter to find.
    engine::Engine engine;
    WordListScene scene(engine);
    auto level = MakeLevel({"SOUVENT", "D'UN"}, 1, "On a souvent besoin d'un plus petit que soi.");
    scene.Build(level);
    WordHintContainer* entry = scene.Entry(1);
    ASSERT_EQ(entry->GetWordFull(), "D'UN");
    ASSERT_EQ(entry->wordHintTilesInGame.size(), 4u);
    WordHintTile* apostrophe = entry->wordHintTilesInGame[1];
    EXPECT_TRUE(apostrophe->ShowTextQuoteMode());
    EXPECT_FALSE(apostrophe->lineObj->activeSelf());
    EXPECT_EQ(apostrophe->characterSizeText->color(), entry->colorNomal);  // drawn as the running text
    EXPECT_EQ(entry->wordHintTilesInGame[3]->numText->text(), "3");        // letters still to find

    // Hints reveal D, U, N and then nothing more of this word.
    level->wordsOnLevel[0].completed = true;  // only D'UN can take hints
    for (const char* letter : {"D", "U", "N"}) {
        ASSERT_TRUE(scene.panel->BoosterWordHintTile()) << letter;
        engine.Advance(0.6f);
    }
    EXPECT_FALSE(scene.panel->BoosterWordHintTile());
    for (WordHintTile* cell : entry->wordHintTilesInGame) EXPECT_TRUE(cell->ShowTextQuoteMode());

    // Found from the board: its three letters land on D, U and N.
    level->wordsOnLevel[1].hintShow = 0;
    scene.Build(level);
    entry = scene.Entry(1);
    for (int k = 0; k < 3; ++k) {
        WordHintTile* target = scene.panel->GetWordHintTile(1, k);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->characterSizeText->text(), std::string(1, "dun"[k]))
            << "as the quotation spells it";
        target->VisibleWord(true);
    }
    EXPECT_EQ(scene.panel->GetWordHintTile(1, 3), nullptr);
    for (WordHintTile* cell : entry->wordHintTilesInGame) EXPECT_TRUE(cell->ShowTextQuoteMode());
}

TEST_F(QuoteMode, ASecondOccurrenceIsPlainTextWithoutCells) {
    int plainSea = 0;
    for (engine::Label* label : scene.panel->textsContainer) {
        if (label->text() != "sea" + scene.controller->Space) continue;  // as the quotation spells it
        ++plainSea;
        EXPECT_EQ(label->gameObject()->childCount(), 0);
    }
    EXPECT_EQ(plainSea, 1);
}

TEST_F(QuoteMode, LinesAreFilledUpInPixels) {
    // The quotation breaks into three lines of characters; in pixels they fill the panel's width.
    EXPECT_EQ(scene.panel->wordsContainerRow.size(), 3u);
    const float room = 1000 - 2 * 20 - 10;  // less the row padding and half the panel's side paddings
    for (int r = 0; r < scene.RowCount(); ++r) {
        engine::HorizontalLayoutGroup* group = scene.RowGroup(r);
        EXPECT_EQ(group->padding.left, 20);
        EXPECT_EQ(group->spacing, 0);
        EXPECT_FALSE(group->childForceExpandWidth);
        float width = 0;
        engine::GameObject* row = scene.panel->rowsContainerInGame[static_cast<size_t>(r)]->gameObject();
        for (int k = 0; k < row->childCount(); ++k) width += row->GetChild(k)->rectTransform()->rect().width;
        EXPECT_LT(width, room);
        if (r + 1 < scene.RowCount()) {
            engine::GameObject* next =
                scene.panel->rowsContainerInGame[static_cast<size_t>(r) + 1]->gameObject();
            EXPECT_GE(width + next->GetChild(0)->rectTransform()->rect().width, room) << r;
        }
    }
    EXPECT_LT(scene.RowCount(), 3);
}

TEST_F(QuoteMode, HiddenHintedAndFoundLettersHaveTheirLooks) {
    WordHintTile* hidden = scene.Cell(0, 0);
    EXPECT_FALSE(hidden->ShowTextQuoteMode());
    EXPECT_TRUE(hidden->lineObj->activeSelf());
    EXPECT_FALSE(hidden->bkgObj->activeSelf());
    EXPECT_FALSE(hidden->wordText->gameObject()->activeSelf());
    // The last cell of a hidden word carries its length.
    WordHintTile* last = scene.Cell(0, 4);
    EXPECT_TRUE(last->hintObj->activeSelf());
    EXPECT_EQ(last->numText->text(), "5");
    // Board letters come in lower case, the cell's letter is the word list's.
    EXPECT_EQ(scene.Cell(1, 0)->characterSizeText->text(), "L");
    EXPECT_FLOAT_EQ(hidden->GetFontSize(), WordListTemplates::kQuoteFontSize);

    // A hint: the letter shows in colorHint and loses its underline.
    ASSERT_TRUE(scene.panel->BoosterWordHintTile());
    engine.Advance(0.6f);
    EXPECT_TRUE(hidden->ShowTextQuoteMode());
    EXPECT_FALSE(hidden->lineObj->activeSelf());
    EXPECT_EQ(hidden->characterSizeText->color(), scene.Entry(0)->colorHint);

    // Found: the letters land, then the whole word takes colorFound.
    for (int k = 0; k < 5; ++k) {
        scene.Cell(0, k)->VisibleWord(true);
        scene.panel->ShowFoundWord(0);
    }
    engine.Advance(0.2f);
    for (WordHintTile* cell : scene.Entry(0)->wordHintTilesInGame) {
        EXPECT_TRUE(cell->ShowTextQuoteMode());
        EXPECT_EQ(cell->characterSizeText->color(), scene.Entry(0)->colorFound);
        EXPECT_TRUE(cell->gameObject()->activeSelf());  // no overlay in quote levels
    }
    EXPECT_FALSE(last->hintObj->activeSelf());

    // A rebuild shows a completed word found and a hinted letter revealed.
    level->wordsOnLevel[0].completed = true;
    level->wordsOnLevel[2].hintShow = 1;
    scene.Build(level);
    EXPECT_TRUE(scene.Cell(0, 2)->ShowTextQuoteMode());
    EXPECT_EQ(scene.Cell(0, 2)->characterSizeText->color(), scene.Entry(0)->colorFound);
    EXPECT_TRUE(scene.Cell(2, 0)->ShowTextQuoteMode());
    EXPECT_FALSE(scene.Cell(2, 1)->ShowTextQuoteMode());
    EXPECT_EQ(scene.Cell(2, 0)->characterSizeText->color(), scene.Entry(2)->colorHint);
}

TEST_F(QuoteMode, TheQuotePopupShowsItsTextsAndRestoresTheHeader) {
    std::vector<engine::GameObject*> buttons;
    for (int k = 0; k < 3; ++k) buttons.push_back(engine::GameObject::Create("header" + std::to_string(k)));
    scene.controller->buttonsHeader = buttons;
    QuotePopUp* popup = WordListTemplates::CreateQuotePopUp(nullptr);

    popup->Show({std::string(kQuote), std::string("A. Sailor"), std::string("Day one")}, nullptr, nullptr);
    EXPECT_EQ(popup->quoteText->text(), kQuote);
    EXPECT_EQ(popup->authorText->text(), "A. Sailor");
    EXPECT_EQ(popup->titleText->text(), "Day one");
    for (engine::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());

    popup->Hide(false);
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());
    EXPECT_TRUE(buttons[2]->activeSelf());
    engine.Advance(0.5f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    engine::LogCapture log;
    popup->Show({42}, nullptr, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(popup->quoteText->text(), "");
}

}  // namespace
