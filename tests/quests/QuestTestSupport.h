#pragma once
// A small scene around the quests and the gift wheel, built the way the game scene builds it: a canvas
// with a popup layer and an effects layer, the sound player (recorded), the coin pool, the popup manager
// and the controller (built inactive), the quest area of the scene (BuildQuests), a recording "reward"
// popup, then activation in the game's order (popups, controller). The engine, its save store in a
// temporary folder and its fixed clock come from the game's SceneSession; Restart() quits and starts
// again on the same save.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "quests/AchievementPopUp.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/DailyGiftPopup.h"
#include "scene/FirstPlayRecord.h"
#include "scene/QuestsScene.h"
#include "scene/SceneContext.h"
#include "scene/SceneSession.h"
#include "support/TempDir.h"
#include "ui/EffectManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace queststest {

using Clock = std::chrono::system_clock;
constexpr float kFrame = SceneSession::kFrame;

inline Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0) {
    return SceneSession::LocalTime(year, month, day, hour, minute);
}

// The session the quest scenes run on: the shipped assets, a recording sound device for every game,
// the save store in `store` (save/ of a temporary folder when empty).
inline SceneSession::Options QuestSessionOptions(const std::filesystem::path& store = {}) {
    SceneSession::Options o;
    o.assets = WS_ASSETS_DIR;
    o.tempPrefix = "ws_quests";
    o.store = store;
    o.makeAudio = [] { return std::make_shared<engine::RecordingAudioDevice>(); };
    o.onFault = [](const std::string& problem) { ADD_FAILURE() << problem; };
    return o;
}

// Stands in for the shared reward popup: remembers what it was asked to pay.
class RecordingRewardPopup : public Popup {
  public:
    void OnShowing(const Data& inData) override { shows.push_back(inData); }
    using Popup::OnShowing;
    std::vector<Data> shows;
};

// The quest scene on a session's engine, or on an engine the caller owns (a render fixture's).
class QuestScene {
    // Only for an engine the caller owns.
    std::unique_ptr<SceneSession> ownSession_;
    SceneSession& session_;
    engine::Engine& engine_;

  public:
    using Hook = std::function<void(SceneContext&)>;

    // On the engine the session started last.
    explicit QuestScene(SceneSession& session) : session_(session), engine_(session.engine()) {}
    // On the caller's engine, with the save store in saveFolder.
    QuestScene(engine::Engine& engine, const std::filesystem::path& saveFolder)
        : ownSession_(Serving(engine, saveFolder)), session_(*ownSession_), engine_(engine) {}

    // Builds and activates the scene; beforeActivate runs after BuildQuests (change the catalogue,
    // the gift settings...).
    void Build(const Hook& beforeActivate = {}) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->rectTransform()->StretchToParent();
        ctx.engine = &engine_;
        ctx.canvas = canvas;
        ctx.popupsRoot = Layer("Popups", canvas);
        ctx.effectsRoot = Layer("Effects", canvas);
        sounds = engine::GameObject::Create("SoundManager", canvas)->AddComponent<SoundManager>();
        ctx.effectsRoot->AddComponent<EffectManager>();

        engine::GameObject* popupsObject = engine::GameObject::Create("PopupManager", canvas);
        popupsObject->SetActive(false);
        ctx.popups = popupsObject->AddComponent<PopupManager>();
        engine::GameObject* gmObject = engine::GameObject::Create("GameManager", canvas);
        gmObject->SetActive(false);
        ctx.gm = gmObject->AddComponent<GameManager>();
        ctx.gm->languages = {
            LanguageObj{"English", "flag_en.svg", 0}, LanguageObj{"Español", "flag_es.svg", 1},
            LanguageObj{"Português", "flag_pt.svg", 2}, LanguageObj{"Deutsch", "flag_de.svg", 3},
            LanguageObj{"Français", "flag_fr.svg", 4}};
        ctx.gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
        // The gold counter the coins fly to.
        engine::GameObject* goldPoint = engine::GameObject::Create("GoldIcon", canvas);
        goldPoint->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {380, 880}, {60, 60});
        ctx.gm->goldIconPoint = goldPoint->rectTransform();

        BuildQuests(ctx);
        engine::GameObject* rewardObject = engine::GameObject::Create("RewardPopup", ctx.popupsRoot);
        rewardObject->SetActive(false);
        reward = rewardObject->AddComponent<RecordingRewardPopup>();
        ctx.popups->popupInfos.push_back({"reward", reward});
        if (beforeActivate) beforeActivate(ctx);

        popupsObject->SetActive(true);
        gmObject->SetActive(true);
        gm = ctx.gm;
        popups = ctx.popups;
        quests = AchievementScreenPopup::Instance();
        for (const PopupInfo& info : popups->popupInfos) {
            if (info.popupId == "gift") gift = dynamic_cast<DailyGiftPopup*>(info.popup);
            if (info.popupId == "questShow") banner = dynamic_cast<AchievementPopUp*>(info.popup);
        }
        engine_.Tick(kFrame);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kFrame);
    }

    // One-shot sounds played so far.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioEvent& e : audio->events)
            n += e.command == engine::AudioCommand::PlayOneShot && e.clip == clip;
        return n;
    }

    // The quest line of a kind.
    AchievementData& Line(AchievementsType type) {
        AchievementData* d = quests->FindData(type);
        EXPECT_NE(d, nullptr);
        return *d;
    }

    bool GiftOpen() const {
        for (const std::string& id : popups->PopupOpen)
            if (id == "gift") return true;
        return false;
    }

    // The session's clock.
    Clock::time_point& now = session_.now;
    // The sound the session gave the engine.
    std::shared_ptr<engine::RecordingAudioDevice> audio =
        std::dynamic_pointer_cast<engine::RecordingAudioDevice>(engine_.audio);
    SceneContext ctx;
    GameManager* gm = nullptr;
    PopupManager* popups = nullptr;
    AchievementScreenPopup* quests = nullptr;
    AchievementPopUp* banner = nullptr;
    DailyGiftPopup* gift = nullptr;
    RecordingRewardPopup* reward = nullptr;
    SoundManager* sounds = nullptr;

  private:
    static std::unique_ptr<SceneSession> Serving(engine::Engine& engine,
                                                 const std::filesystem::path& saveFolder) {
        auto session = std::make_unique<SceneSession>(QuestSessionOptions(saveFolder));
        EXPECT_TRUE(session->Attach(engine)) << "no save store in " << saveFolder;
        return session;
    }
    static engine::GameObject* Layer(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->rectTransform()->StretchToParent();
        return o;
    }
};

// A test with its own engine and save folder; Restart() ends the game and starts a new one on the
// same save.
class QuestTest : public ::testing::Test {
  protected:
    QuestTest() { NewGame(); }

    QuestScene& Start(const QuestScene::Hook& beforeActivate = {}) {
        game->Build(beforeActivate);
        return *game;
    }
    QuestScene& Restart(Clock::time_point at) {
        NewGame();
        game->now = at;
        return *game;
    }
    engine::Engine& engine() { return session.engine(); }
    engine::KeyValueStore& store() { return session.store(); }

    SceneSession session{QuestSessionOptions()};
    std::unique_ptr<QuestScene> game;

  private:
    void NewGame() {
        game.reset();
        session.now = session.options().now;  // every new game's clock starts at the same moment
        ASSERT_TRUE(session.StartEngine()) << "no save store in " << session.folder();
        game = std::make_unique<QuestScene>(session);
    }
};

}  // namespace queststest
