#pragma once
// The game's command line.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
    std::string dataDir;  // empty: SDL's per-user preference folder
    bool headless = false;
    int frames = -1;         // -1: run until quit (headless without a script: 1 frame)
    std::string screenshot;  // written after the frames
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<uint64_t> seed;
    std::optional<std::chrono::system_clock::time_point> now;  // the clock starts there
    std::string script;
    std::string traceSaves;  // every set of the save store, as it happens (platform/SaveTrace.h)
    bool help = false;
};

// Parses argv (argv[0] is the program). On a bad option returns nullopt and sets error to a message
// naming it.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppUsage(const std::string& program);

// "YYYY-MM-DDTHH:MM" (local time of the player, read as UTC here: the game's clock has no zone).
std::optional<std::chrono::system_clock::time_point> ParseNow(const std::string& text);

}  // namespace platform
