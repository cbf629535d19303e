#pragma once
// The engine: one scene, its clock, input, event system, physics and layout, and the services the
// platform (or a test) hands in. Nothing here reads the wall clock, the screen or a sound card: the
// caller feeds time, input and screen size, so every run can be replayed.
//
// One frame, Tick(dt):
//   1. input events and the back key      2. Start of new components, Update, LateUpdate
//   3. routines whose wait is over          4. fixed physics steps (FixedUpdate, Box2D, trigger callbacks)
//   5. layout of what changed               6. deferred destroys (then the memory of every object
//                                              destroyed during the frame, DestroyImmediate included)
//
// Paused (SetPaused(true), while a full-screen ad covers the game): game time stands still. The frame
// time is 0 and the game time does not move; routines (delayed tasks, tweens run as routines) wait
// where they are, physics does not step, and only components that RunsWhilePaused() get Update and
// LateUpdate (so particles, clips and per-frame handlers stop). Input, Start, layout and destroys go on;
// the unscaled clock keeps counting real time. Unpaused, everything resumes where it stopped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class EventSystem;
class PhysicsWorld;
class TextMeasurer;
class AudioDevice;
class KeyValueStore;

// The device screen in pixels, with the safe area and display cut-outs (all in pixels, y up).
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    Rect safeArea{0, 0, 1080, 1920};
    std::vector<Rect> cutouts;
};

struct EngineConfig {
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the screen width, 1 the height; values between blend (logarithmically).
    float matchWidthOrHeight = 1.0f;
    uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running (or the last one made current / constructed).
    static Engine* Current();
    void MakeCurrent();

    void Tick(float deltaSeconds);
    // Stops (true) or resumes (false) game time; see above.
    void SetPaused(bool paused) { time_.paused = paused; }
    bool paused() const { return time_.paused; }
    // Ticks whole frames of 1/60 s until `seconds` of unscaled time have passed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    Input& input() { return input_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    PhysicsWorld& physics() { return *physics_; }
    std::mt19937_64& random() { return random_; }
    const EngineConfig& config() const { return config_; }

    // Screen and canvas.
    const ScreenInfo& screen() const { return screen_; }
    void SetScreen(const ScreenInfo& screen);
    void SetScreenSize(int width, int height);
    // Canvas units per screen pixel.
    float canvasScale() const { return canvasScale_; }
    Vector2 ScreenToCanvas(Vector2 pixel) const;  // pixel origin top-left, y down
    Vector2 CanvasToScreen(Vector2 canvas) const;

    // Services.
    Resources resources;
    std::shared_ptr<TextMeasurer> textMeasurer;  // null: labels use built-in approximate metrics
    std::shared_ptr<AudioDevice> audio;          // null: a recording device is made on first use
    std::shared_ptr<KeyValueStore> store;
    std::function<std::chrono::system_clock::time_point()> clock;  // wall clock; fixed unless set
    std::function<void(const std::string&)> urlOpener;
    AudioDevice& Audio();

    // Application requests (the platform polls them).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void OpenURL(const std::string& url);
    std::chrono::system_clock::time_point Now() const;

  private:
    EngineConfig config_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<PhysicsWorld> physics_;
    TimeState time_;
    Input input_;
    ScreenInfo screen_;
    float canvasScale_ = 1;
    double physicsAccumulator_ = 0;
    std::mt19937_64 random_;
    bool quitRequested_ = false;
};

// Unity-style random numbers from the current engine's seeded generator.
namespace Random {
int Range(int minInclusive, int maxExclusive);  // min when max <= min
float Range(float minInclusive, float maxInclusive);
float value();  // 0..1
}  // namespace Random

// Screen facts of the current engine.
namespace Screen {
int width();
int height();
Rect safeArea();
}  // namespace Screen

}  // namespace engine
