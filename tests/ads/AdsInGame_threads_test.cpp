// The ads as the player meets them in the real game, on the local house-ad provider (its events come on
// its own thread; every frame waits for the events due): the game stands still under a full-screen
// ad, the back key belongs to the ad on screen, a house ad's button leads to what it promotes, and a
// doubled reward whose video is closed early still pays the plain prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/HouseAd.h"
#include "ads/HouseAdOverlay.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "data/DataInGame.h"
#include "data/GameMode.h"
#include "data/GiftDate.h"
#include "data/WordData.h"
#include "economy/FreeGoldPopup.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "progression/RewardPopup.h"
#include "progression/WinPopup.h"
#include "support/GameSceneFixture.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace {

using Mode = HouseAdOverlay::Mode;
using scenetest::GameSceneFixture;
using Strings = std::vector<std::string>;

std::shared_ptr<LocalAdProvider> Provider() {
    auto provider = LocalAdProvider::Create();
    provider->loadDelay = 0.1f;
    return provider;
}

GameSceneFixture::Options WithProvider(const std::shared_ptr<LocalAdProvider>& provider) {
    // The banner is kept across controllers; every game starts with its own.
    MobileAdsScript::bannerView.reset();
    GameSceneFixture::Options o;
    o.scene.adSdk = provider;
    o.afterFrame = [p = provider.get()] { p->WaitIdle(); };
    return o;
}

class AdsInGame : public ::testing::Test {
  protected:
    AdsInGame() : game(WithProvider(provider)) {
        game.ClosePopups();
        // One-time introductions would open tips windows in the middle of the flows below.
        DataInGame& d = gm().dataInGame;
        d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
        d.tipsExtraWord = d.tipsDailyPuzzle = d.tipsQuest = false;
        game.Advance(0.5f);  // the first ads load
    }
    ~AdsInGame() override { MobileAdsScript::bannerView.reset(); }

    GameManager& gm() { return *game.gm(); }
    MobileAdsScript& ads() { return *MobileAdsScript::Instance(); }
    HouseAdOverlay& overlay() { return *provider->overlay(); }
    template <class T>
    T* PopupOf(const std::string& id) {
        return dynamic_cast<T*>(game.popups()->GetPopupById(id));
    }
    // The player on normal level `lastLevel`, the highest of all languages.
    void PutPlayerOn(int lastLevel) {
        DataInGame& d = gm().dataInGame;
        d.lastLevel = lastLevel;
        const size_t at = static_cast<size_t>(d.currentLanguage);
        if (d.lastLevelLanguage.size() <= at) d.lastLevelLanguage.resize(at + 1, 0);
        d.lastLevelLanguage[at] = lastLevel;
        d.SaveLastLevelLanguage();
    }
    void Start(int level) {
        gm().SetGameMode(GameMode::NORMAL);
        gm().PlayGameSelectedLevel(level);
        game.Advance(1.9f);
        ASSERT_EQ(game.CurrentScreen(), "game");
    }
    void FindAllWords() {
        for (const WordData& word : game.level()->wordsOnLevel) game.FindWord(word);
    }
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) game.Tick();
        return done();
    }
    void Back() {
        game.engine().input().BackKey();
        game.Tick();
    }
    // Frames until the closed ad's event is handled (the game goes on).
    void Settle() {
        WaitFor([&] { return !ads().IsFullScreenAdShowing(); }, 1);
    }

    std::shared_ptr<LocalAdProvider> provider = Provider();
    GameSceneFixture game;
};

// ---- The game stands still under a full-screen ad.

TEST_F(AdsInGame, AWinUnderAnInterstitialWaitsForTheAdThenFillsTheChapterBar) {
    PutPlayerOn(5);  // an odd level: the win shows an interstitial
    gm().dataInGame.ProgressEarnReward = 3;
    ASSERT_TRUE(ads().interstitial && ads().interstitial->IsLoaded());
    Start(5);
    FindAllWords();
    ASSERT_TRUE(WaitFor([&] { return overlay().mode() == Mode::Interstitial; }, 5)) << "no interstitial";
    EXPECT_EQ(game.OpenPopups(), Strings{"win"});
    EXPECT_TRUE(game.engine().paused());
    auto* win = PopupOf<WinPopup>("win");
    ASSERT_TRUE(win && win->progressLevelSlider && win->progressLevelObj);

    // The countdown runs in real time while the win waits where it stopped.
    const float time = game.Time();
    game.Advance(2.5f);
    EXPECT_FALSE(overlay().canClose());
    game.Advance(4.0f);
    ASSERT_TRUE(overlay().canClose());
    EXPECT_EQ(game.Time(), time);
    EXPECT_EQ(gm().dataInGame.ProgressEarnReward, 3) << "the win is not counted under the ad";
    EXPECT_EQ(win->progressLevelObj->alpha, 0.0f) << "the chapter bar does not show under the ad";
    EXPECT_EQ(game.CountSound("complete_level"), 0);

    ASSERT_TRUE(game.CloseAd());
    EXPECT_FALSE(game.engine().paused());
    game.Tick();
    EXPECT_EQ(game.CountSound("complete_level"), 1);
    game.Advance(2.5f);
    EXPECT_EQ(gm().dataInGame.ProgressEarnReward, 4);
    EXPECT_EQ(win->progressLevelObj->alpha, 1.0f);
    EXPECT_NEAR(win->progressLevelSlider->fillAmount(), 4.0f / gm().COMPLETED_STAGES_EARN_GOLD, 1e-4f);
}

// ---- The back key on a full-screen ad.

struct BackCase {
    std::string name;
    bool video;  // a rewarded video (free gold on the menu), else an interstitial in a level
};

class BackKeyOnAd : public AdsInGame, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyOnAd, IsSwallowedUntilTheCloseButtonShowsThenClosesTheAdAndNeverReachesTheGame) {
    const bool video = GetParam().video;
    const int gold = gm().dataInGame.gold;
    if (video) {
        ASSERT_TRUE(ads().CheckRewardBasedVideo());
        ASSERT_TRUE(game.Tap("button_free_gold"));
        game.Advance(0.5f);
        auto* offer = PopupOf<FreeGoldPopup>("freegold");
        ASSERT_TRUE(offer && offer->watchButton);
        game.TapAt(game.CentreOf(offer->watchButton->gameObject()));
        ASSERT_EQ(overlay().mode(), Mode::RewardedVideo);
    } else {
        Start(2);
        ads().ShowInterstitial();
        ASSERT_EQ(overlay().mode(), Mode::Interstitial);
    }
    const std::string screen = game.CurrentScreen();
    const Mode mode = overlay().mode();

    // While the ad comes in.
    ASSERT_TRUE(overlay().loading());
    Back();
    EXPECT_EQ(overlay().mode(), mode);
    // Before its close button shows (the interstitial counts down; the video's shows once it is in).
    if (!video) {
        game.Advance(1.5f);
        ASSERT_FALSE(overlay().canClose());
        Back();
        EXPECT_EQ(overlay().mode(), mode);
    }
    EXPECT_FALSE(game.engine().quitRequested());
    EXPECT_EQ(game.CurrentScreen(), screen);

    // Once it shows, the back key is the close button.
    ASSERT_TRUE(WaitFor([&] { return overlay().canClose(); }, 5));
    ASSERT_FALSE(overlay().videoFinished());
    Back();
    EXPECT_EQ(overlay().mode(), Mode::None);
    Settle();
    EXPECT_FALSE(game.engine().paused());
    game.Advance(3.0f);
    EXPECT_EQ(game.CurrentScreen(), screen) << "the back key did not reach the game";
    EXPECT_FALSE(game.engine().quitRequested());
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(gm().dataInGame.gold, gold) << "a video closed early pays nothing";
    if (!video) {
        // The level goes on under the player's finger.
        game.FindWord(game.level()->wordsOnLevel[0]);
        game.Advance(0.5f);
        EXPECT_TRUE(game.level()->wordsOnLevel[0].completed);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BackKeyOnAd,
                         ::testing::Values(BackCase{"InterstitialInALevel", false},
                                           BackCase{"FreeGoldVideoOnTheMenu", true}),
                         [](const auto& info) { return info.param.name; });

// ---- A doubled reward whose video is closed early.

TEST_F(AdsInGame, DoublingTheChapterRewardAndClosingTheVideoEarlyPaysThePlainPrize) {
    PutPlayerOn(4);  // an even level: no interstitial
    gm().dataInGame.ProgressEarnReward = gm().COMPLETED_STAGES_EARN_GOLD - 1;
    Start(4);
    FindAllWords();
    ASSERT_TRUE(WaitFor(
        [&] {
            const Strings open = game.OpenPopups();
            return std::find(open.begin(), open.end(), "reward") != open.end();
        },
        12));
    game.Advance(1.3f);  // the doubling button fades in
    ASSERT_TRUE(ads().CheckRewardBasedVideo());
    const int gold = gm().dataInGame.gold;
    ASSERT_TRUE(game.Tap("ButtonDouble"));
    ASSERT_EQ(overlay().mode(), Mode::RewardedVideo);
    game.Advance(1.0f);
    ASSERT_TRUE(overlay().canClose());
    ASSERT_TRUE(game.CloseAd());
    game.Advance(3.0f);
    EXPECT_EQ(gm().dataInGame.gold, gold + gm().GOLD_REWARD_COMPLETED_WORD);
}

// ---- House ads lead to what they promote.

struct HouseAdCase {
    std::string id;
    std::string screen;  // the screen it opens, or
    std::string popup;   // the popup it opens
};

class HouseAdButton : public AdsInGame, public ::testing::WithParamInterface<HouseAdCase> {
  protected:
    // The interstitial shows this one house ad.
    void Serve(const std::string& id) {
        std::vector<HouseAd> only;
        for (const HouseAd& ad : HouseAd::Defaults())
            if (ad.id == id) only.push_back(ad);
        ASSERT_EQ(only.size(), 1u);
        provider->houseAds = only;
    }
};

TEST_P(HouseAdButton, OpensItsFeatureFromTheMenuAndOnlyClosesDuringALevel) {
    const HouseAdCase& c = GetParam();
    Serve(c.id);
    ASSERT_EQ(game.CurrentScreen(), "menu");
    ads().ShowInterstitial();
    ASSERT_EQ(overlay().mode(), Mode::Interstitial);
    EXPECT_EQ(overlay().fullScreenAd().id, c.id);
    game.TapAt(game.CentreOf(overlay().callToAction()->gameObject()));
    EXPECT_EQ(overlay().mode(), Mode::None);
    Settle();
    game.Advance(0.6f);
    if (!c.screen.empty()) {
        EXPECT_EQ(game.CurrentScreen(), c.screen);
        EXPECT_TRUE(game.OpenPopups().empty());
    } else {
        EXPECT_EQ(game.CurrentScreen(), "menu");
        EXPECT_EQ(game.OpenPopups(), Strings{c.popup});
    }

    // In a level its button only closes the ad.
    game.ClosePopups();
    Start(2);
    ASSERT_TRUE(WaitFor([&] { return ads().interstitial && ads().interstitial->IsLoaded(); }, 2));
    ads().ShowInterstitial();
    game.TapAt(game.CentreOf(overlay().callToAction()->gameObject()));
    Settle();
    game.Advance(0.6f);
    EXPECT_EQ(game.CurrentScreen(), "game");
    EXPECT_TRUE(game.OpenPopups().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryHouseAd, HouseAdButton,
                         ::testing::Values(HouseAdCase{"daily", "calendar", ""},
                                           HouseAdCase{"themes", "themes", ""},
                                           HouseAdCase{"quests", "", "quests"},
                                           HouseAdCase{"gift", "", "gift"}),
                         [](const auto& info) { return info.param.id; });

TEST_F(AdsInGame, TheGiftWheelIsAdvertisedOnlyWhileASpinIsDue) {
    std::vector<HouseAd> ads;
    for (const HouseAd& ad : HouseAd::Defaults())
        if (ad.id == "gift" || ad.id == "daily") ads.push_back(ad);
    ASSERT_EQ(ads.front().id, "daily");
    provider->houseAds = ads;
    auto served = [&] {
        Strings ids;
        for (int i = 0; i < 4; ++i) ids.push_back(provider->NextHouseAd().id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(served(), (Strings{"daily", "daily", "gift", "gift"})) << "the first start's spin is still due";

    // Spun today: the wheel's ad is passed over.
    const GiftDate today = gm().Today();
    gm().dataInGame.dayGift = today.day;
    gm().dataInGame.monthGift = today.month;
    gm().dataInGame.yearGift = today.year;
    EXPECT_EQ(served(), (Strings{"daily", "daily", "daily", "daily"}));
}

// ---- The banner on three screen shapes.

struct Shape {
    std::string name;
    int width, height;
};

class BannerClear : public ::testing::TestWithParam<Shape> {
  protected:
    static GameSceneFixture::Options Sized(const std::shared_ptr<LocalAdProvider>& provider,
                                           const Shape& shape) {
        GameSceneFixture::Options o = WithProvider(provider);
        o.screenWidth = shape.width;
        o.screenHeight = shape.height;
        return o;
    }
    // The top edge of the banner, in canvas units.
    float BannerTop() {
        engine::GameObject* banner = provider->overlay() ? provider->overlay()->banner() : nullptr;
        return banner && banner->activeInHierarchy() ? banner->rectTransform()->CanvasBounds().yMax() : -1e9f;
    }
    // The part of an object the player sees: its bounds within the masks above it (a scrolled list).
    static std::optional<engine::Rect> Visible(engine::GameObject* o) {
        engine::Rect r = o->rectTransform()->CanvasBounds();
        if (std::optional<engine::Rect> clip = engine::RectMask2D::ClipRectFor(o)) {
            const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
            const float x1 = std::min(r.xMax(), clip->xMax()), y1 = std::min(r.yMax(), clip->yMax());
            if (x1 <= x0 || y1 <= y0) return std::nullopt;
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        return r;
    }
    // Every button under `root` that the player may see lies above the banner.
    void ExpectButtonsClear(engine::GameObject* root, const std::string& where) {
        ASSERT_TRUE(root) << where;
        const float top = BannerTop();
        int checked = 0;
        for (engine::Button* button : game.engine().scene().FindObjectsOfType<engine::Button>()) {
            engine::GameObject* o = button->gameObject();
            if (!o->activeInHierarchy() || !o->IsChildOf(root)) continue;
            const std::optional<engine::Rect> seen = Visible(o);
            if (!seen) continue;
            ++checked;
            EXPECT_GE(seen->y, top - 0.5f) << where << ": " << o->name << " reaches under the banner";
        }
        EXPECT_GT(checked, 0) << where;
    }
    void ExpectClear(const std::string& name) {
        engine::GameObject* o = game.Find(name);
        ASSERT_TRUE(o) << name;
        EXPECT_GE(o->rectTransform()->CanvasBounds().y, BannerTop() - 0.5f)
            << name << " reaches under the banner";
    }

    std::shared_ptr<LocalAdProvider> provider = Provider();
    GameSceneFixture game{Sized(provider, GetParam())};
};

TEST_P(BannerClear, TheScreensTheirButtonsAndThePopupsKeepClearOfTheBanner) {
    game.ClosePopups();
    game.Advance(0.5f);
    ASSERT_GT(BannerTop(), -game.engine().scene().canvasSize().y / 2 + 100) << "the banner shows";
    DataInGame& d = game.gm()->dataInGame;
    d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = d.tipsExtraWord = false;

    for (const std::string screen : {"menu", "levels", "themes", "calendar"}) {
        game.screens()->Show(screen);
        game.Advance(0.6f);
        ExpectButtonsClear(game.Find("Screens"), screen);
    }

    // A level with its booster bar.
    game.screens()->Show("menu");
    game.Advance(0.5f);
    d.lastLevel = 6;
    game.gm()->SetGameMode(GameMode::NORMAL);
    game.gm()->PlayGameSelectedLevel(6);
    game.Advance(2.0f);
    ASSERT_EQ(game.CurrentScreen(), "game");
    ExpectClear("PlayArea");
    ExpectClear("booster_bar");
    ExpectClear("BoardArea");
    ExpectButtonsClear(game.Find("Screens"), "game");

    // Popups dim the whole screen; their controls stay above the banner.
    struct Open {
        std::string id;
        Popup::Data data;
    };
    for (const Open& p : {Open{"gift", {}}, Open{"freegold", {}}, Open{"quests", {}},
                          Open{"reward", {false, 0, 30, std::string("coin.svg")}}}) {
        game.popups()->Show(p.id, p.data);
        game.Advance(4.0f);  // every button faded in
        ExpectButtonsClear(game.popups()->GetPopupById(p.id)->gameObject(), "popup " + p.id);
        game.ClosePopups();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerClear,
                         ::testing::Values(Shape{"Phone16x9", 1080, 1920}, Shape{"Phone20x9", 1080, 2400},
                                           Shape{"Tablet4x3", 1536, 2048}),
                         [](const auto& info) { return info.param.name; });

TEST(BannerInGame, TheTutorialPlaysWithoutTheBannerWhichComesBackAfterIt) {
    std::shared_ptr<LocalAdProvider> provider = Provider();
    GameSceneFixture game(WithProvider(provider));
    game.ClosePopups();
    game.Advance(0.5f);
    HouseAdOverlay* overlay = provider->overlay();
    ASSERT_TRUE(overlay && overlay->banner()->activeInHierarchy()) << "the banner shows from the start";
    ASSERT_TRUE(game.Tap("button_play"));
    game.Advance(2.0f);
    ASSERT_EQ(game.gm()->GetGameMode(), GameMode::TUTORIAL);
    EXPECT_FALSE(overlay->banner()->activeInHierarchy());
    EXPECT_EQ(game.Find("Screens")->rectTransform()->CanvasBounds().height,
              game.engine().scene().canvasSize().y)
        << "the screens take the whole height";
    game.engine().input().BackKey();
    game.Advance(1.0f);
    game.gm()->SetGameMode(GameMode::NORMAL);
    game.Advance(0.2f);
    EXPECT_TRUE(overlay->banner()->activeInHierarchy());
    MobileAdsScript::bannerView.reset();
}

}  // namespace
