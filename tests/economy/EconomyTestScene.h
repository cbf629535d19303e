#pragma once
// A small game scene for the gold and booster tests: the managers the economy talks to (screens
// "menu", "game", "levels", "themes", "calendar"; popups "tips", "rateus", "win", "gift" that only
// record what they were shown with; sound on a recording device; the effect pools; ads on a fake SDK)
// and a controller with a header of three elements, two title labels, a gold counter and the coin
// points, all built the way the game scene builds them, then the economy builder itself. The
// boosters' effects are stand-ins whose answer each test sets.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/FakeAdSdk.h"
#include "ads/MobileAdsScript.h"
#include "economy/BoosterManager.h"
#include "economy/FreeGoldPopup.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "scene/EconomyScene.h"
#include "scene/FirstPlayRecord.h"
#include "scene/SceneContext.h"
#include "support/TempDir.h"
#include "ui/EffectManager.h"
#include "ui/GoldMoveEffect.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"

namespace economy_test {

constexpr float kFrame = 1 / 60.f;

// A popup that remembers the data of each showing.
class RecordingPopup : public Popup {
  public:
    void OnShowing(const Data& inData) override { shown.push_back(inData); }
    using Popup::OnShowing;
    std::vector<Data> shown;
    // The page list of showing i (the tips window's input).
    std::vector<int> Pages(size_t i = 0) const {
        if (i >= shown.size() || shown[i].empty()) return {};
        return std::any_cast<std::vector<int>>(shown[i][0]);
    }
};

struct Quest {
    AchievementsType kind;
    int amount;
    bool operator==(const Quest&) const = default;
};

// What one booster's stand-in effect answers and how often it was asked.
struct FakeEffect {
    bool result = true;
    int calls = 0;
};

class EconomyScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        engine_->MakeCurrent();
        engine_->SetScreenSize(1080, 1920);
        engine_->resources.SetRoot(temp.path() / "assets");
        engine_->store = engine::KeyValueStore::Open(temp.path() / "save");
        ASSERT_TRUE(engine_->store);
        engine_->audio = audio;
        Configure(*engine_);
        Build();
    }
    void TearDown() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }

    // Before the scene is built (text measuring for pictures).
    virtual void Configure(engine::Engine&) {}

    void Build() {
        using engine::GameObject;
        canvas = GameObject::Create("Canvas");
        canvas->rectTransform()->StretchToParent();
        auto layer = [this](const char* name) {
            GameObject* o = GameObject::Create(name, canvas);
            o->rectTransform()->StretchToParent();
            return o;
        };
        background = layer("Background");
        screensRoot = layer("Screens");
        header = layer("Header");
        popupsRoot = layer("Popups");
        effectsRoot = layer("Effects");

        GameObject::Create("SoundManager", canvas)->AddComponent<SoundManager>();
        effects = effectsRoot->AddComponent<EffectManager>();

        // Managers, inactive until everything is built.
        GameObject* screensObject = GameObject::Create("ScreenObjManager", canvas);
        screensObject->SetActive(false);
        screens = screensObject->AddComponent<ScreenObjManager>();
        screens->homeScreenId = "menu";
        for (const char* id : {"menu", "game", "levels", "themes", "calendar"}) {
            GameObject* s = layer(id);
            s->SetParent(screensRoot);
            auto* screen = s->AddComponent<ScreenObj>();
            screen->id = id;
            screens->screens.push_back(screen);
        }
        boosterBar = GameObject::Create("booster_bar", screens->FindScreen("game")->gameObject());
        boosterBar->rectTransform()->SetAnchoredRect({0.5f, 0}, {0.5f, 0}, {0, 60}, {1000, 200});

        GameObject* popupsObject = GameObject::Create("PopupManager", canvas);
        popupsObject->SetActive(false);
        popups = popupsObject->AddComponent<PopupManager>();
        for (const char* id : {"tips", "rateus", "win", "gift"}) {
            GameObject* p = GameObject::Create(id, popupsRoot);
            p->SetActive(false);
            auto* popup = p->AddComponent<RecordingPopup>();
            popup->animDuration = 0;
            recorded[id] = popup;
            popups->popupInfos.push_back({id, popup});
        }

        GameObject* adsObject = GameObject::Create("MobileAdsScript", canvas);
        adsObject->SetActive(false);
        ads = adsObject->AddComponent<MobileAdsScript>();
        ads->sdk = sdk;

        GameObject* gmObject = GameObject::Create("GameManager", canvas);
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
        for (int i = 0; i < 3; ++i)
            gm->buttonsHeader.push_back(GameObject::Create("HeaderButton" + std::to_string(i), header));
        for (int i = 0; i < 2; ++i)
            gm->textInfors.push_back(
                GameObject::Create("HeaderText" + std::to_string(i), header)->AddComponent<engine::Label>());
        GameObject* gold = GameObject::Create("GoldContainer", header);
        gold->rectTransform()->SetAnchoredRect({1, 1}, {0.5f, 0.5f}, {-180, -90}, {260, 90});
        gm->goldContainer = gold->rectTransform();
        gm->goldText = GameObject::Create("GoldText", gold)->AddComponent<engine::Label>();
        GameObject* icon = GameObject::Create("GoldIcon", gold);
        icon->rectTransform()->SetAnchoredRect({0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {70, 70});
        gm->goldIconPoint = icon->rectTransform();
        gm->effEarnGold = GameObject::Create("EffEarnGold", icon)->AddComponent<engine::ParticleSystem>();
        gm->effEarnGold->main.looping = false;
        gm->effEarnGold->main.duration = 0.5f;
        gm->effEarnGold->main.playOnAwake = false;
        GameObject* freeGold = GameObject::Create("FreeGoldPoint", canvas);
        freeGold->rectTransform()->SetAnchoredPosition({0, 200});
        gm->freeGoldPoint = freeGold->rectTransform();
        gm->setAchievement = [this](AchievementsType kind, int amount) { quests.push_back({kind, amount}); };

        SceneContext ctx;
        ctx.engine = engine_.get();
        ctx.canvas = canvas;
        ctx.background = background;
        ctx.screensRoot = screensRoot;
        ctx.header = header;
        ctx.popupsRoot = popupsRoot;
        ctx.effectsRoot = effectsRoot;
        ctx.gm = gm;
        ctx.screens = screens;
        ctx.popups = popups;
        BuildEconomy(ctx);

        popupsObject->SetActive(true);
        gmObject->SetActive(true);
        screensObject->SetActive(true);
        adsObject->SetActive(true);
        engine_->Tick(kFrame);
        for (auto& after : ctx.afterStart) after();
        engine_->Tick(kFrame);

        boosters = BoosterManager::instance;
        ASSERT_NE(boosters, nullptr);
        boosters->effects.hint = [this] { return Ask(hint); };
        boosters->effects.magnifier = [this] { return Ask(magnifier); };
        boosters->effects.magicWand = [this] { return Ask(magicWand); };
        freeGoldPopup = dynamic_cast<FreeGoldPopup*>(popups->GetPopupById("freegold"));
        ASSERT_NE(freeGoldPopup, nullptr);
        // A first start opens the daily gift: out of the way.
        while (popups->IsPopupOpen()) popups->Hide();
        quests.clear();
        audio->events.clear();
    }

    static bool Ask(FakeEffect& effect) {
        ++effect.calls;
        return effect.result;
    }

    // One-shot sounds played since the scene was built.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : audio->events)
            if (e.command == engine::AudioCommand::PlayOneShot) out.push_back(e.clip);
        return out;
    }

    // Which header elements are active, by index.
    std::vector<int> HeaderShown() const {
        std::vector<int> out;
        for (size_t i = 0; i < gm->buttonsHeader.size(); ++i)
            if (gm->buttonsHeader[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    // The record as stored now.
    DataInGame StoredRecord() {
        DataInGame out;
        std::string error;
        EXPECT_TRUE(DataInGame::FromJsonText(engine_->store->GetString("Data"), out, error)) << error;
        return out;
    }

    // The coins flying now, with the gold each carries, in the order they were first used.
    std::vector<int> CoinsInFlight() const {
        std::vector<int> out;
        for (GoldMoveEffect* coin : effects->goldMoveEffects)
            if (coin->gameObject()->activeSelf() && coin->isUpdate) out.push_back(coin->value);
        return out;
    }

    // A level of the given ID being played in the given mode; the controller announces it.
    void StartLevel(int id, GameMode mode = GameMode::NORMAL) {
        auto level = std::make_shared<LevelData>();
        level->ID = id;
        gm->currentLevelData = level;
        gm->SetGameMode(mode);
        gm->PlayGame.Invoke();
    }

    void ShowScreen(const std::string& id) { screens->Show(id, false, true); }

    testsupport::TempDir temp{"ws_economy"};
    std::shared_ptr<engine::RecordingAudioDevice> audio = std::make_shared<engine::RecordingAudioDevice>();
    std::shared_ptr<ads_test::FakeAdSdk> sdk = std::make_shared<ads_test::FakeAdSdk>();

    engine::GameObject* canvas = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* screensRoot = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* popupsRoot = nullptr;
    engine::GameObject* effectsRoot = nullptr;
    engine::GameObject* boosterBar = nullptr;
    EffectManager* effects = nullptr;
    ScreenObjManager* screens = nullptr;
    PopupManager* popups = nullptr;
    MobileAdsScript* ads = nullptr;
    GameManager* gm = nullptr;
    BoosterManager* boosters = nullptr;
    FreeGoldPopup* freeGoldPopup = nullptr;
    std::map<std::string, RecordingPopup*> recorded;
    std::vector<Quest> quests;
    FakeEffect hint, magnifier, magicWand;

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace economy_test
