/*
 * Installs two callbacks on the engine, one telling the time and one opening links. The start
 * times are taken once, at the call, and copied into the callbacks.
 */
#include "platform/EngineServices.h"

#include <SDL.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

void ConnectClockAndLinks(engine::Engine& engine, std::optional<std::chrono::system_clock::time_point> now,
                          bool followGameTime) {
    using Clock = std::chrono::system_clock;
    const Clock::time_point clockStart = now.value_or(Clock::now());
    const auto steadyStart = std::chrono::steady_clock::now();
    if (followGameTime) {
        // The engine is held by reference and must outlive this callback. Starting at 10:00:00, 90
        // frames of 1/60 s read as 10:00:01.5.
        engine.clock = [&engine, clockStart] {
            return clockStart + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(engine.time().unscaledTime));
        };
    } else if (now) {
        // Elapsed time comes from the steady clock, so changing the system's time does not make
        // this clock jump.
        engine.clock = [clockStart, steadyStart] {
            return clockStart + std::chrono::duration_cast<Clock::duration>(std::chrono::steady_clock::now() -
                                                                            steadyStart);
        };
    } else {
        engine.clock = [] { return Clock::now(); };
    }
    engine.urlOpener = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    };
}

}  // namespace platform
