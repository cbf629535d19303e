#include "app/gallery/GallerySession.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>

#include "ads/LocalAdProvider.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace gallery {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The gallery plays no sound.
class SilentAudioDevice final : public engine::AudioDevice {
  public:
    void Submit(const engine::AudioEvent&) override {}
};

std::filesystem::path NewTempFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / ("ws_gallery_" + std::to_string(getpid()) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

GallerySession::GallerySession(const SessionConfig& config) : start_(config.now) {
    folder_ = NewTempFolder();
    if (folder_.empty()) {
        engine::Log::Error("[Gallery] No temporary folder for the save store");
        return;
    }
    ads_ = LocalAdProvider::Create();
    ads_->failToLoad = !config.adsLoad;
    ads_->failMessage = "No fill (gallery)";

    engine::EngineConfig engineConfig;
    engineConfig.seed = config.seed;
    auto made = std::make_unique<engine::Engine>(engineConfig);
    made->MakeCurrent();
    made->SetScreenSize(config.width, config.height);
    made->resources.SetRoot(config.assets);
    made->textMeasurer = config.measurer;
    made->audio = std::make_shared<SilentAudioDevice>();
    made->store = engine::KeyValueStore::Open(folder_ / "save");
    if (!made->store) {
        engine::Log::Error("[Gallery] No save store in " + folder_.string());
        return;
    }
    engine::Engine* e = made.get();
    const auto start = start_;
    made->clock = [e, start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(e->time().unscaledTime));
    };
    made->urlOpener = [](const std::string& url) { engine::Log::Info("[Gallery] Not opened: " + url); };
    engine_ = std::move(made);

    GameSceneOptions options;
    options.adSdk = ads_;
    options.showBanner = config.showBanner;
    BuildGameScene(*engine_, options);
    Tick();
}

GallerySession::~GallerySession() {
    engine_.reset();
    ads_.reset();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

GameManager* GallerySession::gm() const { return GameManager::Exists() ? GameManager::instance : nullptr; }
PopupManager* GallerySession::popups() const { return PopupManager::Instance(); }
ScreenObjManager* GallerySession::screens() const {
    return ScreenObjManager::Exists() ? ScreenObjManager::instance : nullptr;
}
WordSquareManager* GallerySession::board() const {
    return WordSquareManager::Exists() ? WordSquareManager::instance : nullptr;
}

void GallerySession::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(kFrame);
        if (ads_) ads_->WaitIdle();
    }
}

void GallerySession::Advance(float seconds) {
    const double until = engine_->time().unscaledTime + seconds - kFrame * 0.5;
    while (engine_->time().unscaledTime < until) Tick();
}

engine::GameObject* GallerySession::Find(const std::string& name, bool includeInactive) const {
    return engine_->scene().FindObject(name, includeInactive);
}

engine::Vector2 GallerySession::CentreOf(const engine::GameObject* object) const {
    engine::RectTransform* rt = object->rectTransform();
    return rt->TransformPoint(rt->rect().center());
}

bool GallerySession::Tap(const std::string& name) {
    engine::GameObject* o = Find(name);
    if (!o) {
        engine::Log::Error("[Gallery] Nothing active named " + name + " to tap");
        return false;
    }
    TapAt(CentreOf(o));
    return true;
}

void GallerySession::TapAt(engine::Vector2 canvasPoint) {
    engine_->input().PointerDown(canvasPoint);
    Tick();
    engine_->input().PointerUp(canvasPoint);
    Tick();
}

engine::Vector2 GallerySession::CanvasOf(BoardCell cell) const {
    WordSquareObj* tile = board() ? board()->TileAt(cell.x, cell.y) : nullptr;
    if (!tile) {
        engine::Log::Error("[Gallery] No board tile " + std::to_string(cell.x) + "," + std::to_string(cell.y));
        return {};
    }
    return tile->GetRectT()->CanvasPosition();
}

void GallerySession::Drag(BoardCell from, BoardCell to, bool release) {
    const int dx = (to.x > from.x) - (to.x < from.x);
    const int dy = (to.y > from.y) - (to.y < from.y);
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    engine_->input().PointerDown(CanvasOf(from));
    Tick();
    for (int k = 1; k <= steps; ++k) {
        engine_->input().PointerMove(CanvasOf({from.x + k * dx, from.y + k * dy}));
        Tick();
    }
    if (!release) return;
    engine_->input().PointerUp(CanvasOf(to));
    Tick();
}

std::vector<BoardCell> GallerySession::CellsOf(const WordData& word) {
    const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
    std::vector<BoardCell> cells;
    for (int k = 0; k < length; ++k) cells.push_back({word.x + k * word.vertical, word.y + k * word.horizontal});
    return cells;
}

void GallerySession::FindWord(const WordData& word) {
    std::vector<BoardCell> cells = CellsOf(word);
    if (!cells.empty()) Drag(cells.front(), cells.back());
}

void GallerySession::ClosePopups() {
    PopupManager* p = popups();
    for (int guard = 0; p && p->IsPopupOpen() && guard < 16; ++guard) {
        const std::string id = p->PopupOpen.back();
        Popup* popup = p->GetPopupById(id);
        if (popup && popup->isShowing) popup->Hide(true);
        else p->PopupOpen.pop_back();
    }
    Advance(0.5f);
}

void GallerySession::SetLanguage(int language) {
    if (GameManager* g = gm()) g->UpdateLanguage(language);
    Advance(0.2f);
}

void GallerySession::PlayLevel(int level, GameMode mode, float settle) {
    GameManager* g = gm();
    if (!g) return;
    g->SetGameMode(mode);
    g->PlayGameSelectedLevel(level);
    Advance(settle);
}

void GallerySession::PutPlayerOn(int lastLevel) {
    GameManager* g = gm();
    if (!g) return;
    const int language = g->dataInGame.currentLanguage;
    const auto& levels = g->GetAllLevel();
    for (int i = 0; i < lastLevel && i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->Save(language);
    g->dataInGame.lastLevel = lastLevel;
    const size_t at = static_cast<size_t>(language);
    if (g->dataInGame.lastLevelLanguage.size() <= at) g->dataInGame.lastLevelLanguage.resize(at + 1, 0);
    g->dataInGame.lastLevelLanguage[at] = lastLevel;
    g->dataInGame.SaveLastLevelLanguage();
    g->SaveData(true);
}

}  // namespace gallery
