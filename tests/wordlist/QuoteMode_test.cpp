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
        level = MakeLevel({"world", "Life", "sea", "wonder"}, 1, kQuote);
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
    const char* words[] = {"world", "Life", "sea", "wonder"};
    for (int p = 0; p < 4; ++p) {
        WordHintContainer* entry = scene.Entry(p);
        engine::Label* label = LabelOf(p);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(entry->GetWordFull(), words[p]);
        // The label is as wide as its text measured with the game's font (its runs are measured one by
        // one, so kerning across a colour change is not applied); the entry covers it.
        EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, label->preferredWidth()) << words[p];
        EXPECT_NEAR(label->rectTransform()->rect().width, Measure(label->PlainText()), 0.5f) << words[p];
        EXPECT_EQ(entry->rectT->CanvasBounds(), label->rectTransform()->CanvasBounds()) << words[p];

        const engine::TextRun* run = InvisibleRun(label);
        ASSERT_NE(run, nullptr) << words[p];
        const std::vector<std::string> letters = engine::Utf8::Split(words[p]);
        ASSERT_EQ(entry->wordHintTilesInGame.size(), letters.size());
        std::string prefix;
        // Where the word starts inside the invisible run (after a leading quotation mark).
        const float wordStart = run->x + Measure(run->text.substr(0, run->text.find(words[p])));
        for (size_t k = 0; k < letters.size(); ++k) {
            const WordHintTile* cell = entry->wordHintTilesInGame[k];
            // Each cell is as wide as its letter in the quotation's font...
            EXPECT_NEAR(cell->rectT->rect().width, Measure(letters[k]), 0.01f) << words[p] << k;
            // ...and sits over it, off by the cells' padding and spacing only.
            const auto [left, right] = Span(cell, label);
            const float letterLeft = wordStart + Measure(prefix);
            EXPECT_NEAR(left, letterLeft, 2.0f + static_cast<float>(letters.size()) + 1.0f) << words[p] << k;
            prefix += letters[k];
        }
        // The cells keep clear of the visible characters of the label.
        const auto first = Span(entry->wordHintTilesInGame.front(), label);
        const auto last = Span(entry->wordHintTilesInGame.back(), label);
        EXPECT_GE(first.first, wordStart - 6) << words[p];
        EXPECT_LE(last.second, run->x + run->width + 1) << words[p];
    }
}

TEST_F(QuoteMode, ASecondOccurrenceIsPlainTextWithoutCells) {
    int plainSea = 0;
    for (engine::Label* label : scene.panel->textsContainer) {
        if (label->text() != "sea" + scene.controller->Space) continue;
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
