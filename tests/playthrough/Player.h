#pragma once
// A player of the real game: the game scene on a save store in a temporary folder, driven only by
// what a person can do with a phone - taps on what shows on the screen, drags across the letter
// board, the back key, waiting - and by quitting and starting the app again on the same save.
//
// Every tap is checked before it is made: the object must be what the pointer hits at its centre, on
// the screen, and take the tap (a control hidden, covered by another, off the screen or not yet
// interactable is a failure that says which); a control still moving (a popup zooming in) is waited
// for. A tapped control that shows only in part (clipped by the screen's edge) is a failure too, and
// the tap is made. Words are dragged where the level files put them: the player reads the letters on
// the board and finds the level among the level files of the current language.
//
// Every frame goes through Frame(), which also waits for the ad events the local ad provider raises
// on its own thread, so the play-through runs the same frame for frame. The player keeps the figures:
// game seconds and frames over every run of the app, taps, drags, back keys, popups opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/HouseAdOverlay.h"
#include "ads/LocalAdProvider.h"
#include "ads/MobileAdsScript.h"
#include "data/LevelDataJson.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "support/GameSceneFixture.h"

namespace playthrough {

using engine::GameObject;
using scenetest::Cell;
using scenetest::GameSceneFixture;

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One level as its file and the catalogue give it.
struct LevelFile {
    bool daily = false;
    int id = -1;
    LevelDataJson::Content content;
};

class Player {
  public:
    explicit Player(GameSceneFixture::Options options) : game_(WithAdWatch(std::move(options), &ads_)) {
        ReadCatalogue();
    }

    GameSceneFixture& game() { return game_; }
    GameManager& gm() { return *game_.gm(); }
    // Prints every popup as it opens.
    bool trace = false;

    // ---- The app.
    // The app quits (its figures kept) and starts again on the same save.
    void Restart() {
        CountRun();
        game_.Restart();
        ++restarts_;
    }
    int restarts() const { return restarts_; }
    // Figures so far, the running app included.
    double GameSeconds() const { return seconds_ + game_.engine().time().time; }
    int64_t Frames() const { return frames_ + game_.engine().time().frameCount; }

    // ---- Time. Every frame of the play-through is one of these: a frame, then the ads' events due so
    // far handed over (the local ad provider raises them on its own thread), so that every run of the
    // play-through is the same, frame for frame.
    void Frame() {
        game_.Tick();
        if (ads_) ads_->WaitIdle();
        // Every popup that opens, counted (a banner may come and go while the player is busy); banners
        // that keep off the popup stack count too.
        std::vector<std::string> open;
        if (PopupManager* popups = game_.popups())
            for (Popup* shown : popups->activePopups)
                for (const PopupInfo& info : popups->popupInfos)
                    if (info.popup == shown && shown->isShowing) open.push_back(info.popupId);
        for (const std::string& id : open)
            if (std::find(lastOpen_.begin(), lastOpen_.end(), id) == lastOpen_.end()) {
                ++popupsOpened_[id];
                if (trace) std::printf("  [%.2f] popup %s opens\n", game_.Time(), id.c_str());
            }
        lastOpen_ = open;
    }
    // How often a popup opened so far.
    int Opened(const std::string& id) const {
        auto it = popupsOpened_.find(id);
        return it == popupsOpened_.end() ? 0 : it->second;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds / scenetest::kFrame - 1e-4f))); }
    // Ticks until `ready` holds (true), or `timeout` game seconds pass (false and a failure naming
    // `what`).
    bool WaitFor(const std::function<bool()>& ready, float timeout, const std::string& what) {
        for (float t = 0; t <= timeout; t += scenetest::kFrame) {
            if (ready()) return true;
            Frame();
        }
        if (ready()) return true;
        ADD_FAILURE() << "waited " << timeout << " s for " << what << " in vain (screen \""
                      << game_.CurrentScreen() << "\", popups " << PopupList() << ")";
        return false;
    }

    // ---- Finding what is on the screen.
    // The first object of that name that is active in the scene, under `under` when given.
    GameObject* Active(const std::string& name, GameObject* under = nullptr) const {
        if (!under) return game_.Find(name);
        return FindActive(under, name);
    }
    // The first active object named `name` under the first object (active or not) named `root`.
    // Of several of that name (the pages of the tips window), the one a tap reaches.
    GameObject* Within(const std::string& root, const std::string& name) const {
        GameObject* r = game_.Find(root, true);
        if (!r) return nullptr;
        std::vector<GameObject*> all;
        FindAllActive(r, name, all);
        for (GameObject* o : all)
            if (Tappable(o)) return o;
        return all.empty() ? nullptr : all.front();
    }
    // What a tap at the centre of `o` would hit, and whether that is `o` (or inside it) and a control
    // there takes the tap.
    GameObject* HitAt(const GameObject* o) const {
        return game_.engine().eventSystem().Raycast(game_.CentreOf(o));
    }
    // Whether a canvas point lies on the screen (the canvas is centred on the origin).
    bool OnScreen(engine::Vector2 point) const {
        const engine::Vector2 size = game_.engine().scene().canvasSize();
        return std::abs(point.x) <= size.x / 2 && std::abs(point.y) <= size.y / 2;
    }
    bool Tappable(const GameObject* o) const {
        if (!o || !o->activeInHierarchy()) return false;
        if (!OnScreen(game_.CentreOf(o))) return false;
        GameObject* hit = HitAt(o);
        if (!hit || (hit != o && !hit->IsChildOf(o))) return false;
        for (GameObject* p = hit; p; p = p->parent())
            if (auto* b = p->GetComponent<engine::Button>()) return b->IsInteractable();
        return true;  // another kind of pointer handler (a list row, a cell)
    }
    // The object's rect on the canvas (the box around its corners).
    static engine::Rect CanvasRect(const GameObject* o) {
        engine::RectTransform* rt = o->rectTransform();
        const engine::Rect r = rt->rect();
        const engine::Vector2 a = rt->TransformPoint({r.x, r.y});
        const engine::Vector2 b = rt->TransformPoint({r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    std::string WhyNotTappable(const GameObject* o) const {
        if (!o) return "it does not exist";
        if (!o->activeInHierarchy()) return "it is not on the screen (inactive)";
        if (!OnScreen(game_.CentreOf(o))) {
            const engine::Vector2 c = game_.CentreOf(o);
            const engine::Vector2 size = game_.engine().scene().canvasSize();
            return "its centre (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") lies off the " +
                   std::to_string(size.x) + " x " + std::to_string(size.y) + " screen";
        }
        GameObject* hit = HitAt(o);
        if (!hit) return "a tap at its centre hits nothing";
        if (hit != o && !hit->IsChildOf(o)) return "a tap at its centre lands on " + hit->Path();
        return "its button is not interactable";
    }

    // ---- Input.
    // A tap on `o`; false with a failure when the tap would not reach it.
    bool Tap(GameObject* o, const std::string& what) {
        if (!Tappable(o)) {
            ADD_FAILURE() << "cannot tap " << what << (o ? " (" + o->Path() + ")" : std::string()) << ": "
                          << WhyNotTappable(o) << "; screen \"" << game_.CurrentScreen() << "\", popups "
                          << PopupList();
            return false;
        }
        // A control the player taps shows whole (a clipped button is a layout fault, though it works).
        const engine::Rect r = CanvasRect(o);
        const engine::Vector2 size = game_.engine().scene().canvasSize();
        constexpr float kSlack = 2;
        EXPECT_TRUE(r.x >= -size.x / 2 - kSlack && r.x + r.width <= size.x / 2 + kSlack &&
                    r.y >= -size.y / 2 - kSlack && r.y + r.height <= size.y / 2 + kSlack)
            << what << " (" << o->Path() << ") lies partly off the screen: x " << r.x << ".." << r.x + r.width
            << ", y " << r.y << ".." << r.y + r.height << " on a " << size.x << " x " << size.y << " screen";
        TapAt(game_.CentreOf(o));
        ++taps_;
        return true;
    }
    // Waits (up to `timeout`) until the object `find` returns can be tapped, then taps it.
    bool TapWhenReady(const std::function<GameObject*()>& find, const std::string& what, float timeout = 6) {
        // A control still moving (a popup zooming in, a list scrolling) is not tapped until it rests:
        // its centre and size the same two frames running.
        GameObject* o = nullptr;
        engine::Rect last{};
        bool seen = false;
        const bool ready = WaitFor(
            [&] {
                o = find();
                if (!Tappable(o)) {
                    seen = false;
                    return false;
                }
                const engine::Rect now = CanvasRect(o);
                const bool still =
                    seen && std::abs(now.x - last.x) < 0.5f && std::abs(now.y - last.y) < 0.5f &&
                    std::abs(now.width - last.width) < 0.5f && std::abs(now.height - last.height) < 0.5f;
                last = now;
                seen = true;
                return still;
            },
            timeout, what + " to take a tap");
        if (!ready) {
            o = find();
            ADD_FAILURE() << what << ": " << WhyNotTappable(o);
            return false;
        }
        return Tap(o, what);
    }
    bool TapWhenReady(const std::string& name, float timeout = 6) {
        return TapWhenReady([this, name] { return Active(name); }, name, timeout);
    }
    bool TapWithin(const std::string& root, const std::string& name, float timeout = 6) {
        return TapWhenReady([this, root, name] { return Within(root, name); }, root + "/" + name, timeout);
    }
    void BackKey() {
        game_.engine().input().BackKey();
        Frame();
        ++backKeys_;
    }
    void TapAt(engine::Vector2 canvas) {
        game_.engine().input().PointerDown(canvas);
        Frame();
        game_.engine().input().PointerUp(canvas);
        Frame();
    }
    // Down on the first cell, a move over every cell up to the last, and up; a frame each.
    void Drag(Cell from, Cell to) {
        const int dx = (to.x > from.x) - (to.x < from.x);
        const int dy = (to.y > from.y) - (to.y < from.y);
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (Cell c : {from, to})
            if (!OnScreen(game_.CanvasOf(c)))
                ADD_FAILURE() << "the board's cell " << c.x << "," << c.y << " lies off the screen";
        engine::Input& input = game_.engine().input();
        input.PointerDown(game_.CanvasOf(from));
        Frame();
        for (int k = 1; k <= steps; ++k) {
            input.PointerMove(game_.CanvasOf({from.x + k * dx, from.y + k * dy}));
            Frame();
        }
        input.PointerUp(game_.CanvasOf(to));
        Frame();
        ++drags_;
    }

    int taps() const { return taps_; }
    int drags() const { return drags_; }
    int backKeys() const { return backKeys_; }

    // ---- Popups.
    std::string PopupList() const {
        std::string s = "[";
        for (const std::string& id : game_.OpenPopups()) s += (s.size() > 1 ? ", " : "") + id;
        return s + "]";
    }
    bool PopupOpen(const std::string& id) const {
        for (const std::string& open : game_.OpenPopups())
            if (open == id) return true;
        return false;
    }
    std::string TopPopup() const {
        const std::vector<std::string> open = game_.OpenPopups();
        return open.empty() ? std::string() : open.back();
    }

    // ---- Ads. The house ads' overlay, when a full-screen ad shows.
    HouseAdOverlay* FullScreenAd() const {
        auto* overlay = game_.engine().scene().FindObjectOfType<HouseAdOverlay>();
        return overlay && overlay->mode() != HouseAdOverlay::Mode::None ? overlay : nullptr;
    }

    // ---- The board and the level files.
    // The letters the board shows, [row][column] (empty when no board is built).
    std::vector<std::vector<std::string>> BoardLetters() const {
        WordSquareManager* board = game_.board();
        const auto level = game_.level();
        std::vector<std::vector<std::string>> out;
        if (!board || !level) return out;
        const int n = level->gridWidth;
        out.assign(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(n)));
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (WordSquareObj* tile = board->TileAt(x, y))
                    if (tile->wordText)
                        out[static_cast<size_t>(x)][static_cast<size_t>(y)] = tile->wordText->text();
        return out;
    }
    // The level file of what the board shows, looked for among the current language's levels (normal
    // ones first, daily ones when `daily`).
    std::optional<LevelFile> LevelOnBoard(bool daily) {
        const std::vector<std::vector<std::string>> board = BoardLetters();
        if (board.empty()) return std::nullopt;
        const int language = gm().dataInGame.currentLanguage;
        const std::vector<std::string>& files = daily ? dailyFiles_[language] : normalFiles_[language];
        for (size_t id = 0; id < files.size(); ++id) {
            std::optional<LevelDataJson::Content> content = ReadLevel(files[id]);
            if (content && content->grid == board) return LevelFile{daily, static_cast<int>(id), *content};
        }
        return std::nullopt;
    }
    std::optional<LevelDataJson::Content> ReadLevel(const std::string& resource) {
        auto cached = levelCache_.find(resource);
        if (cached != levelCache_.end()) return cached->second;
        std::optional<std::string> text = game_.engine().resources.LoadText(resource);
        LevelDataJson::Content content;
        std::string error;
        if (!text || !LevelDataJson::Read(*text, content, error)) {
            ADD_FAILURE() << "level file " << resource << " cannot be read: " << error;
            return std::nullopt;
        }
        levelCache_[resource] = content;
        return content;
    }

    // The cells of a word, from its first letter to its last.
    static std::vector<Cell> CellsOf(const WordPosition& w) {
        const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(w.word)));
        std::vector<Cell> cells;
        for (int k = 0; k < length; ++k)
            cells.push_back({w.xBegin + k * w.vertical, w.yBegin + k * w.horizontal});
        return cells;
    }
    void DragWord(const WordPosition& w) {
        const std::vector<Cell> cells = CellsOf(w);
        if (!cells.empty()) Drag(cells.front(), cells.back());
    }

  private:
    // The scene's options with a look at the ad provider each build makes (kept in `ads`).
    static GameSceneFixture::Options WithAdWatch(GameSceneFixture::Options options,
                                                 std::shared_ptr<LocalAdProvider>* ads) {
        std::function<void(GameManager&)> configure = options.scene.configure;
        options.scene.configure = [configure, ads](GameManager& gm) {
            engine::Engine* e = engine::Engine::Current();
            MobileAdsScript* script = e ? e->scene().FindObjectOfType<MobileAdsScript>(true) : nullptr;
            *ads = script ? std::dynamic_pointer_cast<LocalAdProvider>(script->sdk) : nullptr;
            if (configure) configure(gm);
        };
        return options;
    }
    static GameObject* FindActive(GameObject* under, const std::string& name) {
        for (int i = 0; i < under->childCount(); ++i) {
            GameObject* c = under->GetChild(i);
            if (!c->activeInHierarchy()) continue;
            if (c->name == name) return c;
            if (GameObject* d = FindActive(c, name)) return d;
        }
        return nullptr;
    }
    static void FindAllActive(GameObject* under, const std::string& name, std::vector<GameObject*>& out) {
        for (int i = 0; i < under->childCount(); ++i) {
            GameObject* c = under->GetChild(i);
            if (!c->activeInHierarchy()) continue;
            if (c->name == name) out.push_back(c);
            FindAllActive(c, name, out);
        }
    }
    void CountRun() {
        seconds_ += game_.engine().time().time;
        frames_ += game_.engine().time().frameCount;
    }
    void ReadCatalogue() {
        std::optional<std::string> text = game_.engine().resources.LoadText("DataFile/Catalogue.json");
        ASSERT_TRUE(text) << "no level catalogue";
        const nlohmann::json catalogue = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(catalogue.is_discarded()) << "the level catalogue is not JSON";
        for (const auto& language : catalogue.at("languages")) {
            const int index = language.at("index").get<int>();
            for (const auto& level : language.value("levels", nlohmann::json::array()))
                normalFiles_[index].push_back(level.at("levelFile").get<std::string>());
            for (const auto& level : language.value("dailyLevels", nlohmann::json::array()))
                dailyFiles_[index].push_back(level.at("levelFile").get<std::string>());
        }
    }

    std::shared_ptr<LocalAdProvider> ads_;
    std::vector<std::string> lastOpen_;
    std::map<std::string, int> popupsOpened_;
    GameSceneFixture game_;
    std::map<int, std::vector<std::string>> normalFiles_;
    std::map<int, std::vector<std::string>> dailyFiles_;
    std::map<std::string, LevelDataJson::Content> levelCache_;
    double seconds_ = 0;
    int64_t frames_ = 0;
    int restarts_ = 0;
    int taps_ = 0;
    int drags_ = 0;
    int backKeys_ = 0;
};

}  // namespace playthrough
