// Building the word-search panel: cell size, rows from the engine's layout groups, the row fitting that
// pulls entries up in pixels and removes emptied rows, the build's timeline, and the rebuild after a
// screen-size change with found and revealed letters kept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WordListScene.h"
#include "engine/Label.h"
#include "engine/VerticalLayoutGroup.h"

using namespace wordlist_test;

namespace {

class WordListLayout : public WordListTest {
  protected:
    void SetPanelWidth(float width) { scene.panel->rectT->SetSizeDelta({width, 420}); }
    static float ScaledWidth(const engine::RectTransform* rt) {
        return rt->rect().width * rt->localScale().x;
    }
};

TEST_F(WordListLayout, CellSizeFollowsThePanelWidthWithinItsBounds) {
    struct Case {
        float panelWidth;
        int maxLetters;
        float size;
    };
    const Case cases[] = {
        {1000, 16, 1000.0f / 24},  // within the bounds
        {1000, 6, 64},             // 111 clamped to the upper bound
        {600, 16, 36},             // 25 clamped to the lower bound
    };
    for (const Case& c : cases) {
        SetPanelWidth(c.panelWidth);
        scene.Build(MakeLevel({"HORSE", "CAT"}), c.maxLetters, 3);
        EXPECT_FLOAT_EQ(scene.controller->SIZE_WORD_HINT_TILE, c.size) << c.panelWidth << " " << c.maxLetters;
        // Entries are drawn at the reference size 40 and scaled to the cell size.
        WordHintContainer* horse = scene.Entry(0);
        EXPECT_FLOAT_EQ(horse->rectT->localScale().x, c.size / 40);
        EXPECT_FLOAT_EQ(horse->rectT->rect().width, 5 * (40.0f + horse->spacingNormalMode));
        EXPECT_NEAR(horse->wordHintTilesInGame[0]->rectT->CanvasBounds().height, c.size, 0.01f);
    }
}

TEST_F(WordListLayout, AWidePanelPullsTheNextRowUpAndRemovesTheEmptiedRow) {
    scene.Build(MakeLevel({"HORSE", "CAT", "MOUSE", "DOG"}), 16, 3, 0);
    // Planned in two rows: the word limit closes the first after three words.
    ASSERT_EQ(scene.RowCount(), 2);
    engine.Advance(0.1f);

    ASSERT_EQ(scene.RowCount(), 1);
    ASSERT_EQ(scene.EntriesInRow(0), 4);
    engine::GameObject* row = scene.panel->rowsContainerInGame[0]->gameObject();
    const char* order[] = {"HORSE", "CAT", "MOUSE", "DOG"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(row->GetChild(k)->GetComponent<WordHintContainer>()->GetWordFull(), order[k]);
        EXPECT_EQ(scene.Entry(k)->GetWordFull(), order[k]);  // word positions do not move
    }
    // The row is centred: (panel width - content - 2 x 10) / 2, rounded down, where the content is the
    // first row's entries with their spacing plus the pulled entry without any.
    const float spacing = std::clamp(scene.controller->SIZE_WORD_HINT_TILE / 40 * 30, 20.0f, 40.0f);
    float content = 0;
    for (int k = 0; k < 3; ++k) content += ScaledWidth(scene.Entry(k)->rectT) + spacing;
    content += ScaledWidth(scene.Entry(3)->rectT);
    const int side = static_cast<int>(std::floor((1000 - content - 20) * 0.5f));
    EXPECT_EQ(scene.RowGroup(0)->padding.left, side);
    EXPECT_EQ(scene.RowGroup(0)->padding.right, side);
    EXPECT_FLOAT_EQ(scene.RowGroup(0)->spacing, spacing);

    // A narrow panel (cells at the lower bound) has no room for DOG: two rows stay.
    SetPanelWidth(700);
    scene.Build(MakeLevel({"HORSE", "CAT", "MOUSE", "DOG"}), 16, 3);
    EXPECT_EQ(scene.RowCount(), 2);
    EXPECT_EQ(scene.EntriesInRow(1), 1);
}

class RowFitting : public WordListLayout {
  protected:
    // Two rows of plain children of the given widths, as the panel's rows.
    void Rows(const std::vector<float>& first, const std::vector<float>& second) {
        scene.panel->Reset();
        for (const auto* widths : {&first, &second}) {
            engine::RectTransform* row = scene.panel->RegisterRowContainer();
            scene.panel->rowsContainerInGame.push_back(row);
            for (float w : *widths)
                engine::GameObject::Create("child", row->gameObject())
                    ->rectTransform()
                    ->SetSizeDelta({w, 40});
        }
    }
    int Children(int row) {
        return scene.panel->rowsContainerInGame[static_cast<size_t>(row)]->gameObject()->childCount();
    }
};

TEST_F(RowFitting, ThePanelSidePaddingsCountHalfInWholeUnits) {
    // Side paddings 3 + 4 take 3 (not 3.5) off the room of a row: 1000 - 2 x 10 - 3 = 977.
    scene.panel->layoutTileManager->padding.left = 3;
    scene.panel->layoutTileManager->padding.right = 4;
    Rows({500}, {476.75f});
    EXPECT_FLOAT_EQ(scene.panel->ConvertWordHintTileInRow(0, 10, 0), 976.75f);
    EXPECT_EQ(Children(0), 2);
    EXPECT_EQ(Children(1), 0);

    // Exactly the room is not enough: the child stays below and its width is not counted.
    Rows({500}, {477});
    EXPECT_FLOAT_EQ(scene.panel->ConvertWordHintTileInRow(0, 10, 0), 500);
    EXPECT_EQ(Children(1), 1);
}

TEST_F(RowFitting, ChildrenComeUpInOrderUntilOneDoesNotFit) {
    scene.panel->layoutTileManager->padding = {};
    Rows({400}, {100, 500, 50});  // room: 1000 - 2 x 10 = 980
    // Spacing counts after each of the row's own children, not after pulled ones.
    EXPECT_FLOAT_EQ(scene.panel->ConvertWordHintTileInRow(0, 10, 20), 520);
    EXPECT_EQ(Children(0), 2);
    EXPECT_EQ(Children(1), 2);  // 500 does not fit, and 50 behind it is not taken either
    // The last row draws from nothing.
    EXPECT_FLOAT_EQ(scene.panel->ConvertWordHintTileInRow(1, 10, 20), 590);
    // A full row pulls nothing.
    Rows({980}, {10});
    EXPECT_FLOAT_EQ(scene.panel->ConvertWordHintTileInRow(0, 10, 0), 980);
    EXPECT_EQ(Children(1), 1);
}

TEST_F(WordListLayout, TheBuildRunsOnItsTimeline) {
    scene.Build(MakeLevel({"HORSE", "CAT", "MOUSE", "DOG", "SHEEP"}), 12, 2, 0);
    ASSERT_EQ(scene.RowCount(), 3);
    engine::HorizontalLayoutGroup* first = scene.RowGroup(0);
    EXPECT_EQ(first->padding.left, 0);  // not fitted yet

    engine.Tick(kFrame);
    EXPECT_EQ(first->padding.left, 0);
    engine.Advance(0.05f);  // +0.02 s: fitted
    EXPECT_GT(first->padding.left, 0);
    EXPECT_FALSE(first->childForceExpandWidth);
    EXPECT_FALSE(first->childControlHeight);
    EXPECT_EQ(scene.boardRefits, 0);

    engine.Advance(0.1f);  // +0.12 s: the board re-fits, once per row
    EXPECT_EQ(scene.boardRefits, scene.RowCount());
    engine.Advance(0.8f);
    EXPECT_FALSE(first->childForceExpandWidth);
    engine.Advance(0.15f);  // +1.02 s: the entries spread over their rows
    EXPECT_TRUE(first->childForceExpandWidth);
}

TEST_F(WordListLayout, AQuickSecondBuildCancelsTheFirstOnesFitting) {
    scene.Build(MakeLevel({"HORSE", "CAT", "MOUSE", "DOG", "SHEEP"}), 12, 2, 0);
    scene.Build(MakeLevel({"OWL", "BAT"}), 16, 3, 1.2f);
    EXPECT_EQ(scene.RowCount(), 1);
    EXPECT_EQ(scene.boardRefits, 1);
    EXPECT_EQ(scene.panel->wordHintContainersInGame.size(), 2u);
}

TEST_F(WordListLayout, EntriesAndCellsShowTheRecordOfTheLevel) {
    auto level = MakeLevel({"HORSE", "CAT", "MOUSE"});
    level->wordsOnLevel[0].completed = true;
    level->wordsOnLevel[1].hintShow = 2;
    level->wordsOnLevel[2].bonus = true;
    level->wordsOnLevel[2].hintShow = 1;
    scene.Build(level);

    WordHintContainer* horse = scene.Entry(0);
    EXPECT_EQ(horse->wordShowContainer->localScale().x, 1.0f);
    for (WordHintTile* cell : horse->wordHintTilesInGame) EXPECT_FALSE(cell->gameObject()->activeSelf());
    EXPECT_EQ(horse->wordFull->text(), "HORSE");

    WordHintContainer* cat = scene.Entry(1);
    EXPECT_EQ(cat->wordShowContainer->localScale().x, 0.0f);
    const bool shown[] = {true, true, false};
    for (int k = 0; k < 3; ++k) {
        WordHintTile* cell = scene.Cell(1, k);
        EXPECT_TRUE(cell->gameObject()->activeSelf());
        EXPECT_EQ(cell->wordText->gameObject()->activeSelf(), shown[k]) << k;
        EXPECT_EQ(cell->wordText->text(), std::string(1, "CAT"[k]));
        EXPECT_EQ(cell->numText->text(), "3");
        EXPECT_FALSE(cell->goldObj->activeSelf());
    }
    // Coins on the bonus word's letters that are still hidden.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(scene.Cell(2, k)->goldObj->activeSelf(), k >= 1) << k;
}

class ScreenChange : public WordListLayout {
  protected:
    void SetUp() override {
        // The panel spans the canvas width less 40 on each side.
        engine::RectTransform* rt = scene.panel->rectT;
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->SetSizeDelta({-80, 420});
    }
    std::vector<uint64_t> EntryIds() const {
        std::vector<uint64_t> ids;
        for (WordHintContainer* e : scene.panel->wordHintContainersInGame)
            ids.push_back(e->gameObject()->id());
        return ids;
    }
};

TEST_F(ScreenChange, BeforeTheFirstLevelNothingIsBuilt) {
    engine.SetScreenSize(1440, 1920);
    engine.Advance(1.0f);
    EXPECT_EQ(scene.panel->currentLevel, nullptr);
    EXPECT_EQ(scene.RowCount(), 0);
}

TEST_F(ScreenChange, ThePanelIsRebuiltForTheNewWidthWithFoundAndRevealedLettersKept) {
    auto level = MakeLevel({"HORSE", "CAT", "MOUSE"});
    scene.Build(level);
    const float before = scene.controller->SIZE_WORD_HINT_TILE;
    // Play: HORSE found, two letters of CAT revealed by hints.
    level->wordsOnLevel[0].completed = true;
    level->wordsOnLevel[1].hintShow = 2;
    const std::vector<uint64_t> built = EntryIds();

    engine.SetScreenSize(1440, 1920);  // the canvas grows to 1440 wide, the panel to 1360
    engine.Advance(0.25f);
    EXPECT_EQ(EntryIds(), built);  // not yet
    engine.Advance(0.1f);
    std::vector<uint64_t> rebuilt = EntryIds();
    ASSERT_EQ(rebuilt.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NE(rebuilt[k], built[k]);
    engine.Advance(1.2f);

    EXPECT_FLOAT_EQ(scene.panel->rectT->rect().width, 1360);
    EXPECT_FLOAT_EQ(scene.controller->SIZE_WORD_HINT_TILE, 1360.0f / 24);
    EXPECT_GT(scene.controller->SIZE_WORD_HINT_TILE, before);
    EXPECT_EQ(scene.Entry(0)->wordShowContainer->localScale().x, 1.0f);
    EXPECT_FALSE(scene.Cell(0, 0)->gameObject()->activeSelf());
    EXPECT_TRUE(scene.Cell(1, 0)->wordText->gameObject()->activeSelf());
    EXPECT_TRUE(scene.Cell(1, 1)->wordText->gameObject()->activeSelf());
    EXPECT_FALSE(scene.Cell(1, 2)->wordText->gameObject()->activeSelf());
    // Every row still fits inside the panel.
    const engine::Rect panel = scene.panel->rectT->CanvasBounds();
    for (WordHintContainer* e : scene.panel->wordHintContainersInGame) {
        const engine::Rect r = e->rectT->CanvasBounds();
        EXPECT_GE(r.xMin(), panel.xMin());
        EXPECT_LE(r.xMax(), panel.xMax());
    }
}

}  // namespace
