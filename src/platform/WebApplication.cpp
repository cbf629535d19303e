// The web build's front end (see WebApplication.h). Compiled only by Emscripten.
#ifdef __EMSCRIPTEN__

#include "platform/WebApplication.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/AssetLocator.h"
#include "platform/EngineServices.h"
#include "platform/InputTranslator.h"
#include "platform/MixerAudioDevice.h"
#include "platform/Renderer.h"
#include "platform/SceneDump.h"
#include "platform/TtfTextMeasurer.h"

// The page's side (web/pre.js).
EM_JS(void, ws_web_sync_start, (), { Module.wsSyncStart(); });
// 0 idle, 1 a write to IndexedDB in flight, 2 the last write failed (the message is in the page's log).
EM_JS(int, ws_web_sync_state, (), { return Module.wsSyncState(); });
// Whether the page's saves folder came from IndexedDB (false: the browser gives the page none).
EM_JS(int, ws_web_storage_ok, (), { return Module.wsStorageOk ? 1 : 0; });
EM_JS(void, ws_web_ready, (), { Module.wsReady(); });
EM_JS(void, ws_web_leave, (), { Module.wsLeave(); });

namespace platform {

namespace {

constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long stall never becomes one huge step
const char* const kSaveDir = "/save";            // mounted on IndexedDB by the page

// Everything the frame loop needs. Made once and never freed: the browser calls the loop until the
// page goes away.
struct WebApp {
    engine::Engine engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<MixerAudioDevice> audio;
    std::shared_ptr<engine::KeyValueStore> store;
    InputTranslator input;
    ScreenMapping mapping;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::atomic<bool> unsaved{false};  // a set since the last write to IndexedDB began
    bool background = false;
    bool backPending = false;
    bool syncFailureLogged = false;
    bool quitHandled = false;
    int64_t frames = 0;

    explicit WebApp(const engine::EngineConfig& config) : engine(config) {}

    void UpdateScreen() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        SDL_GetWindowSize(window, &ww, &wh);
        if (pw <= 0 || ph <= 0) return;
        mapping = {std::max(1, ww), std::max(1, wh), pw, ph};
        if (engine.screen().width == pw && engine.screen().height == ph) return;
        engine::ScreenInfo info;
        info.width = pw;
        info.height = ph;
        info.safeArea = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
        // A CSS pixel is 1/96 inch; phones' browsers scale it so that 160 dpi-like sizes read the same.
        info.dpi = 160.0f * pw / static_cast<float>(mapping.windowWidth);
        engine.SetScreen(info);
    }

    void SetBackground(bool hidden) {
        if (hidden == background) return;
        background = hidden;
        if (hidden) {
            engine::Log::Info("The game goes to the background");
            input.Cancel(engine);
        }
        if (audio) audio->SetPaused(hidden);
        last = std::chrono::steady_clock::now();  // the time away shows on the clock, not as a frame
    }

    // True while the last frame's sets are not yet committed to IndexedDB: the next frame waits.
    bool SavesPending() {
        int state = ws_web_sync_state();
        if (state == 1) return true;
        if (state == 2 && !syncFailureLogged) {
            syncFailureLogged = true;
            engine::Log::Error("Progress cannot be saved in this browser: its storage refused the write");
        }
        if (unsaved.exchange(false)) {
            ws_web_sync_start();
            return ws_web_sync_state() == 1;
        }
        return false;
    }

    void Frame() {
        if (SavesPending()) return;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_WINDOWEVENT:
                    // Hidden and shown come from the page's visibility (ws_web_visibility).
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        input.Cancel(engine);
                    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                             e.window.event == SDL_WINDOWEVENT_RESIZED)
                        UpdateScreen();
                    break;
                default: input.Handle(e, engine, mapping); break;
            }
        }
        if (background) return;
        UpdateScreen();
        if (backPending) {
            backPending = false;
            engine.input().BackKey();
        }

        auto now = std::chrono::steady_clock::now();
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameSeconds);
        last = now;
        engine.Tick(dt);
        renderer->Render(engine);
        SDL_RenderPresent(sdlRenderer);
        if (++frames == 1) ws_web_ready();
        // A page cannot close itself: quitting leaves it for the one before (once; the game goes on if
        // there is none).
        if (engine.quitRequested() && !quitHandled) {
            quitHandled = true;
            ws_web_leave();
        }

        // What this frame set goes to IndexedDB now; the next frame waits for it.
        if (unsaved.exchange(false)) ws_web_sync_start();
    }
};

WebApp* g_app = nullptr;

void FrameCallback(void*) {
    g_app->Frame();
}

}  // namespace

int RunWebApp(int argc, char** argv, const SceneBuilder& build) {
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    auto options = ParseAppOptions(args, error);
    if (!options) {
        std::cerr << "wordsearch: " << error << "\n";
        return 2;
    }
    return RunWebApp(*options, build);
}

int RunWebApp(const AppOptions& o, const SceneBuilder& build) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "wordsearch: cannot start the page's video (" << SDL_GetError() << ")\n";
        return 1;
    }
    std::filesystem::path assets = FindAssetsDir();

    engine::EngineConfig config;
    if (o.seed) config.seed = *o.seed;
    g_app = new WebApp(config);
    WebApp& app = *g_app;

    // The canvas's size comes from the page's style sheet (a resizable window follows it).
    app.window =
        SDL_CreateWindow("Word Search", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.windowWidth,
                         o.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (app.window)
        app.sdlRenderer =
            SDL_CreateRenderer(app.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!app.sdlRenderer) {
        std::cerr << "wordsearch: cannot draw on the page's canvas (" << SDL_GetError() << ")\n";
        return 1;
    }

    engine::Engine& engine = app.engine;
    engine.resources.SetRoot(assets);
    engine.textMeasurer = TtfTextMeasurer::Create(assets / "fonts");
    // The browser lets sound play only after the player's first touch; the page resumes the audio
    // context then, and the mixer is open from the start.
    app.audio = MixerAudioDevice::Open(assets / "sounds");
    engine.audio = app.audio;

    std::filesystem::path dataDir =
        o.dataDir.empty() ? std::filesystem::path(kSaveDir) : std::filesystem::path(o.dataDir);
    if (!ws_web_storage_ok())
        engine::Log::Error(
            "This browser keeps no storage for the page: progress lasts until the page closes");
    app.store = engine::KeyValueStore::Open(dataDir);
    if (!app.store) {
        app.store = engine::KeyValueStore::InMemory(dataDir / "save.db");
        if (!app.store) return 1;
        engine::Log::Error("Progress cannot be saved: no save store can be opened in " + dataDir.string() +
                           ". The game plays on from a fresh start and keeps nothing");
    }
    app.store->ObserveSets([](engine::KeyValueStore::SetStage stage, std::string_view, std::string_view) {
        if (stage == engine::KeyValueStore::SetStage::Done) g_app->unsaved = true;
    });
    engine.store = app.store;

    ConnectClockAndLinks(engine, o.now, false);

    app.UpdateScreen();
    app.renderer = std::make_unique<Renderer>(app.sdlRenderer, assets, nullptr);
    build(engine);
    // Whatever the start-up set is committed before the first frame (Frame waits for it).
    app.last = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg(FrameCallback, nullptr, 0, false);
    return 0;
}

}  // namespace platform

// Called by the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ws_web_back() {
    if (platform::g_app) platform::g_app->backPending = true;
}

// The page's visibility changed (another tab, the phone's home screen): the game goes to the
// background or comes back. The browser stops the frames of a hidden page by itself.
EMSCRIPTEN_KEEPALIVE void ws_web_visibility(int hidden) {
    if (platform::g_app) platform::g_app->SetBackground(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE const char* ws_web_dump() {
    static std::string text;
    text = platform::g_app ? platform::DumpSceneJson(platform::g_app->engine.scene(), -1) : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ws_web_store_get(const char* key) {
    static std::string text;
    text = platform::g_app && platform::g_app->store ? platform::g_app->store->GetString(key ? key : "") : "";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double ws_web_frames() {
    return platform::g_app ? static_cast<double>(platform::g_app->frames) : 0;
}

EMSCRIPTEN_KEEPALIVE int ws_web_saves_pending() {
    if (!platform::g_app) return 0;
    return platform::g_app->unsaved.load() || ws_web_sync_state() == 1 ? 1 : 0;
}
}

#endif  // __EMSCRIPTEN__
