#pragma once
// Shared by the data tests: an engine whose resources are the fixture assets and whose save store
// lives in a fresh temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "support/TempDir.h"

namespace datatest {

namespace fs = std::filesystem;

inline fs::path FixtureAssets() {
    return fs::path(WS_DATA_FIXTURES) / "assets";
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// An engine with the fixture assets and a store in a temporary folder; ReopenStore simulates a
// restart of the game on the same save.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.resources.SetRoot(FixtureAssets());
        ReopenStore();
    }
    void ReopenStore() {
        engine.store.reset();
        engine.store = engine::KeyValueStore::Open(temp.path() / "save");
        ASSERT_TRUE(engine.store);
    }
    engine::KeyValueStore& store() { return *engine.store; }

    testsupport::TempDir temp{"ws_data"};
    engine::Engine engine;
};

}  // namespace datatest
