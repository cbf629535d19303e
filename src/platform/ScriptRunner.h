#pragma once
// Runs script steps frame by frame against a live engine. The application calls BeforeFrame before
// each Tick: instant steps (screenshot, dump, quit) run at once, then the step in progress feeds this
// frame's input. A tap is pointer down in one frame and up in the next; a drag is down, one move a
// frame over its duration, then up; key back is one frame; wait and frames run the game on (and let
// real input through, see TakesRealInput).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Script.h"

namespace engine {
class Engine;
}

namespace platform {

class ScriptRunner {
  public:
    struct Hooks {
        // Saves the current screen; false with a message when it cannot.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // One line per step (stdout in the app).
        std::function<void(const std::string& line)> print;
        // Called just before a scripted tap or drag presses the pointer: the app lifts a real mouse
        // button or finger held at that moment, so that one gesture is never fed by both.
        std::function<void()> takePointer;
    };

    ScriptRunner(std::vector<ScriptStep> steps, std::string scriptName, Hooks hooks);

    // False once the script is over (finished, quit or failed): no input was fed for this frame.
    bool BeforeFrame(engine::Engine& engine, float frameSeconds);

    // Whether real input (mouse, touch, keys) may reach the game now: while a wait or frames step
    // runs and once the script is over, never while a scripted tap, drag or key is due.
    bool TakesRealInput() const;

    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    bool quit() const { return quit_; }
    const std::string& error() const { return error_; }

    // The canvas point of a target now; false with a message when no shown object matches (see
    // ScriptTarget: active in the hierarchy and under no canvas group at alpha 0).
    static bool Resolve(engine::Engine& engine, const ScriptTarget& target, engine::Vector2& out,
                        std::string& why);

  private:
    bool Fail(const ScriptStep& s, const std::string& why);
    std::vector<ScriptStep> steps_;
    std::string name_;
    Hooks hooks_;
    size_t index_ = 0;
    bool started_ = false;
    int64_t phase_ = 0;
    int64_t moves_ = 0;
    double remaining_ = 0;
    engine::Vector2 a_, b_;
    bool done_ = false;
    bool quit_ = false;
    std::string error_;
};

}  // namespace platform
