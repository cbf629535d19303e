#pragma once
// What the level-play tests share: the real scene measured with the bundled fonts, a stand-in for the
// win popup when the scene has none yet, level starts as the level buttons make them, and a search of
// the board for a dictionary word that is not a word of the level.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DataGameContainer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "platform/TtfTextMeasurer.h"
#include "scene/SceneContext.h"
#include "support/GameSceneFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace scenetest {

// Counts its showings and when the last one was.
class RecordingPopup : public Popup {
  public:
    void OnShowing(const Data&) override {
        ++shows;
        shownAt = engine::Time::time();
    }
    using Popup::OnShowing;
    int shows = 0;
    float shownAt = -1;
};

inline GameSceneFixture::Options FontsAndWinPopup(int screenWidth = 1080, int screenHeight = 1920) {
    GameSceneFixture::Options o;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    o.textMeasurer = platform::TtfTextMeasurer::Create(WS_ASSETS_DIR "/fonts");
    o.scene.beforeActivate = [](SceneContext& ctx) {
        for (const PopupInfo& info : ctx.popups->popupInfos)
            if (info.popupId == "win") return;
        engine::GameObject* object = engine::GameObject::Create("TestWinPopup", ctx.popupsRoot);
        object->SetActive(false);
        ctx.popups->popupInfos.push_back({"win", object->AddComponent<RecordingPopup>()});
    };
    return o;
}

// A straight run of board letters.
struct BoardRun {
    std::string text;
    Cell from;
    Cell to;
};

// The first run of at least three letters (rows, columns, diagonals, both ways) that spells a word of
// the dictionary of `language` and no word of the level.
inline std::optional<BoardRun> FindExtraWordOnBoard(GameManager& gm, int language = 0) {
    const auto& level = gm.currentLevelData;
    if (!level || !gm.dataGameContainer()) return std::nullopt;
    const ExtraWordSet& dictionary = gm.dataGameContainer()->GetExtraWords(language);
    const int n = level->gridWidth;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    std::string text;
                    for (int k = 0;; ++k) {
                        const int cx = x + k * dx, cy = y + k * dy;
                        if (cx < 0 || cy < 0 || cx >= n || cy >= n) break;
                        text += level->gridCharacters[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
                        if (k >= 2 && dictionary.Contains(text) && !level->FindWordData(text))
                            return BoardRun{text, {x, y}, {cx, cy}};
                    }
                }
    return std::nullopt;
}

// The real scene with the first start's popups closed; levels start as a level button starts them.
class LevelPlayTest : public ::testing::Test {
  protected:
    explicit LevelPlayTest(int screenWidth = 1080, int screenHeight = 1920)
        : game(FontsAndWinPopup(screenWidth, screenHeight)) {
        game.ClosePopups();
    }

    GameManager& gm() { return *game.gm(); }

    // A level of the current language in `mode`, waited for until the board takes the pointer.
    void Start(int level, GameMode mode = GameMode::NORMAL) {
        gm().SetGameMode(mode);
        gm().PlayGameSelectedLevel(level);
        game.Advance(1.8f);
    }

    RecordingPopup* WinPopup() {
        PopupManager* popups = game.popups();
        Popup* popup = popups ? popups->GetPopupById("win") : nullptr;
        return dynamic_cast<RecordingPopup*>(popup);
    }

    bool WinOpen() {
        PopupManager* popups = game.popups();
        return popups && popups->IsPopupOpen() && popups->LastPopupOpen() == "win";
    }

    GameSceneFixture game;
};

}  // namespace scenetest
