#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioDevice.h"
#include "engine/EventSystem.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/PhysicsWorld.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
// Every engine alive, oldest first: when the current one goes, the newest other one takes over.
std::vector<Engine*>& LiveEngines() {
    static auto* engines = new std::vector<Engine*>();  // never freed: engines may outlive static teardown
    return *engines;
}
}  // namespace

Engine* Engine::Current() {
    return gCurrent;
}
void Engine::MakeCurrent() {
    gCurrent = this;
}

Engine::Engine(EngineConfig config) : config_(config), random_(config.seed) {
    LiveEngines().push_back(this);
    gCurrent = this;
    scene_ = std::make_unique<Scene>(this);
    eventSystem_ = std::make_unique<EventSystem>(scene_.get());
    physics_ = std::make_unique<PhysicsWorld>(scene_.get());
    ScreenInfo s;
    s.width = static_cast<int>(config_.referenceResolution.x);
    s.height = static_cast<int>(config_.referenceResolution.y);
    s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    SetScreen(s);
}

Engine::~Engine() {
    Engine* previous = gCurrent;
    MakeCurrent();
    // Components may still talk to the engine, its physics world and its event system while the scene
    // goes down, and may even create objects: the scene stays reachable until its objects are gone.
    scene_->TearDown();
    scene_.reset();
    physics_.reset();
    eventSystem_.reset();
    auto& live = LiveEngines();
    std::erase(live, this);
    // Back to the engine that was current before (an outer test fixture's), else the newest alive.
    if (previous != this && std::find(live.begin(), live.end(), previous) != live.end())
        gCurrent = previous;
    else
        gCurrent = live.empty() ? nullptr : live.back();
}

void Engine::SetScreen(const ScreenInfo& screen) {
    screen_ = screen;
    float w = static_cast<float>(std::max(1, screen.width));
    float h = static_cast<float>(std::max(1, screen.height));
    Vector2 ref = config_.referenceResolution;
    // Log-space blend between matching the width and matching the height.
    float logW = std::log2(w / ref.x), logH = std::log2(h / ref.y);
    float scaleFactor = std::pow(2.0f, logW + (logH - logW) * config_.matchWidthOrHeight);
    canvasScale_ = 1.0f / scaleFactor;
    scene_->SetCanvasSize({w / scaleFactor, h / scaleFactor});
}

void Engine::SetScreenSize(int width, int height) {
    ScreenInfo s = screen_;
    s.width = width;
    s.height = height;
    s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    s.cutouts.clear();
    SetScreen(s);
}

Vector2 Engine::ScreenToCanvas(Vector2 pixel) const {
    Vector2 c = scene_->canvasSize();
    return {pixel.x * canvasScale_ - c.x * 0.5f, c.y * 0.5f - pixel.y * canvasScale_};
}

Vector2 Engine::CanvasToScreen(Vector2 canvas) const {
    Vector2 c = scene_->canvasSize();
    return {(canvas.x + c.x * 0.5f) / canvasScale_, (c.y * 0.5f - canvas.y) / canvasScale_};
}

void Engine::Tick(float dt) {
    MakeCurrent();
    if (dt < 0) dt = 0;
    const bool paused = time_.paused;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = paused ? 0 : dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.frameCount += 1;
    RoutineScheduler& routines = scene_->routines();
    routines.time = time_.time;
    routines.realTime = time_.unscaledTime;
    routines.frame = time_.frameCount;

    // 1. Input.
    input_.BeginFrame();
    std::vector<PointerInput> events = input_.TakeQueue();
    for (auto& e : events) input_.Track(e);
    eventSystem_->Process(events);

    // 2. Start, Update, LateUpdate.
    scene_->RunStarts();
    scene_->RunUpdates(paused);
    scene_->RunLateUpdates(paused);

    // 3. Routines (they wait where they are while the game is paused).
    if (!paused) routines.Step();

    // 4. Physics at a fixed rate.
    float fixed = time_.fixedDeltaTime;
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ >= fixed && steps < config_.maxPhysicsStepsPerFrame) {
        scene_->RunFixedUpdates();
        physics_->Step(fixed);
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    if (steps == config_.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0;  // never spiral after a stall

    // 5. Layout.
    LayoutRebuilder::RebuildPending(*scene_);

    // 6. Deferred destroys, then the memory of everything destroyed during the frame.
    scene_->ProcessDestroys();
    scene_->FreeGraveyard();
}

void Engine::Advance(float seconds, float frameSeconds) {
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

AudioDevice& Engine::Audio() {
    if (!audio) audio = std::make_shared<RecordingAudioDevice>();
    return *audio;
}

void Engine::OpenURL(const std::string& url) {
    if (urlOpener)
        urlOpener(url);
    else
        Log::Warning("No URL opener: cannot open " + url);
}

std::chrono::system_clock::time_point Engine::Now() const {
    if (clock) return clock();
    // A fixed instant keeps runs reproducible when nobody supplies a clock.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01
}

namespace Random {
int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine::Current()->random());
}
float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Engine::Current()->random());
}
float value() {
    return Range(0.0f, 1.0f);
}
}  // namespace Random

namespace Screen {
int width() {
    return Engine::Current()->screen().width;
}
int height() {
    return Engine::Current()->screen().height;
}
Rect safeArea() {
    return Engine::Current()->screen().safeArea;
}
}  // namespace Screen

float Time::time() {
    return static_cast<float>(Engine::Current()->time().time);
}
double Time::timeAsDouble() {
    return Engine::Current()->time().time;
}
float Time::deltaTime() {
    return Engine::Current()->time().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current()->time().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Engine::Current()->time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Current()->time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current()->time().timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
    return Engine::Current()->time().fixedDeltaTime;
}
int64_t Time::frameCount() {
    return Engine::Current()->time().frameCount;
}
bool Time::paused() {
    return Engine::Current()->time().paused;
}

}  // namespace engine
