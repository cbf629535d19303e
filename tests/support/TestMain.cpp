// Shared main of every test executable: dummy SDL drivers, quiet console log, GoogleTest runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
    // No window, no sound card: tests run the same on a desktop and in CI.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
