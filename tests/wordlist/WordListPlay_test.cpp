// The panel during play: a found word's pop, the board's flying-letter targets, the hint booster's
// rotation and reveal, bonus coins, the shake of a rejected word, theme colours and the win.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "WordListScene.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "data/ThemeData.h"
#include "support/TempDir.h"
#include "ui/EffectManager.h"

using namespace wordlist_test;

namespace {

// Base for the booster and coin fixtures below as well. The helpers read entries the panel has
// already built, so a level must be built before any of them is called.
class WordListPlay : public WordListTest {
  protected:
    // The board's part when a word is found: each letter lands in its cell, then tells the panel.
    void LandLetters(int position) {
        WordHintContainer* entry = scene.Entry(position);
        // The panel is told once per letter, not once per word, and each cell is made visible
        // before its call. No time passes between letters, so the whole word lands in one instant
        // and the waits in a test count from there.
        for (size_t k = 0; k < entry->wordHintTilesInGame.size(); ++k) {
            entry->wordHintTilesInGame[k]->VisibleWord(true);
            scene.panel->ShowFoundWord(position);
        }
    }
    // Looks at the cell objects only: a cell whose letter is still hidden counts as shown.
    // LetterShown below checks the text inside the cell instead.
    bool CellsShown(int position) {
        for (WordHintTile* c : scene.Entry(position)->wordHintTilesInGame)
            if (!c->gameObject()->activeSelf()) return false;
        return true;
    }
    bool LetterShown(int position, int letter) {
        return scene.Cell(position, letter)->wordText->gameObject()->activeSelf();
    }
};

TEST_F(WordListPlay, AFoundWordPopsItsOverlayHidesItsCellsAndBursts) {
    scene.Build(MakeLevel({"CAT", "DOG"}));
    LandLetters(1);
    engine::RectTransform* overlay = scene.Entry(1)->wordShowContainer;
    engine.Advance(0.05f);
    EXPECT_EQ(overlay->localScale().x, 0.0f);  // 0.1 s after the letter lands
    // 0.22 s after landing the overlay is near its peak of 1.2, and the cells must still be there
    // beneath it.
    engine.Advance(0.17f);
    EXPECT_NEAR(overlay->localScale().x, 1.2f, 0.05f);
    EXPECT_NEAR(overlay->localScale().y, 1.2f, 0.05f);
    EXPECT_TRUE(CellsShown(1));
    // 0.37 s in: the cells go while the overlay covers them, before it settles.
    engine.Advance(0.15f);
    EXPECT_FALSE(scene.Cell(1, 0)->gameObject()->activeSelf());
    // 0.47 s in: the overlay has shrunk from its overshoot to its resting scale of exactly 1.
    engine.Advance(0.1f);
    EXPECT_FLOAT_EQ(overlay->localScale().x, 1.0f);
    engine::ParticleSystem* burst = scene.Entry(1)->eff_complete;
    EXPECT_TRUE(burst->gameObject()->activeInHierarchy());
    EXPECT_GT(burst->particleCount(), 0);
    // The other word is untouched.
    EXPECT_EQ(scene.Entry(0)->wordShowContainer->localScale().x, 0.0f);
    EXPECT_TRUE(CellsShown(0));
}

TEST_F(WordListPlay, FlyingLettersLandOnTheCentreOfTheirCell) {
    scene.Build(MakeLevel({"CAT", "HORSE"}));
    for (int k = 0; k < 5; ++k) {
        WordHintTile* cell = scene.panel->GetWordHintTile(1, k);
        ASSERT_EQ(cell, scene.Cell(1, k));
        std::optional<engine::Vector2> at = scene.panel->CellWorldPosition(1, k);
        ASSERT_TRUE(at.has_value());
        // CanvasBounds is in canvas units, while the flight target is a world position, so the
        // centre is divided by the units per world unit before the two are compared.
        const engine::Vector2 centre = cell->rectT->CanvasBounds().center() / cell->rectT->UnitsPerWorld();
        EXPECT_NEAR(at->x, centre.x, 1e-3f);
        EXPECT_NEAR(at->y, centre.y, 1e-3f);
        EXPECT_EQ(*at, cell->Positiontext());
        EXPECT_EQ(scene.Entry(1)->GetWordHintTile(k), cell);
    }
    EXPECT_FLOAT_EQ(scene.Cell(0, 0)->GetFontSize(), 28);
    engine::LogCapture log;
    // Both lookups are one past the end: HORSE has letters 0 to 4, and the panel has entries 0 and
    // 1. Each gives an empty result and logs one error, which is why the capture is opened just
    // before them and two errors are expected.
    EXPECT_FALSE(scene.panel->CellWorldPosition(1, 5).has_value());
    EXPECT_FALSE(scene.panel->CellWorldPosition(2, 0).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

class HintBooster : public WordListPlay {
  protected:
    // The booster saves the level's record, so each test gets its own store in a temporary folder
    // and can read back what was written.
    void SetUp() override { engine.store = engine::KeyValueStore::Open(folder.path()); }
    // TearDown runs before the fixture's members are destroyed, so the store is released while its
    // folder still exists.
    void TearDown() override { engine.store.reset(); }
    // Reads the record the controller holds, in record order. It shares its data with the level
    // passed to Build, so changes a test makes to that level afterwards show up here.
    std::vector<int> Hints() const {
        std::vector<int> out;
        for (const WordData& w : scene.controller->currentLevelData->wordsOnLevel) out.push_back(w.hintShow);
        return out;
    }
    testsupport::TempDir folder{"ws_wordlist"};
};

TEST_F(HintBooster, UsesCycleThroughTheWordsOneLetterAtATime) {
    auto level = MakeLevel({"CAT", "DOG", "OWL"});
    scene.Build(level);
    // index before, hints after, index after
    const std::tuple<int, std::vector<int>, int> steps[] = {
        {0, {1, 0, 0}, 1}, {1, {1, 1, 0}, 2}, {2, {1, 1, 1}, 0}, {0, {2, 1, 1}, 1}};
    // A use adds one to the hintShow of the word at the index, then moves the index on with
    // wrap-around. The third use takes OWL at index 2 and returns to 0, so the fourth gives CAT
    // its second letter: {2, 1, 1}. No time passes between uses, so the counts must change at
    // once, ahead of the letters on screen.
    for (const auto& [before, hints, after] : steps) {
        EXPECT_EQ(scene.panel->wordHintIndex, before);
        EXPECT_TRUE(scene.panel->BoosterWordHintTile());
        EXPECT_EQ(Hints(), hints);
        EXPECT_EQ(scene.panel->wordHintIndex, after);
    }
    engine.Advance(1.0f);
    // Within a word, letters come left to right.
    EXPECT_TRUE(LetterShown(0, 0));
    EXPECT_TRUE(LetterShown(0, 1));
    EXPECT_FALSE(LetterShown(0, 2));
    // The level's record is saved with the hints.
    EXPECT_NE(engine.store->GetString(level->ProgressKey(0)).find(R"("word":"CAT","hintShow":2)"),
              std::string::npos)
        << engine.store->GetString(level->ProgressKey(0));
}

TEST_F(HintBooster, CompletedAndFullyRevealedWordsAreSkipped) {
    auto level = MakeLevel({"CAT", "DOG", "OWL"});
    level->wordsOnLevel[1].completed = true;
    scene.Build(level);
    // The index starts on DOG, which is completed. The search moves on to OWL at 2, and the index
    // after it wraps to 0.
    scene.panel->wordHintIndex = 1;
    EXPECT_TRUE(scene.panel->BoosterWordHintTile());
    EXPECT_EQ(Hints(), (std::vector<int>{0, 0, 1}));  // the third word's first letter
    EXPECT_EQ(scene.panel->wordHintIndex, 0);

    // CAT has 3 of 3 letters revealed and DOG is completed, so a search from 0 passes both and
    // gives OWL its second letter.
    level->wordsOnLevel[0].hintShow = 3;  // CAT fully revealed
    EXPECT_TRUE(scene.panel->BoosterWordHintTile());
    EXPECT_EQ(Hints(), (std::vector<int>{3, 0, 2}));
}

TEST_F(HintBooster, NothingLeftToRevealReturnsFalseAndChangesNothing) {
    auto level = MakeLevel({"CAT", "DOG"});
    level->wordsOnLevel[0].completed = true;
    level->wordsOnLevel[1].hintShow = 3;
    scene.Build(level);
    // Starting from 1 rather than 0 makes an index that was reset or moved on by the failed use
    // visible.
    scene.panel->wordHintIndex = 1;
    EXPECT_FALSE(scene.panel->BoosterWordHintTile());
    EXPECT_EQ(scene.panel->wordHintIndex, 1);
    EXPECT_EQ(Hints(), (std::vector<int>{0, 3}));
    EXPECT_EQ(engine.store->GetString("Data"), "");  // the player record was not saved
}

TEST_F(HintBooster, WordsWithoutAnEntryAreSkipped) {
    auto level = MakeLevel({"CAT"});
    scene.Build(level);
    WordData emu;
    emu.word = "EMU";  // in the record, not in the panel
    // Inserted after the build, so record and panel positions differ: CAT is now word 1 in the
    // record but still entry 0 in the panel.
    level->wordsOnLevel.insert(level->wordsOnLevel.begin(), emu);
    // EMU at index 0 has letters left but no entry, so CAT gets the hint. The index becomes 0
    // again, as the one after 1 in a record of two words.
    EXPECT_TRUE(scene.panel->BoosterWordHintTile());
    EXPECT_EQ(Hints(), (std::vector<int>{0, 1}));
    EXPECT_EQ(scene.panel->wordHintIndex, 0);

    // Only entry-less words can take a letter: nothing is revealed or charged.
    level->wordsOnLevel[1].completed = true;
    engine::LogCapture log;
    EXPECT_FALSE(scene.panel->BoosterWordHintTile());
    EXPECT_EQ(scene.panel->wordHintIndex, 0);
    EXPECT_EQ(Hints(), (std::vector<int>{0, 1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(HintBooster, TheLetterShowsAfterTheSparkleWithAPulse) {
    scene.Build(MakeLevel({"CAT", "DOG"}));
    ASSERT_TRUE(scene.panel->BoosterWordHintTile());
    WordHintTile* cell = scene.Cell(0, 0);
    // The sparkle plays at the cell at once.
    engine::GameObject* sparkle = engine.scene().FindObject("EffectHint");
    ASSERT_NE(sparkle, nullptr);
    const engine::Vector2 at = sparkle->rectTransform()->position();
    EXPECT_NEAR(at.x, cell->rectT->position().x, 1e-3f);
    EXPECT_NEAR(at.y, cell->rectT->position().y - 0.02f, 1e-3f);

    // The letter appears between 0.5 s and 0.55 s after the use, so these two checks bracket the
    // delay.
    engine.Advance(0.5f);
    EXPECT_FALSE(LetterShown(0, 0));
    engine.Advance(0.05f);
    EXPECT_TRUE(LetterShown(0, 0));
    // About 0.85 s after the use the letter is swollen past 1.3, and by 1.25 s it is back at its
    // normal scale.
    engine.Advance(0.3f);
    EXPECT_GT(cell->rectText->localScale().x, 1.3f);
    engine.Advance(0.4f);
    EXPECT_FLOAT_EQ(cell->rectText->localScale().x, 1.0f);
    // The sparkle has hidden itself, ready for the next hint.
    EXPECT_FALSE(sparkle->activeSelf());
    // This use goes to DOG, the next word in the rotation, and must switch the hidden sparkle on
    // again.
    ASSERT_TRUE(scene.panel->BoosterWordHintTile());
    EXPECT_TRUE(sparkle->activeSelf());
    int sparkles = 0;
    engine::GameObject* root = engine.scene().root();
    // The comparison adds 0 or 1 for each direct child of the root, so a second sparkle created
    // for the second hint would make the sum 2.
    for (int k = 0; k < root->childCount(); ++k) sparkles += root->GetChild(k)->name == "EffectHint";
    EXPECT_EQ(sparkles, 1);  // the same one again
}

TEST_F(HintBooster, TheSparkleComesFromTheScenesEffectPools) {
    // The manager has to be in the scene before the booster is used. The sparkle is then found in
    // its effectHint pool, at the same offset of 0.02 below the cell.
    auto* effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    scene.Build(MakeLevel({"CAT", "DOG"}));
    ASSERT_TRUE(scene.panel->BoosterWordHintTile());
    ASSERT_EQ(effects->effectHint.size(), 1u);
    engine::RectTransform* sparkle = effects->effectHint[0]->rectTransform();
    EXPECT_TRUE(sparkle->gameObject()->activeInHierarchy());
    EXPECT_NEAR(sparkle->position().y, scene.Cell(0, 0)->rectT->position().y - 0.02f, 1e-3f);
}

class BonusCoins : public WordListPlay {
  protected:
    void SetUp() override {
        // Set before the build, so that a payment made while building would be recorded too. It
        // only notes the call and adds no gold.
        scene.panel->earnRewardGold = [this](int total, engine::Vector2 at, int count) {
            payments.push_back({total, count});
            places.push_back(at);
        };
        auto level = MakeLevel({"GOAT", "COW"});
        level->wordsOnLevel[0].bonus = true;
        // With COW completed, GOAT is the only word that can take hints, so four uses in a row
        // open its four cells from left to right.
        level->wordsOnLevel[1].completed = true;
        scene.Build(level);
    }
    std::vector<std::pair<int, int>> payments;
    std::vector<engine::Vector2> places;
};

TEST_F(BonusCoins, ABonusWordRevealedByHintsPaysOncePerCell) {
    EXPECT_TRUE(payments.empty());  // building pays nothing
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(scene.panel->BoosterWordHintTile());
        // Long enough for the letter to appear, which is when the cell's coin goes and its payment
        // is made.
        engine.Advance(0.6f);
        EXPECT_FALSE(scene.Cell(0, k)->goldObj->activeSelf());
    }
    ASSERT_EQ(payments.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        // Each cell pays a total of 5 with a count of 1, and the place passed along is that of the
        // cell's own letter.
        EXPECT_EQ(payments[k], (std::pair<int, int>{5, 1}));
        EXPECT_EQ(places[k], scene.Cell(0, static_cast<int>(k))->Positiontext());
    }
    // The letters that fly in later pay nothing more.
    LandLetters(0);
    EXPECT_EQ(payments.size(), 4u);
}

TEST_F(BonusCoins, ABonusWordFoundWithoutHintsPaysAsItsLettersLand) {
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(scene.Cell(0, k)->goldObj->activeSelf());
    LandLetters(0);
    EXPECT_EQ(payments.size(), 4u);
    // Landing the same letters again must add nothing: each cell has already given up its coin.
    LandLetters(0);
    EXPECT_EQ(payments.size(), 4u);
}

TEST_F(BonusCoins, WithoutACoinFlightTheGoldIsPaidAtOnce) {
    // With no callback set, making a bonus letter visible adds the amount straight to the player's
    // gold, with no time advanced.
    scene.panel->earnRewardGold = nullptr;
    const int gold = scene.controller->dataInGame.gold;
    scene.Cell(0, 0)->VisibleWord(true);
    EXPECT_EQ(scene.controller->dataInGame.gold, gold + scene.controller->GOLD_BONUS_FOUND_LETTER);
}

TEST_F(WordListPlay, ARejectedWordShakesItsEntry) {
    scene.Build(MakeLevel({"CAT", "DOG"}));
    EXPECT_EQ(scene.panel->FindWordHintContainer("DOG"), scene.Entry(1));
    EXPECT_EQ(scene.panel->FindWordHintContainer("dog"), nullptr);  // exact text only
    EXPECT_EQ(scene.panel->FindWordHintContainer("EMU"), nullptr);

    // The shake moves this inner child and not the entry itself, whose position belongs to the
    // row's layout.
    engine::RectTransform* moving = scene.Entry(1)->gameObject()->Find("Shake")->rectTransform();
    const engine::Vector2 rest = scene.Entry(1)->rectT->CanvasPosition();
    scene.Entry(1)->Shake();
    engine.Advance(0.07f);
    // The sideways offset can be to either side at this moment, so only its size is checked.
    EXPECT_GT(std::fabs(moving->anchoredPosition().x), 3.0f);
    engine.Advance(0.4f);
    EXPECT_FLOAT_EQ(moving->anchoredPosition().x, 0.0f);
    EXPECT_EQ(scene.Entry(1)->rectT->CanvasPosition(), rest);  // the row's placement is never touched
}

TEST_F(WordListPlay, AQuotationKeepsItsCardThroughTheWinAndTheCardFollowsTheSlide) {
    auto level = MakeLevel({"CAT", "DOG"}, 1, "The cat and the dog.");
    // The flag makes the win leave the card's alpha at 1 for a level with a quotation. Without it
    // the card is hidden, as ThemeColoursAndTheWin checks.
    scene.panel->keepQuoteCardThroughWin = true;
    scene.Build(level);
    engine::RectTransform* card = scene.panel->bkgCanvasGroup->rectTransform();
    const engine::Rect before = card->CanvasBounds();
    scene.panel->WinGame();
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 1.0f) << "the text never stands on the background";
    // The win slides the rows down by the panel's top padding; the card goes down with them.
    scene.panel->layoutTileManager->padding.top += 230;
    // The card catches up as frames run, not when the padding is changed. It moves by the full 230
    // and keeps its height, so it is shifted and not stretched.
    engine.Advance(0.05f);
    EXPECT_NEAR(card->CanvasBounds().y, before.y - 230, 0.5f);
    EXPECT_NEAR(card->CanvasBounds().height, before.height, 0.5f);
    // The next level puts it back; a word-search level still hides it at the win.
    scene.panel->layoutTileManager->padding.top -= 230;
    scene.Build(level);
    EXPECT_NEAR(card->CanvasBounds().y, before.y, 0.5f);
    // The flag is still on here, but a level without a quotation has no card to keep.
    scene.Build(MakeLevel({"CAT", "DOG"}));
    scene.panel->WinGame();
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 0.0f);
}

TEST_F(WordListPlay, ThemeColoursAndTheWin) {
    auto level = MakeLevel({"CAT", "DOG"}, 1, "The cat and the dog.");
    scene.Build(level);
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 1.0f);
    scene.panel->WinGame();
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 0.0f);

    scene.Build(MakeLevel({"CAT", "DOG"}));
    EXPECT_EQ(scene.panel->bkgCanvasGroup->alpha, 0.0f);
    ThemeData a, b;
    a.colorButton = engine::Color::FromBytes(200, 40, 40);
    b.colorButton = engine::Color::FromBytes(40, 160, 90);
    // Set after the build, with index 1 choosing the second theme. The entries can therefore get
    // the new colour only through UpdateColor, which recolours them in place.
    scene.controller->GetThemeDatas = {a, b};
    scene.controller->dataInGame.currentTheme = 1;
    scene.panel->UpdateColor();
    for (int k = 0; k < 2; ++k) EXPECT_EQ(scene.Entry(k)->wordShowBKG->color(), b.colorButton);
}

}  // namespace
