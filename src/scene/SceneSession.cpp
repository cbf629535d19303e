/*
 * Runs a whole game under a caller's control: it prepares a save folder, starts or borrows an
 * engine, and drives it frame by frame with pointer input. StartEngine and Attach both go through
 * Serve, which installs the assets, clock, sound and store, and engine_ then points at the engine
 * in use whether it is owned or borrowed. Helpers that send input or let time pass end in Tick, so
 * the game reacts inside ordinary frames. A start or attach must succeed before frames, input or
 * scene lookups are used, because those dereference engine_ unchecked.
 */
#include "scene/SceneSession.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "ads/HouseAdOverlay.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "data/WordData.h"
#include "engine/Button.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextMeasurer.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "wordlist/WordHintTileManager.h"

namespace fs = std::filesystem;

namespace {

// The default sound: none.
class SilentAudioDevice final : public engine::AudioDevice {
  public:
    // Events are dropped. The device exists so that an engine served without a sound device still
    // has a non-null one.
    void Submit(const engine::AudioEvent&) override {}
};

}  // namespace

SceneSession::Clock::time_point SceneSession::LocalTime(int year, int month, int day, int hour, int minute,
                                                        int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date; a fixed
    // 0 or 1 could shift the hour.
    t.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&t));
}

// The start time is copied before options is moved from. This relies on now being declared ahead
// of options_ in the class, since members are initialised in declaration order.
SceneSession::SceneSession(Options options) : now(options.now), options_(std::move(options)) {
    OpenFolder();
}

SceneSession::~SceneSession() {
    // The engine goes first, so its store is no longer in use by it when the folder is deleted.
    End();
    if (ownsFolder_ && !folder_.empty()) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        fs::remove_all(folder_, ec);
    }
}

bool SceneSession::OpenFolder() {
    // Naming either path means no temporary folder is made. With only a store named, folder_ stays
    // empty and ownsFolder_ false, so the destructor deletes nothing.
    if (!options_.folder.empty() || !options_.store.empty()) {
        folder_ = options_.folder;
        return true;
    }
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / (options_.tempPrefix + "_XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        engine::Log::Error(options_.logTag + " No temporary folder for the save store");
        return false;
    }
    folder_ = pattern;
    ownsFolder_ = true;
    return true;
}

fs::path SceneSession::storeFolder() const {
    // A named store wins over the session's folder. The result is empty only when neither exists,
    // as after a failed mkdtemp, and Serve then refuses to start.
    if (!options_.store.empty()) return options_.store;
    return folder_.empty() ? fs::path() : folder_ / "save";
}

engine::KeyValueStore& SceneSession::store() const {
    return *engine_->store;
}

bool SceneSession::Serve(engine::Engine& e) {
    e.MakeCurrent();
    e.resources.SetRoot(options_.assets);
    if (options_.clockRunsWithGame) {
        // The lambda reads now through this on every call, so moving now takes effect at once.
        // With now at 10:30:00 and 90 s of unscaled game time, the clock reads 10:31:30.
        e.clock = [this, engine = &e] {
            return now + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(engine->time().unscaledTime));
        };
    } else {
        e.clock = [this] { return now; };
    }
    e.audio = options_.makeAudio ? options_.makeAudio() : nullptr;
    if (!e.audio) e.audio = std::make_shared<SilentAudioDevice>();
    if (options_.urlOpener) e.urlOpener = options_.urlOpener;
    const fs::path store = storeFolder();
    e.store = store.empty() ? nullptr : engine::KeyValueStore::Open(store);
    if (!e.store) {
        engine::Log::Error(options_.logTag + " No save store in " +
                           (store.empty() ? folder_ : store).string());
        return false;
    }
    return true;
}

engine::Engine* SceneSession::StartEngine() {
    // The previous engine is released before the new one opens the same save store.
    End();
    engine::EngineConfig config;
    config.seed = options_.seed;
    owned_ = std::make_unique<engine::Engine>(config);
    owned_->MakeCurrent();
    owned_->SetScreenSize(options_.screenWidth, options_.screenHeight);
    owned_->textMeasurer = options_.textMeasurer;
    // engine_ is still null here, so a failed Serve leaves the session without an engine and ok()
    // false.
    if (!Serve(*owned_)) {
        owned_.reset();
        return nullptr;
    }
    engine_ = owned_.get();
    return engine_;
}

bool SceneSession::Start() {
    if (!StartEngine()) return false;
    BuildGameScene(*engine_, options_.scene);
    Tick();
    return true;
}

bool SceneSession::Attach(engine::Engine& e) {
    End();
    if (options_.textMeasurer) e.textMeasurer = options_.textMeasurer;
    // Set before Serve, unlike in StartEngine, so that End can take the session's clock off the
    // caller's engine if the store fails to open.
    engine_ = &e;
    if (Serve(e)) return true;
    End();
    return false;
}

void SceneSession::End() {
    if (owned_) {
        owned_.reset();
    } else if (engine_) {
        // The caller's engine outlives the session: its clock stops where it was.
        const Clock::time_point at = engine_->Now();
        // The session's clock captures this, so it is replaced by one holding a plain copy of the
        // time. The borrowed engine must still be alive when End or the destructor runs.
        engine_->clock = [at] { return at; };
    }
    engine_ = nullptr;
}

// ---- Time.

void SceneSession::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(kFrame);
        if (options_.afterFrame) options_.afterFrame();
    }
}

void SceneSession::Advance(float seconds) {
    // Rounds up to whole frames, less a sliver so that float error just above a whole number adds
    // no extra frame: 0.5 s gives 30 frames, 0.51 s (30.6) gives 31, and 0 gives none.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    Tick(frames);
}

float SceneSession::Time() const {
    return static_cast<float>(engine_->time().time);
}

// ---- The scene.

GameManager* SceneSession::gm() const {
    return GameManager::Exists() ? GameManager::instance : GameManager::Instance();
}
ScreenObjManager* SceneSession::screens() const {
    return ScreenObjManager::Instance();
}
PopupManager* SceneSession::popups() const {
    return PopupManager::Instance();
}
WordSquareManager* SceneSession::board() const {
    return WordSquareManager::Instance();
}
WordHintTileManager* SceneSession::wordList() const {
    return WordHintTileManager::Instance();
}

std::shared_ptr<LevelData> SceneSession::level() const {
    GameManager* g = gm();
    return g ? g->currentLevelData : nullptr;
}

std::string SceneSession::CurrentScreen() const {
    ScreenObjManager* s = screens();
    return s ? s->CurrentScreenId() : std::string();
}

std::vector<std::string> SceneSession::OpenPopups() const {
    PopupManager* p = popups();
    return p ? p->PopupOpen : std::vector<std::string>{};
}

engine::GameObject* SceneSession::Find(const std::string& name, bool includeInactive) const {
    return engine_->scene().FindObject(name, includeInactive);
}

std::string SceneSession::LabelText(const std::string& name) const {
    engine::GameObject* o = Find(name, true);
    engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
    // A label on the object itself wins; its children are searched only when it has none.
    if (o && !label) label = o->GetComponentInChildren<engine::Label>(true);
    if (!label) {
        Fault("No label on " + name);
        return {};
    }
    return label->text();
}

// ---- Input.

engine::Vector2 SceneSession::CentreOf(const engine::GameObject* object) const {
    engine::RectTransform* rt = object->rectTransform();
    return rt->TransformPoint(rt->rect().center());
}

bool SceneSession::Tap(const std::string& name) {
    engine::GameObject* o = Find(name);
    if (!o) {
        Fault("Nothing active named " + name + " to tap");
        return false;
    }
    TapAt(CentreOf(o));
    return true;
}

void SceneSession::TapAt(engine::Vector2 canvasPoint) {
    engine_->input().PointerDown(canvasPoint);
    // Press and release fall in separate frames, so a tap takes two.
    Tick();
    engine_->input().PointerUp(canvasPoint);
    Tick();
}

WordSquareObj* SceneSession::Tile(Cell cell) const {
    WordSquareManager* b = board();
    return b ? b->TileAt(cell.x, cell.y) : nullptr;
}

engine::Vector2 SceneSession::CanvasOf(Cell cell) const {
    WordSquareObj* tile = Tile(cell);
    if (!tile) {
        Fault("No board tile " + std::to_string(cell.x) + "," + std::to_string(cell.y));
        return {};
    }
    return tile->GetRectT()->CanvasPosition();
}

void SceneSession::Drag(Cell from, Cell to, bool release) {
    // Each difference becomes -1, 0 or 1. From (2,5) to (4,3) gives dx 1, dy -1 and two steps,
    // through (3,4) and (4,3). Both cells must share a row, column or diagonal, because both
    // coordinates advance on every step.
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

std::vector<SceneSession::Cell> SceneSession::CellsOf(const WordData& word) {
    // Counts the characters of the search text, not the bytes of the stored word, so a multi-byte
    // letter takes one cell.
    const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
    std::vector<Cell> cells;
    // vertical moves the row and horizontal the column: three letters from (2,1) with vertical 0
    // and horizontal 1 lie on (2,1), (2,2) and (2,3).
    for (int k = 0; k < length; ++k)
        cells.push_back({word.x + k * word.vertical, word.y + k * word.horizontal});
    return cells;
}

void SceneSession::FindWord(const WordData& word, bool backwards) {
    std::vector<Cell> cells = CellsOf(word);
    // front() and back() are undefined on an empty vector.
    if (cells.empty()) return;
    if (backwards)
        Drag(cells.back(), cells.front());
    else
        Drag(cells.front(), cells.back());
}

// ---- The game's own operations.

void SceneSession::ClosePopups() {
    PopupManager* p = popups();
    // Takes the last open id each time. An id whose popup is absent or not showing is simply
    // dropped from the list, and the limit of 16 passes keeps the loop finite.
    for (int guard = 0; p && p->IsPopupOpen() && guard < 16; ++guard) {
        const std::string id = p->PopupOpen.back();
        Popup* popup = p->GetPopupById(id);
        if (popup && popup->isShowing)
            popup->Hide(true);
        else
            p->PopupOpen.pop_back();
    }
    Advance(0.5f);
}

bool SceneSession::CloseAd(float patience) {
    MobileAdsScript* ads = engine_ ? MobileAdsScript::Instance() : nullptr;
    // Only the local provider has an overlay to tap; with another SDK the cast gives null and the
    // result is false.
    auto provider = ads ? std::dynamic_pointer_cast<LocalAdProvider>(ads->sdk) : nullptr;
    HouseAdOverlay* overlay = provider ? provider->overlay() : nullptr;
    if (!overlay || overlay->mode() == HouseAdOverlay::Mode::None) return false;
    for (int i = 0; i < static_cast<int>(patience / kFrame) && !overlay->canClose(); ++i) Tick();
    if (!overlay->canClose()) return false;
    TapAt(CentreOf(overlay->closeButton()->gameObject()));
    // The closed event travels through the provider's thread; the game resumes when it is handled.
    for (int i = 0; i < 600 && ads->IsFullScreenAdShowing(); ++i) {
        // Waiting for the provider before each frame lets that frame handle what its thread has
        // delivered, whatever the thread's timing.
        provider->WaitIdle();
        Tick();
    }
    return !ads->IsFullScreenAdShowing();
}

void SceneSession::SetLanguage(int language) {
    if (GameManager* g = gm()) g->UpdateLanguage(language);
    Advance(0.2f);
}

void SceneSession::PlayLevel(int level, GameMode mode, float settle) {
    GameManager* g = gm();
    if (!g) return;
    // The mode goes in first because the call that starts the level is given only its number.
    g->SetGameMode(mode);
    g->PlayGameSelectedLevel(level);
    Advance(settle);
}

void SceneSession::Fault(const std::string& problem) const {
    // Nothing is thrown: the caller carries on with its fallback, such as false, an empty string
    // or the origin.
    engine::Log::Error(options_.logTag + " " + problem);
    if (options_.onFault) options_.onFault(problem);
}
