/*
 * Turns a command line into a finished run with an exit code. Setup goes strictly in order:
 * script, video, assets, drawing target, save store, clock, screen size, renderer, scene; a
 * failure on the way returns before the loop starts. Each pass of the loop then drains events,
 * lets the script act, ticks the engine and draws. The lambdas share the locals of the long RunApp
 * by reference, and those locals are destroyed in reverse order, so where one is declared decides
 * what is still alive when it goes.
 */
#include "platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/AssetLocator.h"
#include "platform/EngineServices.h"
#include "platform/HeadlessCanvas.h"
#include "platform/InputTranslator.h"
#include "platform/MixerAudioDevice.h"
#include "platform/Renderer.h"
#include "platform/SaveTrace.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"
#include "platform/TtfTextMeasurer.h"

namespace platform {

namespace {

// The fixed step of a headless frame, and the shortest time a windowed frame may take before the
// loop sleeps.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long stall never becomes one huge step

void NoDisplay(const std::string& program, const std::string& why) {
    std::cerr << program << ": cannot open a window (" << why << ").\n"
              << "Run it headless, for example:  " << program
              << " --headless --frames 120 --screenshot out.png\n"
              << "or under a virtual display:     xvfb-run -a " << program << "\n";
}

// Holds the SDL video and event subsystems for one run. As an early local of RunApp it is
// destroyed after the window, the renderer and the canvas, which all need video running. The
// destructor quits only what the constructor managed to start.
struct SdlVideo {
    bool ok = false;
    SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// An explicit folder wins, then SDL's preference path, then a folder under the current directory
// when SDL has none to give. SDL allocates the returned string, so it is copied into the path
// before being freed.
std::filesystem::path DataDir(const AppOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (char* pref = SDL_GetPrefPath("wordsearch", "wordsearch")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "wordsearch-data";
}

}  // namespace

int RunApp(int argc, char** argv, const SceneBuilder& build) {
    std::vector<std::string> args(argv, argv + argc);
    // Only the file name is kept for messages: "/usr/games/foo" is reported as "foo". With an
    // empty argv the fixed name stands in.
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "wordsearch";
    std::string error;
    auto options = ParseAppOptions(args, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    return RunApp(*options, build, program);
}

int RunApp(const AppOptions& o, const SceneBuilder& build, const std::string& program) {
    if (o.help) {
        std::cout << AppUsage(program);
        return 0;
    }

    // The script first: a bad line stops us before anything opens.
    std::optional<std::vector<ScriptStep>> steps;
    if (!o.script.empty()) {
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            std::cerr << program << ": cannot read the script " << o.script << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        steps = ParseScript(text.str(), o.script, error);
        if (!steps) {
            std::cerr << program << ": " << error << "\n";
            return 2;
        }
    }

    // SDL chooses its video driver when the subsystem starts, so this must come before SdlVideo is
    // constructed. The last argument overwrites a value already in the environment, so a headless
    // run never opens a display.
    if (o.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // With this set, Android's back button arrives as a key event instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL reads this when a texture is created, so it has to be set before anything loads images.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_APP_NAME, "Word Search");
    SdlVideo video;
    if (!video.ok) {
        NoDisplay(program, SDL_GetError());
        return 1;
    }
    if (!o.headless) {
        // Without a display SDL falls back to its invisible drivers; a window nobody sees is no use
        // unless asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        bool invisible =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        // With SDL_VIDEODRIVER=offscreen and the offscreen driver running, the names match and the
        // game goes on; with the variable unset, the same driver ends the run here.
        if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
            NoDisplay(program, "no display found");
            return 1;
        }
    }

    std::filesystem::path assets = FindAssetsDir();
    std::error_code ec;
    // One font file serves as the probe for the whole folder. The error_code overload makes an
    // unreadable path count as not found instead of throwing.
    if (!std::filesystem::is_regular_file(assets / "fonts" / "DejaVuSans.ttf", ec)) {
        std::cerr << program << ": cannot find the game's assets in " << assets.string()
                  << " (set WS_ASSETS_DIR to the assets folder)\n";
        return 1;
    }

    // The drawing target.
    std::unique_ptr<HeadlessCanvas> canvas;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    if (o.headless) {
        canvas = std::make_unique<HeadlessCanvas>(o.windowWidth, o.windowHeight);
        if (!canvas->ok()) return 1;
        // This pointer is borrowed from the canvas, so Cleanup below must not destroy it.
        sdlRenderer = canvas->renderer();
    } else {
        window =
            SDL_CreateWindow("Word Search", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                             o.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            NoDisplay(program, SDL_GetError());
            return 1;
        }
        SDL_SetWindowMinimumSize(window, 180, 320);
        // The game draws on the window's own surface with its software paths (a few milliseconds a
        // frame, and no graphics driver's memory); WS_RENDERER=gpu asks for an accelerated renderer.
        const char* wanted = std::getenv("WS_RENDERER");
        if (!(wanted && std::strcmp(wanted, "gpu") == 0)) {
            // The window's own framebuffer: without this SDL tries OpenGL first to choose one, which
            // keeps the whole graphics driver loaded.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        // Reached with a null renderer either because gpu was asked for or because the software
        // one failed. The last attempt is software again, which covers gpu being asked for but not
        // available.
        if (!sdlRenderer)
            sdlRenderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer) {
            std::cerr << program << ": cannot draw in the window (" << SDL_GetError() << ")\n";
            SDL_DestroyWindow(window);
            return 1;
        }
    }
    // Releases the renderer before its window on every return from here on; the failure just above
    // destroys the window by hand because this guard does not exist yet. Being declared before the
    // engine and the Renderer, it runs after both are gone. Headless, own is false and w is null,
    // so it does nothing.
    struct Cleanup {
        SDL_Window* w;
        SDL_Renderer* r;
        bool own;
        ~Cleanup() {
            if (own && r) SDL_DestroyRenderer(r);
            if (w) SDL_DestroyWindow(w);
        }
    } cleanup{window, sdlRenderer, window != nullptr};

    // Declared before the engine, so it outlives the store the engine holds.
    std::unique_ptr<SaveTrace> trace;
    if (!o.traceSaves.empty()) {
        std::string error;
        trace = SaveTrace::Open(o.traceSaves, error);
        if (!trace) {
            std::cerr << program << ": " << error << "\n";
            return 1;
        }
    }

    // The engine and its services.
    engine::EngineConfig config;
    if (o.seed) config.seed = *o.seed;
    engine::Engine engine(config);
    engine.resources.SetRoot(assets);
    engine.textMeasurer = TtfTextMeasurer::Create(assets / "fonts");
    auto audio = MixerAudioDevice::Open(assets / "sounds");
    engine.audio = audio;
    std::filesystem::path dataDir = DataDir(o);
    // Open fills this in when it returns null, which lets the code tell a folder in use, where the
    // run must stop, from other failures, where play can go on.
    engine::KeyValueStore::OpenFailure openFailure = engine::KeyValueStore::OpenFailure::None;
    std::shared_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::Open(dataDir, "save.db", engine::KeyValueStore::Sync::Normal, &openFailure);
    if (!store && openFailure == engine::KeyValueStore::OpenFailure::InUse) {
        // Two games on one save would overwrite each other's progress: this one leaves it alone.
        std::cerr << program << ": the game is already running with the data folder " << dataDir.string()
                  << "\n";
        return 1;
    }
    if (!store) {
        // Open said why; the game is played all the same, on a store that keeps nothing.
        store = engine::KeyValueStore::InMemory(dataDir / "save.db");
        if (!store) return 1;
        engine::Log::Error("Progress cannot be saved: no save store can be opened in " + dataDir.string() +
                           ". The game plays on from a fresh start and keeps nothing");
    }
    // Attached before the engine gets the store and before the scene is built, so values set
    // during the build are traced too.
    if (trace) trace->Attach(*store);
    engine.store = store;

    // The clock the game reads: the wall clock, or --now running on from its start. Headless, it runs
    // on with the game's frames (1/60 s each), so a headless run reads the same times every time.
    ConnectClockAndLinks(engine, o.now, o.headless);

    ScreenMapping mapping;
    // Brings the pointer mapping and the engine's screen up to date with the drawing target.
    // Window units and pixels can differ: a 540x960 window on a high-density display may have a
    // 1080x1920 output, and the mapping keeps both sizes. Headless there is no window, so the
    // option sizes stand for the window's.
    auto updateScreen = [&] {
        int pw = 0, ph = 0, ww = o.windowWidth, wh = o.windowHeight;
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        // An output without area keeps the last good mapping and screen, so later divisions and
        // layouts never see a zero size.
        if (pw <= 0 || ph <= 0) return;
        mapping = {std::max(1, ww), std::max(1, wh), pw, ph};
        // The mapping is refreshed on each call, but the engine hears of the screen only when its
        // pixel size changes, which makes calling this every frame cheap.
        if (engine.screen().width == pw && engine.screen().height == ph) return;
        engine::ScreenInfo info;
        info.width = pw;
        info.height = ph;
        info.safeArea = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
        float ddpi = 0;
        int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
        // The display's DPI is scaled by pixels per window unit. Without a usable one, 160 is the
        // base: 1080 pixels across a 540-unit window gives 320.
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            info.dpi = ddpi * pw / static_cast<float>(mapping.windowWidth);
        else
            info.dpi = 160.0f * pw / static_cast<float>(mapping.windowWidth);
        engine.SetScreen(info);
    };
    // Must run before build, which expects the screen size to be known.
    updateScreen();

    // A software renderer in a window draws on the window's surface, which a resize replaces.
    SDL_RendererInfo rendererInfo{};
    const bool softwareWindow = window && SDL_GetRendererInfo(sdlRenderer, &rendererInfo) == 0 &&
                                (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The surface that software drawing goes to: the canvas's when headless, the window's for a
    // software renderer, null for an accelerated one. The window's pointer must be fetched anew
    // rather than kept, since SDL may replace that surface.
    auto target = [&]() -> SDL_Surface* {
        if (canvas) return canvas->surface();
        return softwareWindow ? SDL_GetWindowSurface(window) : nullptr;
    };
    Renderer renderer(sdlRenderer, assets, target());
    build(engine);

    // Draws the current state again without a tick, so taking a picture does not advance the game.
    // In a window the redraw also matters because the back buffer's content is undefined after a
    // present; the pixels are read back before the next one.
    auto capture = [&](const std::string& file, std::string& error) {
        renderer.Render(engine);
        if (canvas) return canvas->SavePng(file, error);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        bool ok =
            SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
        if (!ok) error = std::string("cannot read the screen: ") + SDL_GetError();
        // The file is written only if the pixels were read, and the surface is freed either way.
        ok = ok && SaveSurfacePng(s, file, error);
        SDL_FreeSurface(s);
        return ok;
    };
    InputTranslator input;
    std::optional<ScriptRunner> runner;
    if (steps) {
        ScriptRunner::Hooks hooks;
        hooks.screenshot = capture;
        hooks.print = [](const std::string& line) { std::cout << line << std::endl; };
        // A scripted tap or drag lifts a real button held at that moment: one pointer, one gesture.
        hooks.takePointer = [&input, &engine] { input.Cancel(engine); };
        // The hooks hold references to the input, engine and renderer, all declared earlier and so
        // destroyed after the runner. Both steps and hooks are moved in; steps must not be read
        // after this.
        runner.emplace(std::move(*steps), o.script, std::move(hooks));
    }

    // A limit of 0 skips the loop entirely, yet a requested screenshot is still drawn below. A
    // negative limit means none, so a headless script runs until it ends.
    int frameLimit = o.frames;
    if (o.headless && frameLimit < 0 && !runner) frameLimit = 1;

    bool running = frameLimit != 0;
    bool background = false;
    int exitCode = 0;
    int64_t frames = 0;
    auto last = std::chrono::steady_clock::now();
    while (running) {
        SDL_Event e;
        // In the background the loop sleeps up to 250 ms for an event instead of spinning; in the
        // foreground it only polls. The inner loop then empties the rest of the queue.
        bool got = background ? SDL_WaitEventTimeout(&e, 250) != 0 : SDL_PollEvent(&e) != 0;
        while (got) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    // Both background events can arrive for one switch; the flag keeps the log to
                    // one line.
                    if (!background) engine::Log::Info("The game goes to the background");
                    background = true;
                    input.Cancel(engine);
                    audio->SetPaused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    background = false;
                    audio->SetPaused(false);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        background = true;
                        input.Cancel(engine);
                        audio->SetPaused(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        // Expose events also come while the game is in plain view, so the audio is
                        // resumed only when it was in the background.
                        if (background) audio->SetPaused(false);
                        background = false;
                    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        updateScreen();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // The release of a held button may go to another window, so the gesture is
                        // ended here rather than left hanging.
                        input.Cancel(engine);
                    }
                    break;
                default:
                    // Real input plays along while a script waits, never during its taps, drags and keys.
                    if (!runner || runner->TakesRealInput()) input.Handle(e, engine, mapping);
                    break;
            }
            got = SDL_PollEvent(&e) != 0;
        }
        if (!running) break;
        if (background) {
            last = std::chrono::steady_clock::now();  // the time away shows on the clock, not as a frame
            continue;
        }
        // Checked each frame as well as on resize events, so a pixel size that changes without one
        // is still noticed before drawing.
        if (window) updateScreen();
        if (softwareWindow) renderer.SetSoftwareTarget(target());

        // Headless every step is exactly 1/60 s, however long the work takes. In a window it is
        // the measured time, clamped: a 2 s stall advances the game by a third of a second.
        float dt = kFrameSeconds;
        auto now = std::chrono::steady_clock::now();
        if (!o.headless)
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameSeconds);
        last = now;

        if (runner && !runner->done()) {
            // The script acts before the tick, so its input is in place for this frame. The 1 ms
            // floor keeps its step above zero even when two frames measure no time between them.
            // False means it either failed or finished, and failed() tells which.
            if (!runner->BeforeFrame(engine, o.headless ? kFrameSeconds : std::max(dt, 1e-3f))) {
                if (runner->failed()) {
                    std::cerr << program << ": " << runner->error() << "\n";
                    exitCode = 1;
                    break;
                }
                // The script is over: headless (or on quit) the run ends; in a window, play goes on.
                if (o.headless || runner->quit()) break;
            }
        }

        engine.Tick(dt);
        renderer.Render(engine);
        if (window) SDL_RenderPresent(sdlRenderer);
        // Passes spent in the background never get here, so they do not use up the frame limit.
        // With a limit of 120 the loop ends right after the 120th frame is drawn.
        ++frames;
        if (engine.quitRequested()) break;
        if (frameLimit >= 0 && frames >= frameLimit) break;

        if (window) {
            // vsync paces most displays; this caps fast ones (and software drivers) at 60 frames a second.
            float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
            // A frame that took 5 ms leaves 11.67 ms, cut to an 11 ms delay. Less than a
            // millisecond left is not worth a sleep, which could overshoot.
            if (spent < kFrameSeconds - 0.001f)
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0f));
        }
    }

    // Skipped when a script has failed, so the picture comes only from a run that went well. A
    // failed write turns the exit code into 1.
    if (exitCode == 0 && !o.screenshot.empty()) {
        std::string error;
        if (capture(o.screenshot, error)) {
            std::cout << "Screenshot written to " << o.screenshot << std::endl;
        } else {
            std::cerr << program << ": " << error << "\n";
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace platform
