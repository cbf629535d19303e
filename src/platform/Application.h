#pragma once
// The desktop program around the engine: options, the SDL window (or the headless software target),
// the services the engine needs (text measurer, audio device, save store, clock, URL opener), the
// frame loop with input, drawing, pacing, background pauses and resizes, scripted play and
// screenshots. main() of the game is RunApp with the function that builds the scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/AppOptions.h"

namespace engine {
class Engine;
}

namespace platform {

// Builds the scene into a ready engine (services set, screen size known).
using SceneBuilder = std::function<void(engine::Engine&)>;

// Exit codes: 0 done, 1 a failure while running (no display, a script step that failed, a file that
// could not be written), 2 a bad command line or script.
int RunApp(int argc, char** argv, const SceneBuilder& build);
int RunApp(const AppOptions& options, const SceneBuilder& build, const std::string& program = "wordsearch");

}  // namespace platform
