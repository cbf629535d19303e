// Every quotation shipped as a daily puzzle, in every language, laid out on the game screen's card of
// the narrowest phone the game supports: each line stays inside the card, and the letter cells of the
// hidden words keep clear of the words beside them.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "wordlist/WordHintContainer.h"
#include "wordlist/WordHintTile.h"
#include "wordlist/WordHintTileManager.h"

using namespace scenetest;

namespace {

class QuoteFit : public LevelPlayTest, public ::testing::WithParamInterface<int> {
  protected:
    QuoteFit() : LevelPlayTest(1080, 2400) {}
};

TEST_P(QuoteFit, EveryShippedQuotationFitsTheCard) {
    gm().UpdateLanguage(GetParam());
    int quotes = 0;
    const auto& daily = gm().GetAllLevelDaily();
    for (size_t i = 0; i < daily.size(); ++i) {
        if (daily[i]->GetGameMode() != 1) continue;
        ++quotes;
        gm().SetGameMode(GameMode::DAILY);
        gm().PlayGameSelectedLevel(static_cast<int>(i));
        game.Advance(0.6f);
        WordHintTileManager* panel = WordHintTileManager::Instance();
        ASSERT_NE(panel, nullptr);
        const std::string quote = gm().currentLevelData->levelInfor;
        const engine::Rect card = panel->rectTransform()->CanvasBounds();
        ASSERT_FALSE(panel->rowsContainerInGame.empty()) << quote;
        for (engine::RectTransform* row : panel->rowsContainerInGame) {
            const engine::Rect r = row->CanvasBounds();
            EXPECT_GE(r.yMin(), card.yMin() - 0.5f) << quote;
            EXPECT_LE(r.yMax(), card.yMax() + 0.5f) << quote;
            for (int k = 0; k < row->gameObject()->childCount(); ++k) {
                const engine::Rect label = row->gameObject()->GetChild(k)->rectTransform()->CanvasBounds();
                EXPECT_GE(label.xMin(), card.xMin() - 0.5f) << quote;
                EXPECT_LE(label.xMax(), card.xMax() + 0.5f) << quote;
            }
        }
        // The cells end inside their label, short of the next word.
        for (WordHintContainer* entry : panel->wordHintContainersInGame) {
            const engine::Rect label = entry->gameObject()->parent()->rectTransform()->CanvasBounds();
            const engine::Rect last = entry->wordHintTilesInGame.back()->rectT->CanvasBounds();
            EXPECT_LE(last.xMax(), label.xMax() - 4) << quote << " / " << entry->GetWordFull();
        }
    }
    EXPECT_GT(quotes, 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, QuoteFit, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
