#pragma once
// What a front end gives the engine besides drawing and input: the clock the game reads and the way
// it opens a link. Shared by the desktop and the web front ends.
#include <chrono>
#include <optional>

namespace engine {
class Engine;
}

namespace platform {

// The wall clock, or `now` running on from its start; with `followGameTime` (headless runs) it runs
// on with the game's own time instead, so a headless run reads the same times every time. Links open
// in the system's browser.
void ConnectClockAndLinks(engine::Engine& engine, std::optional<std::chrono::system_clock::time_point> now,
                          bool followGameTime);

}  // namespace platform
