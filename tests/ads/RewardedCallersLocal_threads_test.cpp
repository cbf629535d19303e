// The real scene with the ad provider the game ships: its events come from the provider's own thread
// and its house ads are drawn over the game. A free-gold video watched to the end pays once and hands
// the screen back; one closed early with its close button pays nothing; with every load failing the
// watch buttons stay off and nothing is paid; a banner that shows keeps clear of the board.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "ads/HouseAdOverlay.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "data/DataInGame.h"
#include "data/GameMode.h"
#include "economy/FreeGoldPopup.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "game/GameManager.h"
#include "support/GameSceneFixture.h"
#include "scene/SceneContext.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/PopupManager.h"

namespace {

using scenetest::GameSceneFixture;
using Mode = HouseAdOverlay::Mode;
using Strings = std::vector<std::string>;

class LocalAdsInTheGame : public ::testing::Test {
  protected:
    explicit LocalAdsInTheGame(bool failToLoad = false, bool showBanner = false,
                               std::function<void(SceneContext&)> beforeActivate = nullptr)
        : provider(MakeProvider(failToLoad)), game(Options(provider, showBanner, std::move(beforeActivate))) {
        DataInGame& d = gm().dataInGame;
        d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
        d.tipsExtraWord = d.tipsDailyPuzzle = d.tipsQuest = false;
        game.ClosePopups();
        Run(0.5f);  // every ad has answered its first load
    }
    ~LocalAdsInTheGame() override { MobileAdsScript::bannerView.reset(); }

    static std::shared_ptr<LocalAdProvider> MakeProvider(bool failToLoad) {
        MobileAdsScript::bannerView.reset();
        std::shared_ptr<LocalAdProvider> p = LocalAdProvider::Create();
        p->loadDelay = 0.2f;
        p->failToLoad = failToLoad;
        return p;
    }
    static GameSceneFixture::Options Options(const std::shared_ptr<LocalAdProvider>& p, bool showBanner,
                                             std::function<void(SceneContext&)> beforeActivate) {
        GameSceneFixture::Options o;
        o.scene.adSdk = p;
        o.scene.showBanner = showBanner;
        o.scene.beforeActivate = std::move(beforeActivate);
        return o;
    }

    GameManager& gm() { return *game.gm(); }
    MobileAdsScript* ads() { return MobileAdsScript::Instance(); }
    HouseAdOverlay* overlay() { return provider->overlay(); }
    FreeGoldPopup* freeGold() {
        return dynamic_cast<FreeGoldPopup*>(game.popups()->GetPopupById("freegold"));
    }
    std::vector<int> Header() {
        std::vector<int> shown;
        for (size_t i = 0; i < gm().buttonsHeader.size(); ++i)
            if (gm().buttonsHeader[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    // Frames, each followed by every ad event it caused (raised on the provider's thread).
    void Frame() {
        game.Tick();
        provider->WaitIdle();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) Frame();
    }
    void Tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        game.TapAt(game.CentreOf(o));
        provider->WaitIdle();
    }
    void OpenFreeGold() {
        ASSERT_TRUE(game.Tap("button_free_gold"));
        Run(0.5f);
        ASSERT_EQ(game.OpenPopups(), Strings{"freegold"});
    }

    std::shared_ptr<LocalAdProvider> provider;
    GameSceneFixture game;
};

TEST_F(LocalAdsInTheGame, FreeGoldWatchedToTheEndPaysOnceAndTheScreenComesBack) {
    const int gold = gm().dataInGame.gold;
    OpenFreeGold();
    ASSERT_TRUE(freeGold()->watchButton->interactable);
    Tap(freeGold()->watchButton->gameObject());
    ASSERT_EQ(overlay()->mode(), Mode::RewardedVideo);
    EXPECT_TRUE(game.OpenPopups().empty()) << "the window closed at once";
    EXPECT_TRUE(game.Tap("button_free_gold"));  // the video takes the taps
    EXPECT_TRUE(game.OpenPopups().empty());

    Run(4.5f);
    EXPECT_EQ(gm().dataInGame.gold, gold) << "nothing before the end";
    Run(4.0f);  // the end, the coins' flight and the card closing itself
    EXPECT_EQ(gm().dataInGame.gold, gold + gm().GOLD_REWARD_FREE_COIN);
    EXPECT_EQ(game.LabelText("goldText"), std::to_string(gold + gm().GOLD_REWARD_FREE_COIN));
    EXPECT_EQ(overlay()->mode(), Mode::None);
    EXPECT_EQ(Header(), (std::vector<int>{1, 2}));
    EXPECT_EQ(provider->videosShown(), 1);

    Run(3.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold + gm().GOLD_REWARD_FREE_COIN) << "paid once";
    OpenFreeGold();  // the game takes taps again, and the next video is ready
    EXPECT_TRUE(freeGold()->watchButton->interactable);
}

TEST_F(LocalAdsInTheGame, AVideoClosedWithItsCloseButtonPaysNothingAndTheGameGoesOn) {
    gm().SetGameMode(GameMode::NORMAL);
    gm().PlayGameSelectedLevel(2);
    Run(1.8f);
    ASSERT_EQ(game.CurrentScreen(), "game");
    const int gold = gm().dataInGame.gold;
    OpenFreeGold();
    Tap(freeGold()->watchButton->gameObject());
    ASSERT_EQ(overlay()->mode(), Mode::RewardedVideo);
    Run(2.0f);
    Tap(overlay()->closeButton()->gameObject());
    EXPECT_EQ(overlay()->mode(), Mode::None);

    Run(8.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold);
    EXPECT_FALSE(ads()->isUpdate);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(Header(), (std::vector<int>{0, 2}));
    // The board answers the pointer: a find still counts.
    const WordData first = game.level()->wordsOnLevel[0];
    game.FindWord(first);
    EXPECT_TRUE(game.level()->wordsOnLevel[0].completed) << first.word;
}

class LocalAdsOffline : public LocalAdsInTheGame {
  protected:
    LocalAdsOffline() : LocalAdsInTheGame(true) {}
};

TEST_F(LocalAdsOffline, NoVideoEverLoadsTheWatchButtonsStayOffAndNothingIsPaid) {
    const int gold = gm().dataInGame.gold;
    OpenFreeGold();
    EXPECT_FALSE(freeGold()->watchButton->interactable);
    Tap(freeGold()->watchButton->gameObject());
    gm().OnEventEarnFreeGold();  // reached anyway: the window closes, no video
    EXPECT_EQ(overlay() ? overlay()->mode() : Mode::None, Mode::None);
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(Header(), (std::vector<int>{1, 2}));

    // The reward popup's double and the extra-word popup's double claim are off as well.
    gm().SetGameMode(GameMode::NONE);
    game.popups()->Show("reward", Popup::Data{false, 0, 40, std::string("coin.svg")});
    Run(1.3f);
    engine::GameObject* doubleReward = game.Find("ButtonDouble");
    ASSERT_NE(doubleReward, nullptr);
    EXPECT_FALSE(doubleReward->GetComponent<engine::Button>()->interactable);
    game.popups()->GetPopupById("reward")->Hide(true);
    Run(0.5f);
    game.popups()->Show("extraword");
    Run(0.5f);
    engine::GameObject* doubleClaim = game.Find("ClaimDouble", true);
    ASSERT_NE(doubleClaim, nullptr);
    EXPECT_FALSE(doubleClaim->GetComponent<engine::Button>()->interactable);

    Run(3.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold);
    EXPECT_EQ(provider->videosShown(), 0);
    EXPECT_GE(provider->loadCount(LocalAdProvider::AdKind::RewardedVideo), 10)
        << "asked again after each failure";
}

// The game screen with a level whose every booster button shows, under a banner.
class LocalAdsWithBanner : public LocalAdsInTheGame {
  protected:
    explicit LocalAdsWithBanner(std::function<void(SceneContext&)> beforeActivate = nullptr)
        : LocalAdsInTheGame(false, true, std::move(beforeActivate)) {
        gm().SetGameMode(GameMode::NORMAL);
        gm().PlayGameSelectedLevel(11);  // level 12: every booster button shows
        Run(2.0f);
    }

    // The height the scene's playing area leaves for the banner.
    static constexpr float kReserved = 150;

    engine::Rect Banner() {
        EXPECT_NE(overlay(), nullptr);
        if (!overlay()) return {};
        EXPECT_TRUE(overlay()->banner()->activeInHierarchy());
        return overlay()->banner()->rectTransform()->CanvasBounds();
    }
    void ExpectAbove(const engine::Rect& banner, engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->Path();
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        EXPECT_GE(r.y, banner.yMax())
            << o->Path() << " reaches down to " << r.y << ", the banner up to " << banner.yMax();
    }
    void ExpectBoardAbove(const engine::Rect& banner) {
        int tiles = 0;
        for (WordSquareObj* tile : game.board()->wordSquareObjs) {
            if (!tile->gameObject()->activeInHierarchy()) continue;
            ++tiles;
            ExpectAbove(banner, tile->gameObject());
        }
        EXPECT_EQ(tiles, game.level()->gridWidth * game.level()->gridWidth);
        ExpectAbove(banner, game.Find("extra_word"));
    }
};

// The scene's screens end the banner's height above the bottom of the safe area: the banner takes that
// height there, and the board, the counter and the booster bar stay clear of it.
TEST_F(LocalAdsWithBanner, TheBannerKeepsClearOfTheBoardAndTheBoosters) {
    ASSERT_EQ(game.CurrentScreen(), "game");
    const engine::Rect banner = Banner();
    EXPECT_FLOAT_EQ(banner.height, kReserved);
    EXPECT_FLOAT_EQ(banner.y, game.engine().screen().safeArea.y * game.engine().canvasScale() - 960);
    ExpectBoardAbove(banner);
    for (const char* name : {"BoosterHint", "BoosterMagnifier", "BoosterMagicWand"})
        ExpectAbove(banner, game.Find(name));
}

}  // namespace
