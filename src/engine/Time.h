#pragma once
// Game time of the current engine: scaled time and frame time, unscaled time, time scale, frame count.
#include <cstdint>

namespace engine {

class Time {
  public:
    static float time();       // scaled seconds since the engine started
    static float deltaTime();  // scaled seconds of this frame
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();  // seconds of one physics step
    static int64_t frameCount();
    // Game time stands still (Engine::SetPaused): deltaTime is 0 until it resumes.
    static bool paused();
    static double timeAsDouble();
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    int64_t frameCount = 0;
    bool paused = false;
};

}  // namespace engine
