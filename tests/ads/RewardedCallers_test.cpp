// Every place of the game that asks for a rewarded video, played through the real scene on a fake ad
// SDK whose events the test raises: the free-gold window, the reward popup's double (the chapter
// reward of a win, a calendar reward, a daily-gift prize) and the extra-word popup's double claim.
// Each pays its video's reward only for a video watched to the end, once, in the frame after the
// rewarded event; a video closed early or none loaded pays only what the plain claim pays (nothing for
// free gold) and leaves the game as it should be; two quick presses show one video. Also the win
// popup's interstitial rule when no interstitial is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdReward.h"
#include "ads/FakeAdSdk.h"
#include "ads/MobileAdsScript.h"
#include "data/DataInGame.h"
#include "data/GameMode.h"
#include "economy/FreeGoldPopup.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "menu/ExtraWordPopup.h"
#include "progression/RewardPopup.h"
#include "support/GameSceneFixture.h"
#include "ui/EffectManager.h"
#include "ui/GoldMoveEffect.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace {

using scenetest::GameSceneFixture;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class Game {
  public:
    Game() : game(WithFakeAds(sdk)) {
        game.ClosePopups();
        // One-time introductions would open tips windows in the middle of the flows below.
        DataInGame& d = gm().dataInGame;
        d.tipsHint = d.tipsMagnifier = d.tipsMagicWand = d.tipsSpecialBonus = false;
        d.tipsExtraWord = d.tipsDailyPuzzle = d.tipsQuest = false;
    }
    ~Game() { MobileAdsScript::bannerView.reset(); }

    static GameSceneFixture::Options WithFakeAds(const std::shared_ptr<ads_test::FakeAdSdk>& sdk) {
        // The banner is kept across controllers; every game starts with its own.
        MobileAdsScript::bannerView.reset();
        GameSceneFixture::Options o;
        o.scene.adSdk = sdk;
        return o;
    }

    GameManager& gm() { return *game.gm(); }
    MobileAdsScript* ads() { return MobileAdsScript::Instance(); }
    template <class T>
    T* PopupOf(const std::string& id) {
        return dynamic_cast<T*>(game.popups()->GetPopupById(id));
    }
    Ints Header() {
        Ints shown;
        for (size_t i = 0; i < gm().buttonsHeader.size(); ++i)
            if (gm().buttonsHeader[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The balance with the gold of the coins still flying to the counter.
    int GoldWithCoinsInFlight() {
        int gold = gm().dataInGame.gold;
        if (EffectManager* effects = EffectManager::Instance())
            for (GoldMoveEffect* coin : effects->goldMoveEffects)
                if (coin && coin->isUpdate) gold += coin->value;
        return gold;
    }
    void Press(engine::GameObject* button) {
        ASSERT_NE(button, nullptr);
        game.TapAt(game.CentreOf(button));
    }
    // The player on normal level `lastLevel` of the current language, the highest of all languages.
    void PutPlayerOn(int lastLevel) {
        DataInGame& d = gm().dataInGame;
        d.lastLevel = lastLevel;
        const size_t at = static_cast<size_t>(d.currentLanguage);
        if (d.lastLevelLanguage.size() <= at) d.lastLevelLanguage.resize(at + 1, 0);
        d.lastLevelLanguage[at] = lastLevel;
        d.SaveLastLevelLanguage();
    }
    // A level started as its buttons start it, waited for until the board takes the pointer.
    void Start(int level, GameMode mode) {
        gm().SetGameMode(mode);
        gm().PlayGameSelectedLevel(level);
        game.Advance(1.8f);
        ASSERT_EQ(game.CurrentScreen(), "game");
    }
    void FindAllWords() {
        for (const WordData& word : game.level()->wordsOnLevel) game.FindWord(word);
    }
    // Frames until the popup is open (at most `seconds`).
    bool WaitForPopup(const std::string& id, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const Strings open = game.OpenPopups();
            if (std::find(open.begin(), open.end(), id) != open.end()) return true;
            game.Tick();
        }
        return false;
    }
    // The player watches the video to its end: the SDK reports it from its own side.
    void VideoFinishes() {
        sdk->video.OnAdCompleted.Invoke();
        sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    }
    void VideoCloses() { sdk->video.OnAdClosed.Invoke(); }

    std::shared_ptr<ads_test::FakeAdSdk> sdk = std::make_shared<ads_test::FakeAdSdk>();
    GameSceneFixture game;
};

// One caller of rewarded videos, from the player's side.
struct Caller {
    std::string name;
    // Brings the game to where the player can ask for the video (a video is loaded or not already).
    std::function<void(Game&)> open;
    // The player's press that asks for the video: a button, or (the daily win) what leads to it.
    std::function<engine::GameObject*(Game&)> button;
    std::function<void(Game&)> ask;  // when there is no button
    // The handler behind the button, reached without a video (the button checked a moment before).
    std::function<void(Game&)> handler;
    // What the video pays, read at once (coins still flying count) and the amount of one payment.
    std::function<int(Game&)> measure;
    std::function<int(Game&)> reward;
    // What a video closed early (or none to show) still pays: the prize as its plain claim pays it.
    std::function<int(Game&)> base = [](Game&) { return 0; };
    // Where the game stands once the video is over, paid or not.
    std::string screen;
    Strings popups;
    Ints header;
    // Caller-specific checks once settled (paid: the reward arrived).
    std::function<void(Game&, bool paid)> check;
    // The player goes on from there: the game answers.
    std::function<void(Game&)> goOn;
};

// ---- The callers.

Caller FreeGold() {
    Caller c;
    c.name = "FreeGold";
    c.open = [](Game& g) {
        ASSERT_EQ(g.game.CurrentScreen(), "menu");
        ASSERT_TRUE(g.game.Tap("button_free_gold"));
        g.game.Advance(0.5f);
        ASSERT_EQ(g.game.OpenPopups(), Strings{"freegold"});
        EXPECT_TRUE(g.Header().empty());
    };
    c.button = [](Game& g) -> engine::GameObject* {
        auto* popup = g.PopupOf<FreeGoldPopup>("freegold");
        return popup && popup->watchButton ? popup->watchButton->gameObject() : nullptr;
    };
    c.handler = [](Game& g) { g.gm().OnEventEarnFreeGold(); };
    c.measure = [](Game& g) { return g.GoldWithCoinsInFlight(); };
    c.reward = [](Game& g) { return g.gm().GOLD_REWARD_FREE_COIN; };
    c.screen = "menu";
    c.header = {1, 2};
    c.goOn = [](Game& g) {
        ASSERT_TRUE(g.game.Tap("button_free_gold"));
        g.game.Advance(0.5f);
        EXPECT_EQ(g.game.OpenPopups(), Strings{"freegold"});
        g.Press(g.PopupOf<FreeGoldPopup>("freegold")->closeButton->gameObject());
        EXPECT_TRUE(g.game.OpenPopups().empty());
        EXPECT_EQ(g.Header(), (Ints{1, 2}));
    };
    return c;
}

engine::GameObject* DoubleButton(Game& g) {
    return g.game.Find("ButtonDouble");
}

void DoubleHandler(Game& g) {
    g.PopupOf<RewardPopup>("reward")->OnEventReward(true);
}

// The chapter reward of a real win: the 20th first win at the player's highest level.
Caller ChapterReward() {
    Caller c;
    c.name = "ChapterRewardOfAWin";
    c.open = [](Game& g) {
        g.PutPlayerOn(4);
        DataInGame& d = g.gm().dataInGame;
        d.ProgressEarnReward = g.gm().COMPLETED_STAGES_EARN_GOLD - 1;
        d.ProgressEarnTheme = 0;
        g.Start(4, GameMode::NORMAL);
        g.FindAllWords();
        ASSERT_TRUE(g.WaitForPopup("reward", 12)) << "the chapter reward did not open";
        g.game.Advance(1.3f);  // the reward buttons fade in and take presses
        EXPECT_EQ(g.game.OpenPopups(), (Strings{"win", "reward"}));
        EXPECT_EQ(g.PopupOf<RewardPopup>("reward")->reward, g.gm().GOLD_REWARD_COMPLETED_WORD);
    };
    c.button = DoubleButton;
    c.handler = DoubleHandler;
    c.measure = [](Game& g) { return g.GoldWithCoinsInFlight(); };
    c.reward = [](Game& g) { return 2 * g.gm().GOLD_REWARD_COMPLETED_WORD; };
    c.base = [](Game& g) { return g.gm().GOLD_REWARD_COMPLETED_WORD; };
    c.screen = "game";
    c.popups = {"win"};
    c.header = {};  // the win sequence keeps the header hidden
    c.check = [](Game& g, bool) { EXPECT_EQ(g.gm().dataInGame.ProgressEarnReward, 0); };
    c.goOn = [](Game& g) {
        // The win goes on to its next-level button, which plays the next level.
        g.game.Advance(6.0f);
        g.Press(g.game.Find("ButtonNext"));
        g.game.Advance(2.0f);
        EXPECT_EQ(g.game.CurrentScreen(), "game");
        EXPECT_TRUE(g.game.OpenPopups().empty());
        EXPECT_EQ(g.Header(), (Ints{0, 2}));
        ASSERT_TRUE(g.game.level());
        EXPECT_EQ(g.game.level()->ID, 5);
    };
    return c;
}

// A calendar reward: the calendar opens the reward popup in daily mode.
Caller CalendarReward() {
    Caller c;
    c.name = "CalendarReward";
    c.open = [](Game& g) {
        g.gm().SetGameMode(GameMode::DAILY);
        g.game.screens()->Show("calendar");
        g.game.Advance(0.5f);
        ASSERT_EQ(g.game.CurrentScreen(), "calendar");
        g.game.popups()->Show("reward", Popup::Data{false, 0, 40, std::string("coin.svg")});
        g.game.Advance(1.3f);
    };
    c.button = DoubleButton;
    c.handler = DoubleHandler;
    c.measure = [](Game& g) { return g.GoldWithCoinsInFlight(); };
    c.reward = [](Game&) { return 80; };
    c.base = [](Game&) { return 40; };
    c.screen = "calendar";
    c.header = {0, 2};
    c.check = [](Game& g, bool) { EXPECT_EQ(g.gm().GetGameMode(), GameMode::NORMAL); };
    c.goOn = [](Game& g) {
        ASSERT_TRUE(g.game.Tap("button_free_gold"));
        g.game.Advance(0.5f);
        EXPECT_EQ(g.game.OpenPopups(), Strings{"freegold"});
    };
    return c;
}

// A prize of the daily gift wheel, opened from the menu: two hint boosters, doubled to four.
Caller GiftReward() {
    Caller c;
    c.name = "DailyGiftPrize";
    c.open = [](Game& g) {
        ASSERT_EQ(g.game.CurrentScreen(), "menu");
        g.gm().SetGameMode(GameMode::NONE);
        g.game.popups()->Show("reward", Popup::Data{false, 2, 2, std::string("hint.svg")});
        g.game.Advance(1.3f);
    };
    c.button = DoubleButton;
    c.handler = DoubleHandler;
    c.measure = [](Game& g) { return g.gm().dataInGame.boosterHint; };
    c.reward = [](Game&) { return 4; };
    c.base = [](Game&) { return 2; };
    c.screen = "menu";
    c.header = {1, 2};
    c.goOn = [](Game& g) {
        ASSERT_TRUE(g.game.Tap("button_settings"));
        g.game.Advance(0.5f);
        EXPECT_FALSE(g.game.OpenPopups().empty()) << "the settings open";
    };
    return c;
}

// The extra-word popup's double claim on the game screen, with 12 extra words found.
Caller ExtraWordDouble() {
    Caller c;
    c.name = "ExtraWordDoubleClaim";
    c.open = [](Game& g) {
        g.Start(2, GameMode::NORMAL);
        GameManager& gm = g.gm();
        gm.dataInGame.extraWordFound.clear();
        gm.extraWordsFound.clear();
        for (int i = 0; i < 12; ++i) {
            const std::string word = "WORD" + std::to_string(i);
            gm.dataInGame.extraWordFound.push_back(word);
            gm.extraWordsFound.push_back({word, 0});
        }
        gm.ShowExtraInfor();
        ASSERT_TRUE(g.game.Tap("extra_word"));
        g.game.Advance(0.5f);
        ASSERT_EQ(g.game.OpenPopups(), Strings{"extraword"});
    };
    c.button = [](Game& g) { return g.game.Find("ClaimDouble"); };
    c.handler = [](Game& g) { g.PopupOf<ExtraWordPopup>("extraword")->OnEventRewardExtraWord(true); };
    c.measure = [](Game& g) { return g.GoldWithCoinsInFlight(); };
    c.reward = [](Game& g) { return 2 * g.gm().GOLD_REWARD_EXTRA_WORD; };
    c.base = [](Game& g) { return g.gm().GOLD_REWARD_EXTRA_WORD; };
    c.screen = "game";
    c.header = {0, 2};
    c.check = [](Game& g, bool paid) {
        const size_t left = paid ? 2 : 12;
        EXPECT_EQ(g.gm().dataInGame.extraWordFound.size(), left);
        EXPECT_EQ(g.gm().extraWordsFound.size(), left);
        if (paid) EXPECT_EQ(g.gm().dataInGame.extraWordFound.front(), "WORD10") << "the oldest ten were paid";
    };
    c.goOn = [](Game& g) {
        // The plain claim still pays, once.
        const int gold = g.gm().dataInGame.gold;
        const size_t words = g.gm().dataInGame.extraWordFound.size();
        ASSERT_TRUE(g.game.Tap("extra_word"));
        g.game.Advance(0.5f);
        ASSERT_EQ(g.game.OpenPopups(), Strings{"extraword"});
        if (words < 10) {
            g.PopupOf<ExtraWordPopup>("extraword")->Hide(false);
            return;
        }
        g.Press(g.game.Find("ClaimOnce"));
        g.game.Advance(3.0f);
        EXPECT_EQ(g.gm().dataInGame.gold, gold + g.gm().GOLD_REWARD_EXTRA_WORD);
        EXPECT_EQ(g.gm().dataInGame.extraWordFound.size(), words - 10);
    };
    return c;
}

const std::vector<Caller>& Callers() {
    static const std::vector<Caller> all = {FreeGold(), ChapterReward(), CalendarReward(), GiftReward(),
                                            ExtraWordDouble()};
    return all;
}

class RewardedCaller : public ::testing::TestWithParam<size_t> {
  protected:
    const Caller& c() const { return Callers()[GetParam()]; }

    void Ask() {
        if (c().button) {
            g.Press(c().button(g));
        } else {
            c().ask(g);
        }
    }
    // paid: the video's reward arrived; else only the base prize (if any).
    void ExpectSettled(bool paid) {
        EXPECT_EQ(g.game.CurrentScreen(), c().screen);
        EXPECT_EQ(g.game.OpenPopups(), c().popups);
        EXPECT_EQ(g.Header(), c().header);
        if (c().check) c().check(g, paid || c().base(g) > 0);
    }

    Game g;
};

TEST_P(RewardedCaller, AVideoWatchedToTheEndPaysOnceInTheFrameAfterItsRewardedEvent) {
    g.sdk->video.loaded = true;
    ASSERT_NO_FATAL_FAILURE(c().open(g));
    const int before = c().measure(g);
    ASSERT_NO_FATAL_FAILURE(Ask());
    ASSERT_EQ(g.sdk->video.shows, 1);
    g.game.Advance(2.0f);
    EXPECT_EQ(c().measure(g), before) << "nothing before the video's reward";

    g.VideoFinishes();
    g.game.Tick();  // the event is handed over to the main thread ...
    EXPECT_TRUE(g.ads()->isUpdate);
    EXPECT_EQ(c().measure(g), before);
    g.game.Tick();  // ... and the reward runs in the next frame
    EXPECT_FALSE(g.ads()->isUpdate);
    EXPECT_NE(c().measure(g), before);
    g.VideoCloses();
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().reward(g));
    ExpectSettled(true);

    // A stray second rewarded event of the same video pays nothing more.
    g.sdk->video.OnAdRewarded.Invoke(AdReward{"coins", 1});
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().reward(g));
    c().goOn(g);
}

TEST_P(RewardedCaller, AVideoClosedEarlyPaysOnlyThePlainPrizeAndTheGameGoesOn) {
    g.sdk->video.loaded = true;
    ASSERT_NO_FATAL_FAILURE(c().open(g));
    const int before = c().measure(g);
    ASSERT_NO_FATAL_FAILURE(Ask());
    ASSERT_EQ(g.sdk->video.shows, 1);
    g.game.Advance(1.0f);
    EXPECT_EQ(c().measure(g), before) << "nothing while the video plays";
    g.VideoCloses();
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().base(g)) << "only the doubling is lost";
    EXPECT_FALSE(g.ads()->isUpdate);
    ExpectSettled(false);

    // The skipped video's reward is gone: the next video, watched for another caller, pays only that.
    g.sdk->video.loaded = true;
    g.ads()->ShowRewardBasedVideo([] {});
    g.VideoFinishes();
    g.VideoCloses();
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().base(g));
    c().goOn(g);
}

TEST_P(RewardedCaller, WithNoVideoLoadedNothingIsShownAndOnlyThePlainPrizeIsPaid) {
    ASSERT_NO_FATAL_FAILURE(c().open(g));
    const int before = c().measure(g);
    if (c().button) {
        engine::GameObject* button = c().button(g);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable) << "the watch button is off";
        g.Press(button);
        c().handler(g);  // reached anyway
    } else {
        c().ask(g);
    }
    EXPECT_EQ(g.sdk->video.shows, 0);
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().base(g));
    ExpectSettled(false);
    c().goOn(g);
}

// The callers the player asks with a button.
class PressedCaller : public RewardedCaller {};

std::vector<size_t> WithButtons() {
    std::vector<size_t> out;
    for (size_t i = 0; i < Callers().size(); ++i)
        if (Callers()[i].button) out.push_back(i);
    return out;
}

TEST_P(PressedCaller, TwoQuickPressesShowOneVideoThatPaysOnce) {
    g.sdk->video.loaded = true;
    g.sdk->video.consumeOnShow = false;  // the SDK still says loaded while the video starts
    ASSERT_NO_FATAL_FAILURE(c().open(g));
    const int before = c().measure(g);
    engine::GameObject* button = c().button(g);
    g.Press(button);
    g.Press(button);
    EXPECT_EQ(g.sdk->video.shows, 1);
    g.VideoFinishes();
    g.VideoCloses();
    g.game.Advance(3.0f);
    EXPECT_EQ(c().measure(g), before + c().reward(g));
    ExpectSettled(true);
}

std::string CallerName(const ::testing::TestParamInfo<size_t>& info) {
    return Callers()[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(EveryCaller, RewardedCaller, ::testing::Range<size_t>(0, Callers().size()),
                         CallerName);
INSTANTIATE_TEST_SUITE_P(EveryButton, PressedCaller, ::testing::ValuesIn(WithButtons()), CallerName);

// ---- Around the callers.

TEST(RewardedCallers, TheRewardPopupForANewThemeOffersNoVideo) {
    Game g;
    g.sdk->video.loaded = true;
    g.gm().SetGameMode(GameMode::NONE);
    ASSERT_FALSE(g.gm().GetThemeDatas.empty());
    g.game.popups()->Show("reward", Popup::Data{true, g.gm().GetThemeDatas.back()});
    g.game.Advance(2.0f);
    auto* popup = g.PopupOf<RewardPopup>("reward");
    EXPECT_FALSE(popup->rewardButtonsGroup->interactable);
    popup->OnEventReward(true);
    EXPECT_EQ(g.sdk->video.shows, 0);
    EXPECT_TRUE(g.game.OpenPopups().empty());
}

// The win popup asks for an interstitial after a win at an odd level or from level 30 on; one that is
// not loaded is logged and nothing shows.
TEST(RewardedCallers, TheWinPopupAsksForAnInterstitialAndOneNotReadyIsLogged) {
    struct Case {
        int lastLevel;
        bool loaded;
        bool asked;
        GameMode mode = GameMode::NORMAL;
    };
    for (const Case k :
         {Case{4, false, false}, Case{5, false, true}, Case{30, false, true}, Case{5, true, true},
          Case{4, false, true, GameMode::DAILY}, Case{4, true, true, GameMode::DAILY}}) {
        SCOPED_TRACE(::testing::Message() << "lastLevel " << k.lastLevel << (k.loaded ? " loaded" : "")
                                          << (k.mode == GameMode::DAILY ? " daily" : ""));
        Game g;
        g.PutPlayerOn(k.lastLevel);
        ASSERT_FALSE(g.sdk->interstitials.empty());
        g.sdk->interstitials.back()->loaded = k.loaded;
        g.sdk->video.loaded = true;
        const size_t made = g.sdk->interstitials.size();
        g.Start(k.mode == GameMode::DAILY ? 0 : 2, k.mode);
        engine::LogCapture log;
        g.FindAllWords();
        ASSERT_TRUE(g.WaitForPopup("win", 5));
        int shown = 0;
        for (const auto& ad : g.sdk->interstitials) shown += ad->shows;
        EXPECT_EQ(shown, k.asked && k.loaded ? 1 : 0);
        EXPECT_EQ(g.sdk->video.shows, 0) << "no video the player did not ask for";
        EXPECT_EQ(log.Contains("Interstitial is not ready yet"), k.asked && !k.loaded);
        // A shown one is replaced at once by a new request.
        EXPECT_EQ(g.sdk->interstitials.size(), made + (shown ? 1 : 0));
        // The win's sound plays once, when the player sees the win.
        EXPECT_EQ(g.game.CountSound("complete_level"), shown ? 0 : 1);
        if (shown) g.sdk->interstitials[made - 1]->OnAdClosed.Invoke();
        g.game.Advance(0.1f);
        EXPECT_EQ(g.game.CountSound("complete_level"), 1);
    }
}

}  // namespace
