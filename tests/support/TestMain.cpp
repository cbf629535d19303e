// Shared main of every test executable: quiet console log, GoogleTest runs.
#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
