#pragma once
// A small real scene around the menu: the canvas layers, the controller on a temporary save store
// with the shipped catalogue and language file and a fixed clock, the screen and popup managers, the
// sound player, an ads controller on a fake SDK, stand-in screens for the other areas and recording
// popups for the windows of other areas ("freegold", "quests", "gift"); then the menu's own builder
// (BuildMenu) and the managers activated in the scene's order.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ads/FakeAdSdk.h"
#include "ads/MobileAdsScript.h"
#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "menu/MenuScreenObj.h"
#include "scene/FirstPlayRecord.h"
#include "scene/MenuScene.h"
#include "scene/SceneContext.h"
#include "scene/SceneSession.h"
#include "support/TempDir.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObj.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"

namespace menutest {

using Clock = std::chrono::system_clock;
constexpr float kFrame = 1 / 60.f;

inline Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0,
                                   int second = 0) {
    return SceneSession::LocalTime(year, month, day, hour, minute, second);
}

// A window of another area: counts its shows, and takes the header away while it shows and gives
// the screen's set back when it closes, the way the real ones do.
class RecordingPopup : public Popup {
  public:
    void OnShowing(const Data&) override {
        ++shows;
        if (GameManager* gm = GameManager::Instance()) gm->ShowButtonsHeader({});
    }
    using Popup::OnShowing;
    void Hide(bool cancelled) override {
        if (isShowing)
            if (GameManager* gm = GameManager::Instance()) gm->ShowButtonHeaderScreen();
        Popup::Hide(cancelled);
    }
    using Popup::Hide;
    int shows = 0;
};

// A screen of another area.
class StandInScreen : public ScreenObj {
  public:
    void Show(bool back, bool immediate) override {
        ++shows;
        ScreenObj::Show(back, immediate);
    }
    int shows = 0;
};

class MenuWorld {
  public:
    using Configure = std::function<void(GameManager&)>;

    // The shipped catalogue, levels and dictionaries; the shipped language file unless
    // `languageFile` is false (then every text is the English default of the language record).
    explicit MenuWorld(engine::Engine& e, bool languageFile = true,
                       Clock::time_point start = LocalTime(2024, 3, 5, 10, 30))
        : engine(e), now(start) {
        namespace fs = std::filesystem;
        const fs::path shipped = WS_ASSETS_DIR;
        const fs::path assets = temp.path() / "assets";
        fs::create_directories(assets / "DataFile");
        for (const char* part : {"DataFile/Catalogue.json", "DataFile/Levels", "DataFile/ExtraWord"})
            fs::create_symlink(shipped / part, assets / part);
        if (languageFile) fs::create_symlink(shipped / "Language", assets / "Language");
        engine.MakeCurrent();
        engine.resources.SetRoot(assets);
        engine.clock = [this] { return now; };
        engine.urlOpener = [this](const std::string& url) { urls.push_back(url); };
        engine.store = engine::KeyValueStore::Open(temp.path() / "save");
    }

    // Builds the scene; `configure` runs on the inactive controller, `beforeActivate` last.
    void Build(const Configure& configure = {},
               const std::function<void(SceneContext&)>& beforeActivate = {}) {
        ctx.engine = &engine;
        ctx.canvas = engine::GameObject::Create("Canvas");
        ctx.canvas->rectTransform()->StretchToParent();
        auto layer = [this](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name, ctx.canvas);
            o->rectTransform()->StretchToParent();
            return o;
        };
        ctx.background = layer("Background");
        ctx.screensRoot = layer("Screens");
        ctx.header = layer("Header");
        ctx.popupsRoot = layer("Popups");
        ctx.effectsRoot = layer("Effects");
        ctx.templates = layer("Templates");
        ctx.templates->SetActive(false);

        sound = engine::GameObject::Create("SoundManager", ctx.canvas)->AddComponent<SoundManager>();

        engine::GameObject* gmObject = engine::GameObject::Create("GameManager", ctx.canvas);
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->languages = {{"English", "flag_en.svg", 0},
                         {"Español", "flag_es.svg", 1},
                         {"Português", "flag_pt.svg", 2},
                         {"Deutsch", "flag_de.svg", 3},
                         {"Français", "flag_fr.svg", 4}};
        gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
        ctx.gm = gm;
        // The header: back, settings, gold; two title labels.
        for (const char* name : {"HeaderBack", "HeaderSettings", "HeaderGold"}) {
            engine::GameObject* b = engine::GameObject::Create(name, ctx.header);
            b->AddComponent<engine::Button>();
            gm->buttonsHeader.push_back(b);
        }
        ctx.settingsButton = gm->buttonsHeader[1];
        for (int i = 0; i < 2; ++i)
            gm->textInfors.push_back(
                engine::GameObject::Create("HeaderText", ctx.header)->AddComponent<engine::Label>());
        if (configure) configure(*gm);

        engine::GameObject* screensObject = engine::GameObject::Create("ScreenObjManager", ctx.canvas);
        screensObject->SetActive(false);
        ctx.screens = screensObject->AddComponent<ScreenObjManager>();
        for (const char* id : {"game", "levels", "themes", "calendar"}) {
            engine::GameObject* o = engine::GameObject::Create(std::string("Screen_") + id, ctx.screensRoot);
            o->rectTransform()->StretchToParent();
            auto* s = o->AddComponent<StandInScreen>();
            s->id = id;
            ctx.screens->screens.push_back(s);
            standIns.push_back(s);
        }

        if (withBoard) {
            engine::GameObject* watcherObject = engine::GameObject::Create("DeviceScreenChanged", ctx.canvas);
            watcherObject->AddComponent<DeviceScreenChanged>()->durationUpdate = 0.5f;
            board = BoardTemplates::CreateBoard(Screen("game")->gameObject());
            engine::RectTransform* rt = board->rectT;
            rt->SetAnchors({0, 0.5f}, {1, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta({-80, 1000});
            rt->SetAnchoredPosition({0, -100});
            ctx.board = board;
        }

        engine::GameObject* popupsObject = engine::GameObject::Create("PopupManager", ctx.canvas);
        popupsObject->SetActive(false);
        ctx.popups = popupsObject->AddComponent<PopupManager>();
        for (const char* id : {"freegold", "quests", "gift"}) {
            engine::GameObject* o = engine::GameObject::Create(std::string("Popup_") + id, ctx.popupsRoot);
            o->SetActive(false);
            auto* p = o->AddComponent<RecordingPopup>();
            ctx.popups->popupInfos.push_back({id, p});
            others.push_back(p);
        }

        engine::GameObject* adsObject = engine::GameObject::Create("MobileAdsScript", ctx.canvas);
        adsObject->SetActive(false);
        ads = adsObject->AddComponent<MobileAdsScript>();
        ads->sdk = sdk;

        BuildMenu(ctx);
        if (beforeActivate) beforeActivate(ctx);

        popupsObject->SetActive(true);
        gmObject->SetActive(true);
        screensObject->SetActive(true);
        adsObject->SetActive(true);
        engine.Tick(kFrame);
        for (auto& f : ctx.afterStart) f();
        engine.Advance(0.5f);
        // A first start opens the daily gift: close it, so that every test starts on the bare menu.
        for (int i = 0; i < 4 && ctx.popups->IsPopupOpen(); ++i) ctx.popups->Hide();
        engine.Advance(0.5f);
        menu = static_cast<MenuScreenObj*>(ctx.screens->FindScreen("menu"));
    }

    // Writes a level of `rows` (a letter a cell) with its words (text, row, column, row step, column
    // step) and sets it up.
    std::shared_ptr<LevelData> MakeLevel(
        const std::vector<std::string>& rows,
        const std::vector<std::tuple<std::string, int, int, int, int>>& words, int id = 0) {
        LevelDataJson::Content content;
        content.gameMode = 0;
        content.gridWidth = static_cast<int>(rows.size());
        for (const std::string& row : rows) content.grid.push_back(engine::Utf8::Split(row));
        for (const auto& [word, x, y, vertical, horizontal] : words)
            content.words.push_back({word, x, y, vertical, horizontal});
        const std::string file = "TestLevels/level_" + std::to_string(levelsWritten_) + ".json";
        const std::string info = "TestLevels/level_" + std::to_string(levelsWritten_) + ".txt";
        ++levelsWritten_;
        Write(file, LevelDataJson::Write(content));
        Write(info, "Tutorial\n\n\n");
        auto level = std::make_shared<LevelData>(id, file, info);
        LevelSetupContext setup;
        setup.lastLevel = 1;  // no bonus word
        EXPECT_TRUE(level->SetUp(setup)) << file;
        return level;
    }

    // Plays `level` on the board in tutorial mode, as the controller's set-up does for the board, and
    // returns in the frame the board hands the tutorial its tiles.
    void PlayTutorial(const std::shared_ptr<LevelData>& level) {
        gm->gameMode = GameMode::TUTORIAL;
        gm->currentLevelData = level;
        gm->Play = true;
        gm->selectedWord.clear();
        gm->wordSquareSelected.clear();
        // Ticks until the board has built the level and handed its tiles to the tutorial.
        auto setup = board->hooks.tutorialSetup;
        bool handed = false;
        board->hooks.tutorialSetup = [&](const std::vector<WordSquareObj*>& tiles) {
            handed = true;
            if (setup) setup(tiles);
        };
        board->SetUp();
        for (int frame = 0; frame < 120 && !handed; ++frame) engine.Tick(kFrame);
        board->hooks.tutorialSetup = setup;
        EXPECT_TRUE(handed) << "the board hands its tiles to the tutorial";
    }

    // The controller's judgement as the game makes it, reduced to what the tutorial sees: a level
    // word is found (its capsule stays, the tutorial moves on), anything else is a miss.
    void ConnectWordCheck() {
        board->hooks.checkSelectWord = [this](WordSquareHooks::Action wrongAction) {
            const std::string word = gm->selectedWord;
            bool levelWord = false;
            for (WordData& w : gm->currentLevelData->wordsOnLevel)
                if (!w.completed && w.word == word) levelWord = w.completed = true;
            if (levelWord) {
                for (WordSquareObj* t : board->SelectedTiles()) t->SetSelected(false);
                board->FoundWord();
                if (gm->nextTutorial) gm->nextTutorial();
                found.push_back(word);
            } else {
                for (WordSquareObj* t : board->SelectedTiles()) t->SetSelected(false);
                wrongAction();
            }
            gm->wordSquareSelected.clear();
            gm->selectedWord.clear();
        };
    }

    engine::Vector2 CanvasOf(int x, int y) const {
        return board->TileAt(x, y)->rectTransform()->CanvasPosition();
    }
    void Down(int x, int y) {
        engine.input().PointerDown(last_ = CanvasOf(x, y));
        engine.Tick(kFrame);
    }
    void MoveTo(int x, int y) {
        engine.input().PointerMove(last_ = CanvasOf(x, y));
        engine.Tick(kFrame);
    }
    void Up() {
        engine.input().PointerUp(last_);
        engine.Tick(kFrame);
    }

    bool withBoard = false;
    WordSquareManager* board = nullptr;
    std::vector<std::string> found;

    template <class T>
    T* Find() const {
        return engine.scene().FindObjectOfType<T>(true);
    }
    StandInScreen* Screen(const std::string& id) const {
        for (auto* s : standIns)
            if (s->id == id) return s;
        return nullptr;
    }
    RecordingPopup* Other(const std::string& id) const {
        for (PopupInfo& info : ctx.popups->popupInfos)
            if (info.popupId == id) return dynamic_cast<RecordingPopup*>(info.popup);
        return nullptr;
    }
    std::string Current() const { return ctx.screens->CurrentScreenId(); }
    std::vector<std::string> OpenPopups() const { return ctx.popups->PopupOpen; }
    // Which header buttons show (indexes).
    std::vector<int> HeaderShown() const {
        std::vector<int> out;
        for (size_t i = 0; i < gm->buttonsHeader.size(); ++i)
            if (gm->buttonsHeader[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // The record as stored now.
    DataInGame Stored() const {
        DataInGame out;
        std::string error;
        EXPECT_TRUE(DataInGame::FromJsonText(engine.store->GetString("Data"), out, error)) << error;
        return out;
    }

    engine::Engine& engine;
    Clock::time_point now;
    testsupport::TempDir temp{"ws_menu"};
    std::shared_ptr<ads_test::FakeAdSdk> sdk = std::make_shared<ads_test::FakeAdSdk>();
    std::vector<std::string> urls;
    SceneContext ctx;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    MobileAdsScript* ads = nullptr;
    MenuScreenObj* menu = nullptr;
    std::vector<StandInScreen*> standIns;
    std::vector<RecordingPopup*> others;

  private:
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path p = temp.path() / "assets" / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    int levelsWritten_ = 0;
    engine::Vector2 last_{};
};

}  // namespace menutest
