#pragma once
// The game controller's start-up against a real save store: every test gets its own copy of the
// fixture assets (two languages: English with 3 normal and 3 daily levels, Spanish with 2 and 2;
// their dictionaries; a language file written by the test) and a store in a temporary folder. The
// clock is fixed and moved by the test; Restart() ends the running game and starts a new one on
// the same save.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "localization/LanguageFile.h"
#include "scene/FirstPlayRecord.h"
#include "scene/SceneSession.h"
#include "support/TempDir.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace gametest {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr float kFrame = 1 / 60.f;

inline fs::path FixtureAssets() {
    return fs::path(WS_GAME_FIXTURES) / "assets";
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A moment of the local calendar (the time zone the game's dates are read in).
inline Clock::time_point LocalTime(int year, int month, int day, int hour = 12, int minute = 0,
                                   int second = 0) {
    return SceneSession::LocalTime(year, month, day, hour, minute, second);
}

// The two languages of the fixture as the language file holds them.
inline std::string LanguageFileText() {
    LanguageInfor english;
    english.name = "ENGLISH";
    LanguageInfor spanish;
    spanish.name = "ESPAÑOL";
    spanish.languageData.play = "JUGAR";
    spanish.languageData.level = "Nivel";
    return LanguageFile::Write({english, spanish});
}

class RecordingPopup : public Popup {
  public:
    void OnShowing(const Data&) override { ++shows; }
    using Popup::OnShowing;
    int shows = 0;
};

class GameStartTest : public ::testing::Test {
  protected:
    using Configure = std::function<void(GameManager&)>;

    void SetUp() override {
        fs::copy(FixtureAssets(), assets(), fs::copy_options::recursive);
        WriteFile(assets() / "Language" / "Language.json", LanguageFileText());
        NewEngine();
    }
    void TearDown() override { engine_.reset(); }

    fs::path assets() const { return temp.path() / "assets"; }
    fs::path saveFolder() const { return temp.path() / "save"; }
    engine::Engine& engine() { return *engine_; }
    engine::KeyValueStore& store() { return *engine_->store; }

    // A popup manager with the daily gift popup, then the controller, built inactive, configured
    // (the scene's values: two language rows and the first-play record, then `configure`) and
    // activated, which runs its start-up.
    GameManager* StartGame(const Configure& configure = {}, bool popupsFirst = true) {
        if (popupsFirst) MakePopups();
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        object->SetActive(false);
        gm = object->AddComponent<GameManager>();
        gm->languages = {LanguageObj{"English", "flag_en.svg", 0}, LanguageObj{"Español", "flag_es.svg", 1}};
        gm->dataDefaultFirstPlayGame = FirstPlayRecord::Make();
        if (configure) configure(*gm);
        object->SetActive(true);
        if (!popupsFirst) MakePopups();
        return gm;
    }

    void MakePopups() {
        engine::GameObject* object = engine::GameObject::Create("Popups");
        object->SetActive(false);
        popups = object->AddComponent<PopupManager>();
        engine::GameObject* giftObject = engine::GameObject::Create("DailyGiftPopup", object);
        giftObject->SetActive(false);
        gift = giftObject->AddComponent<RecordingPopup>();
        popups->popupInfos.push_back({"gift", gift});
        object->SetActive(true);
    }

    // The game quits; a new one starts on the same save (and the same assets and clock).
    void Restart() {
        gm = nullptr;
        popups = nullptr;
        gift = nullptr;
        NewEngine();
    }

    // Saved progress as a previous run would have left it.
    void SaveRecord(const DataInGame& record) { record.WriteStored(store()); }

    // The record as stored now.
    DataInGame StoredRecord() {
        DataInGame out;
        std::string error;
        EXPECT_TRUE(DataInGame::FromJsonText(store().GetString("Data"), out, error)) << error;
        return out;
    }

    bool GiftOpen() const { return popups && popups->PopupOpen == std::vector<std::string>{"gift"}; }

    testsupport::TempDir temp{"ws_game"};
    Clock::time_point now = LocalTime(2025, 3, 15, 10, 30);
    GameManager* gm = nullptr;
    PopupManager* popups = nullptr;
    RecordingPopup* gift = nullptr;

  private:
    void NewEngine() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->MakeCurrent();
        engine_->resources.SetRoot(assets());
        engine_->clock = [this] { return now; };
        engine_->store = engine::KeyValueStore::Open(saveFolder());
        ASSERT_TRUE(engine_->store);
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
