/*
 * Assembles a working game scene by hand for each test and gives it helpers to drive and inspect
 * it. SetUp makes the engine, save folder and audio recorder; the test must then call Build before
 * it uses the controller, the managers or the row lookups. Build creates the main components
 * inactive, passes them to the builder through one shared SceneContext, and only then switches
 * them on. Afterwards tests move time and send pointer events, and read the outcome from the scene
 * or from the recorded popups, sounds and quests.
 */
#pragma once
// A small scene for the progression area: the real builder (BuildProgression) on the shipped assets
// (catalogue, language file, themes), a fresh save store, a fixed clock and a fake ad SDK, with just
// enough of the rest of the game around it: the controller with a header of three buttons and two
// title labels, the screen and popup managers, plain "menu", "game" and "calendar" screens, a "gift"
// popup that records its showings, the effect pools, the sound and sprite registries and the booster
// controller. Quest progress reported to the controller is recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/FakeAdSdk.h"
#include "ads/MobileAdsScript.h"
#include "data/LevelData.h"
#include "economy/BoosterManager.h"
#include "engine/AudioDevice.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "progression/LevelItem.h"
#include "progression/LevelsScreenObj.h"
#include "progression/PackItem.h"
#include "progression/PrefabContainer.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeItem.h"
#include "progression/ThemeScreenObj.h"
#include "progression/WinPopup.h"
#include "scene/FirstPlayRecord.h"
#include "scene/ProgressionScene.h"
#include "scene/SceneContext.h"
#include "support/TempDir.h"
#include "ui/EffectManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "ui/SpriteManager.h"

namespace progression_test {

// Step of a single Tick: 30 ticks make half a second.
constexpr float kFrame = 1 / 60.f;

class RecordingPopup : public Popup {
  public:
    // Replaces the base behaviour and only records. Overriding one overload hides the others of
    // the same name, which is why the using line below brings them back. Only the data of the
    // latest showing is kept.
    void OnShowing(const Data& data) override {
        ++shows;
        last = data;
    }
    using Popup::OnShowing;
    int shows = 0;
    Data last;
};

// A theme record for tests: its picture is the shipped preview of the same index.
inline ThemeData TestTheme(int index, int requirement, bool comingSoon = false) {
    ThemeData t;
    t.name = "Theme " + std::to_string(index);
    t.theme = "themes/theme_" + std::to_string(index) + "_thumb.svg";
    t.levelRequestUnlockTheme = requirement;
    t.themeIndex = index;
    // The cast wraps above 255: indexes 0 to 6 give distinct reds from 0 to 240, while 7 gives
    // 280, stored as 24.
    t.colorButton = engine::Color::FromBytes(static_cast<uint8_t>(40 * index), 100, 200);
    t.themeComingSoon = comingSoon;
    return t;
}

struct Quest {
    AchievementsType kind;
    int amount;
};

// Base fixture of the progression tests. Its object pointers are plain and not owned: the objects
// belong to the engine's scene, so they must not be used after TearDown.
class ProgressionScene : public ::testing::Test {
  protected:
    using Configure = std::function<void(GameManager&)>;

    // Every set-up starts on a save of its own (a test may tear down and set up again per case).
    void SetUp() override {
        // The old engine goes first because its store lies in the temporary folder that the next
        // line replaces.
        engine_.reset();
        temp = std::make_unique<testsupport::TempDir>("ws_progression");
        engine_ = std::make_unique<engine::Engine>();
        // Must come before any GameObject is created, since Create is given no engine and relies
        // on the current one.
        engine_->MakeCurrent();
        engine_->SetScreenSize(1080, 1920);
        engine_->resources.SetRoot(WS_ASSETS_DIR);
        // Time stands still at exactly 20,000 days after the clock's epoch, so results that depend
        // on the day are the same on every run.
        engine_->clock = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)); };
        engine_->store = engine::KeyValueStore::Open(temp->path() / "save");
        ASSERT_TRUE(engine_->store);
        audio = std::make_shared<engine::RecordingAudioDevice>();
        // The fixture keeps its own share of the device so that CountSound can read the recorded
        // events.
        engine_->audio = audio;
        // A static member outlives a test, so it is cleared both here and in TearDown; otherwise
        // one test's banner would be seen by the next.
        MobileAdsScript::bannerView.reset();
    }
    void TearDown() override {
        engine_.reset();
        ctx = SceneContext{};
        quests.clear();
        tutorialEnds = 0;
        MobileAdsScript::bannerView.reset();
    }

    engine::Engine& engine() { return *engine_; }
    engine::KeyValueStore& store() { return *engine_->store; }

    // The scene, with `configure` run on the inactive controller before the builder.
    void Build(const Configure& configure = {}) {
        using engine::GameObject;
        // The canvas must be set before the first Layer call, which parents each new object to it.
        ctx.engine = engine_.get();
        ctx.canvas = GameObject::Create("Canvas");
        ctx.canvas->rectTransform()->StretchToParent();
        ctx.background = Layer("Background");
        ctx.screensRoot = Layer("Screens");
        ctx.header = Layer("Header");
        ctx.popupsRoot = Layer("Popups");
        ctx.effectsRoot = Layer("Effects");
        ctx.templates = Layer("Templates");
        ctx.templates->SetActive(false);
        GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        GameObject::Create("SpriteManager")->AddComponent<SpriteManager>();
        ctx.effectsRoot->AddComponent<EffectManager>();

        GameObject* gmObject = GameObject::Create("GameManager");
        // Inactive while it is being filled, so the component does not start before its languages,
        // header, callbacks and the builder's additions are in place. The screen, popup and ad
        // objects below follow the same pattern.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
        // Keep each entry's position equal to its last number: the current language is used as an
        // index elsewhere in this fixture.
        gm->languages = {LanguageObj{"English", "flag_en.svg", 0}, LanguageObj{"Español", "flag_es.svg", 1},
                         LanguageObj{"Português", "flag_pt.svg", 2}, LanguageObj{"Deutsch", "flag_de.svg", 3},
                         LanguageObj{"Français", "flag_fr.svg", 4}};
        gm->levelsColor = {engine::Color::FromBytes(76, 141, 246), engine::Color::FromBytes(123, 97, 255)};
        for (int i = 0; i < 3; ++i)
            gm->buttonsHeader.push_back(GameObject::Create("header_" + std::to_string(i), ctx.header));
        for (int i = 0; i < 2; ++i) {
            auto* title =
                GameObject::Create("title_" + std::to_string(i), ctx.header)->AddComponent<engine::Label>();
            // Keeps the title from catching taps meant for what lies beneath it.
            title->raycastTarget = false;
            title->rectTransform()->SetAnchoredPosition({0, 880});
            gm->textInfors.push_back(title);
        }
        gm->goldIconPoint = GameObject::Create("GoldIcon", ctx.header)->rectTransform();
        gm->goldIconPoint->SetAnchoredPosition({300, 880});
        gm->setAchievement = [this](AchievementsType kind, int amount) { quests.push_back({kind, amount}); };
        gm->endTutorial = [this] { ++tutorialEnds; };
        // Runs after the defaults above, so a test can override any of them. The check matters
        // because the default argument is an empty function, and calling one throws.
        if (configure) configure(*gm);
        ctx.gm = gm;

        GameObject* screensObject = GameObject::Create("ScreenObjManager");
        screensObject->SetActive(false);
        ctx.screens = screensObject->AddComponent<ScreenObjManager>();
        ctx.screens->homeScreenId = "menu";
        for (const char* id : {"menu", "game", "calendar"}) {
            GameObject* o = GameObject::Create(std::string("screen_") + id, ctx.screensRoot);
            o->rectTransform()->StretchToParent();
            auto* s = o->AddComponent<ScreenObj>();
            s->id = id;
            ctx.screens->screens.push_back(s);
        }

        GameObject* popupsObject = GameObject::Create("PopupManager");
        popupsObject->SetActive(false);
        ctx.popups = popupsObject->AddComponent<PopupManager>();
        GameObject* giftObject = GameObject::Create("GiftPopup", ctx.popupsRoot);
        giftObject->SetActive(false);
        gift = giftObject->AddComponent<RecordingPopup>();
        ctx.popups->popupInfos.push_back({"gift", gift});

        GameObject* adsObject = GameObject::Create("MobileAdsScript");
        adsObject->SetActive(false);
        ads = adsObject->AddComponent<MobileAdsScript>();
        sdk = std::make_shared<ads_test::FakeAdSdk>();
        // Set before activation, so the component starts with the fake; the fixture's own share
        // lets tests steer it.
        ads->sdk = sdk;

        GameObject::Create("BoosterManager")->AddComponent<BoosterManager>();

        // Everything the builder may need from the context has to be filled in above this call,
        // and the managers are still inactive while it adds to them.
        BuildProgression(ctx);

        ctx.popups->gameObject()->SetActive(true);
        gm->gameObject()->SetActive(true);
        ctx.screens->gameObject()->SetActive(true);
        adsObject->SetActive(true);
        Tick();
        // Start-up may open the gift popup, which would cover the screen under test. Hiding it
        // does not reset its showing count, so compare with the count after Build instead of
        // assuming zero.
        if (gift->isShowing) gift->Hide(true);
        Advance(0.5f);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Tick(kFrame);
    }
    void Advance(float seconds) { engine_->Advance(seconds); }

    // ---- The pieces.
    template <class T>
    T* Screen(const std::string& id) const {
        // A screen of another type gives null. The row lookups below dereference the result
        // unchecked, so they need a finished Build.
        return dynamic_cast<T*>(ctx.screens->FindScreen(id));
    }
    LevelsScreenObj* levels() const { return Screen<LevelsScreenObj>("levels"); }
    ThemeScreenObj* themes() const { return Screen<ThemeScreenObj>("themes"); }
    template <class T>
    T* PopupOf(const std::string& id) const {
        return dynamic_cast<T*>(ctx.popups->GetPopupById(id));
    }
    WinPopup* win() const { return PopupOf<WinPopup>("win"); }
    RewardPopup* reward() const { return PopupOf<RewardPopup>("reward"); }
    PrefabContainer* prefabs() const { return PrefabContainer::Instance(); }

    // Gives null when there is no list or the list has no such row to hand out, so tests assert
    // the pointer first. Indexes count from 0: Pack(0) is the row titled "CHAPTER 1".
    PackItem* Pack(int index) const {
        auto* list = levels()->expandableListHandler.get();
        return list ? dynamic_cast<PackItem*>(list->GetItem(index)) : nullptr;
    }
    ThemeItem* ThemeRow(int index) const {
        auto* list = themes()->expandableListHandler.get();
        return list ? dynamic_cast<ThemeItem*>(list->GetItem(index)) : nullptr;
    }
    // The ID doubles as the index and is not range-checked; Level(9) is the one shown as level 10.
    std::shared_ptr<LevelData> Level(int id) const { return gm->GetAllLevel()[static_cast<size_t>(id)]; }
    // Saves the win for the current language only and leaves the player's level alone; use it with
    // PutPlayerOn for a consistent state.
    void MarkCompleted(int id) { Level(id)->Save(gm->dataInGame.currentLanguage); }

    // The player on level `lastLevel` of the current language.
    void PutPlayerOn(int lastLevel) {
        gm->dataInGame.lastLevel = lastLevel;
        const size_t at = static_cast<size_t>(gm->dataInGame.currentLanguage);
        // The list may be shorter than the language index. With language 3 and one entry it grows
        // to four, the new ones 0, and then the fourth is set.
        if (gm->dataInGame.lastLevelLanguage.size() <= at) gm->dataInGame.lastLevelLanguage.resize(at + 1, 0);
        gm->dataInGame.lastLevelLanguage[at] = lastLevel;
        gm->dataInGame.SaveLastLevelLanguage();
    }

    // This theme list in place of the shipped one.
    void UseThemes(const std::vector<ThemeData>& list) {
        // The themes screen and the controller each hold their own list, so both must be replaced
        // or they would disagree.
        themes()->themesUnlockByLevel = list;
        gm->GetThemeDatas = list;
    }

    void ShowScreen(const std::string& id) {
        ctx.screens->Show(id);
        Advance(0.7f);  // the transition, the row expanding and its buttons arriving
    }

    // A tap on a button: down and up on its centre.
    void Tap(engine::GameObject* o) {
        ASSERT_TRUE(o);
        engine::RectTransform* rt = o->rectTransform();
        const engine::Vector2 at = rt->TransformPoint(rt->rect().center());
        // Press and release fall in separate frames, so the button sees a press before the
        // release. A null object fails the assertion and returns before any input is sent.
        engine_->input().PointerDown(at);
        Tick();
        engine_->input().PointerUp(at);
        Tick();
    }

    int CountSound(const std::string& clip) const {
        int n = 0;
        // Adds 1 for each one-shot of this clip and 0 otherwise. Events pile up from SetUp on,
        // including those of Build, so compare counts before and after an action.
        for (const auto& e : audio->events)
            n += e.command == engine::AudioCommand::PlayOneShot && e.clip == clip;
        return n;
    }
    int CountQuest(AchievementsType kind) const {
        int n = 0;
        // Sums amounts, not reports: two reports of 1 and 3 for the same kind give 4.
        for (const Quest& q : quests) n += q.kind == kind ? q.amount : 0;
        return n;
    }

    std::unique_ptr<testsupport::TempDir> temp;
    std::shared_ptr<engine::RecordingAudioDevice> audio;
    SceneContext ctx;
    GameManager* gm = nullptr;
    RecordingPopup* gift = nullptr;
    MobileAdsScript* ads = nullptr;
    std::shared_ptr<ads_test::FakeAdSdk> sdk;
    std::vector<Quest> quests;
    int tutorialEnds = 0;

  private:
    engine::GameObject* Layer(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Create(name, ctx.canvas);
        o->rectTransform()->StretchToParent();
        return o;
    }

    // Declared last so that it is destroyed first, while the save folder and the audio device
    // still exist.
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace progression_test
