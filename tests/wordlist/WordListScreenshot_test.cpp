// Pictures of the panel as a player sees it, drawn headless with the bundled fonts and kept under the
// build tree (tests/wordlist/screenshots/) for people to look at: a word-search level in play and a
// quote level half solved.
#include <gtest/gtest.h>

#include <memory>

#include "WordListScene.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/RenderFixture.h"
#include "data/ThemeData.h"

using namespace wordlist_test;
using platform_test::Near;

namespace {

const engine::Color kBackdrop = engine::Color::FromBytes(34, 48, 78);
const engine::Color kTheme = engine::Color::FromBytes(33, 182, 168);

class WordListScreenshot : public platform_test::RenderFixture {
  protected:
    WordListScreenshot() {
        // The game screen behind the panel.
        engine::GameObject* back = engine::GameObject::Create("Backdrop");
        back->rectTransform()->StretchToParent();
        back->AddComponent<engine::Image>()->SetColor(kBackdrop);
        scene = std::make_unique<WordListScene>(engine);
        scene->panel->rectT->SetAnchoredPosition({0, 450});
        ThemeData theme;
        theme.colorButton = kTheme;
        scene->controller->GetThemeDatas = {theme};
    }
    engine::Vector2 CanvasCentre(const engine::RectTransform* rt) const {
        return rt->CanvasBounds().center();
    }

    std::unique_ptr<WordListScene> scene;
};

TEST_F(WordListScreenshot, AWordSearchLevelInPlay) {
    auto level = MakeLevel({"COW", "PIG", "HEN", "GOAT", "HORSE", "SHEEP", "DONKEY", "CHICKEN"});
    level->wordsOnLevel[0].completed = true;  // COW
    level->wordsOnLevel[4].completed = true;  // HORSE
    level->wordsOnLevel[5].hintShow = 2;      // SHEEP: S, H
    level->wordsOnLevel[7].bonus = true;      // CHICKEN carries coins
    level->wordsOnLevel[7].hintShow = 1;
    scene->Build(level, 16, 3);
    scene->controller->ColorCurrentSelect = engine::Color::FromBytes(246, 166, 35);
    scene->display->SetUp();
    scene->display->ShowWord("GOA", false);
    engine.Advance(0.3f);
    Draw("wordlist_normal");

    // The found words sit on a capsule of the theme colour; open cells are light tiles.
    // (sampled by the capsule's left end, clear of the letters of any face)
    const engine::Rect found = scene->Entry(0)->wordShowContainer->CanvasBounds();
    EXPECT_TRUE(Near(At({found.x + 14, found.center().y}), kTheme, 0.06f));
    const engine::Rect hidden = scene->Cell(1, 0)->rectT->CanvasBounds();
    EXPECT_TRUE(Near(At({hidden.x + 6, hidden.center().y}), WordListTemplates::kCellColor, 0.04f));
    EXPECT_TRUE(Near(At({hidden.x - 30, hidden.center().y}), kBackdrop, 0.02f));
    // A revealed letter is dark ink on its tile.
    const engine::Rect shown = scene->Cell(5, 0)->rectT->CanvasBounds();
    int dark = 0;
    for (float x = shown.x; x < shown.xMax(); x += 1) dark += At({x, shown.center().y}).r < 0.4f;
    EXPECT_GT(dark, 2);
    // The selected-word display shows the selection in the highlight colour.
    EXPECT_TRUE(Near(At(CanvasCentre(scene->display->bkg->rectTransform()) + engine::Vector2{-70, 25}),
                     scene->controller->ColorCurrentSelect, 0.06f));
}

TEST_F(WordListScreenshot, AQuoteLevelHalfSolved) {
    auto level = MakeLevel({"Courage", "resistance", "fear", "mastery", "absence"}, 1,
                           "Courage is resistance to fear, mastery of fear, not absence of fear.");
    level->wordsOnLevel[0].completed = true;  // Courage
    level->wordsOnLevel[2].completed = true;  // fear
    level->wordsOnLevel[1].hintShow = 3;      // res...
    scene->Build(level, 16, 3);
    Draw("wordlist_quote");

    // The card is shown behind the quotation.
    const engine::Rect card = scene->panel->rectT->CanvasBounds();
    EXPECT_TRUE(Near(At({card.x + 30, card.yMax() - 30}), engine::Color::White(), 0.05f));
    // Hidden letters: an underline and no ink above it.
    WordHintTile* hidden = scene->Cell(3, 0);  // mastery
    const engine::Rect r = hidden->rectT->CanvasBounds();
    EXPECT_TRUE(Near(At({r.center().x, r.y + 5.5f}), WordListTemplates::kUnderlineColor, 0.1f));
    EXPECT_TRUE(Near(At(r.center()), engine::Color::White(), 0.05f));
}

}  // namespace
