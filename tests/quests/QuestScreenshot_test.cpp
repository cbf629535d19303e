// Pictures of the quests and the gift wheel as a player sees them, drawn headless with the bundled
// fonts and kept under the build tree (tests/quests/screenshots/): the quest list with quests in
// every state, a completion banner over play, and the wheel at rest, mid-spin and on its prize.
#include <gtest/gtest.h>

#include <memory>

#include "QuestTestSupport.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/RenderFixture.h"
#include "data/ThemeData.h"
#include "quests/AchievementItem.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"
#include "support/GameSceneFixture.h"
#include "support/TempDir.h"

using namespace queststest;
using platform_test::Near;
using T = AchievementsType;

namespace {

const engine::Color kBackdrop = engine::Color::FromBytes(30, 58, 110);
const engine::Color kTheme = engine::Color::FromBytes(38, 114, 184);

class QuestScreenshot : public platform_test::RenderFixture {
  protected:
    QuestScreenshot() {
        // The screen behind the popups.
        engine::GameObject* back = engine::GameObject::Create("Backdrop");
        back->rectTransform()->StretchToParent();
        back->AddComponent<engine::Image>()->SetColor(kBackdrop);
        game = std::make_unique<QuestScene>(engine, temp.path() / "save");
        game->Build([](SceneContext& ctx) {
            ThemeData theme;
            theme.colorButton = kTheme;
            ctx.gm->GetThemeDatas = {theme};
        });
    }
    void CloseGift() {
        game->gift->Hide(false);
        engine.Advance(0.6f);
    }

    testsupport::TempDir temp{"ws_quests_shots"};
    std::unique_ptr<QuestScene> game;
};

TEST_F(QuestScreenshot, TheQuestList) {
    CloseGift();
    QuestScene& g = *game;
    g.gm->SetAchievement(T::USE_HINT_ONE_HINT_LETTER, 2);
    g.gm->SetAchievement(T::EARN_COIN, 260);     // first tier done: claimable
    g.gm->SetAchievement(T::USE_MAGIC_WAND, 2);  // done too
    g.gm->SetAchievement(T::BUY_HINT_ONE_LETTER, 1);
    g.gm->SetAchievement(T::WIN_GAME, 3);
    engine.Advance(8);  // the banners pass
    g.popups->Show(AchievementScreenPopup::POPUP_ID);
    engine.Advance(0.6f);
    Draw("quests_list");

    AchievementItem* wand = dynamic_cast<AchievementItem*>(g.quests->expandableListHandler->GetItem(2));
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->proccessText->text(), "2/2");
    // A claimable row shows its button in the theme colour; the panel covers the screen behind.
    const engine::Rect button = wand->bkgButton->rectTransform()->CanvasBounds();
    EXPECT_TRUE(Near(At({button.center().x, button.center().y - 30}), kTheme, 0.08f));
    EXPECT_FALSE(Near(At({0, 0}), kBackdrop, 0.05f));

    // The longest texts of the five languages still fit their rows.
    const char* const names[] = {"en", "es", "pt", "de", "fr"};
    for (int language = 1; language < 5; ++language) {
        g.quests->OnEventClose();
        g.gm->UpdateLanguage(language);
        engine.Advance(0.5f);
        g.popups->Show(AchievementScreenPopup::POPUP_ID);
        engine.Advance(0.6f);
        if (language == 3) Draw("quests_list_de");
        // Every tier's text, tried on a row of the list.
        auto* item = dynamic_cast<AchievementItem*>(g.quests->expandableListHandler->GetItem(0));
        ASSERT_NE(item, nullptr);
        for (const AchievementGroup& line : g.quests->achievementGroups)
            for (const AchievementObject& tier : line.achievementObjects) {
                item->inforText->SetText(g.quests->GetQuestInfor(tier));
                EXPECT_FALSE(item->inforText->Layout().overflowed)
                    << names[language] << " " << item->inforText->text();
            }
        g.quests->RefreshList();
    }
}

TEST_F(QuestScreenshot, ACompletionBanner) {
    CloseGift();
    QuestScene& g = *game;
    g.gm->SetAchievement(T::WIN_GAME, 5);
    engine.Advance(0.5f);
    Draw("quests_banner");
    ASSERT_TRUE(g.banner->isShowing);
    EXPECT_EQ(g.banner->infor->text(), "Win 5 levels");
    // The card shows low on the screen, over the counter and the boosters; the word list at the top
    // and the board in the middle stay free.
    EXPECT_TRUE(Near(At({0, 690}), kBackdrop, 0.02f));
    EXPECT_TRUE(Near(At({0, -200}), kBackdrop, 0.02f));
    EXPECT_FALSE(Near(At({-356, -720}), kBackdrop, 0.05f));  // its icon
}

TEST_F(QuestScreenshot, TheWheel) {
    QuestScene& g = *game;
    engine.Advance(0.6f);
    Draw("gift_wheel");
    g.gift->spinAroundDuration = {3, 3};
    g.gift->OnSpinWheelClicked();
    engine.Advance(2.5f);
    Draw("gift_wheel_spinning");
    EXPECT_TRUE(g.gift->isUpdate);
    while (g.gift->isUpdate) engine.Tick(kFrame);
    engine.Advance(0.45f);
    Draw("gift_wheel_prize");
}

// The same over the real game: the wheel of a first start above the menu, and the quest list
// opened from the menu.
class QuestGameScreenshot : public ::testing::Test {
  protected:
    static scenetest::GameSceneFixture::Options Fonts() {
        scenetest::GameSceneFixture::Options o;
        o.textMeasurer = platform::TtfTextMeasurer::Create(WS_ASSETS_DIR "/fonts");
        return o;
    }
    void Shot(const std::string& name) {
        renderer.Render(game.engine());
        canvas.Flush();
        const std::filesystem::path dir = platform_test::ScreenshotDir();
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(canvas.SavePng((dir / (name + ".png")).string(), error)) << error;
    }

    scenetest::GameSceneFixture game{Fonts()};
    platform::HeadlessCanvas canvas{1080, 1920};
    platform::Renderer renderer{canvas.renderer(), WS_ASSETS_DIR, canvas.surface()};
};

TEST_F(QuestGameScreenshot, TheWheelAndTheQuestListInTheGame) {
    game.Advance(0.6f);
    Shot("game_gift_wheel");
    game.ClosePopups();
    game.gm()->UpdateGold(300, false);
    game.Advance(4.0f);
    ASSERT_TRUE(game.Tap("Quests"));
    game.Advance(0.6f);
    Shot("game_quests");
    AchievementScreenPopup* quests = AchievementScreenPopup::Instance();
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->isShowing);
}

}  // namespace
