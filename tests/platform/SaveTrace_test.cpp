// The record of every save that the kill test reads back: written as the store sets, read back
// whole, with odd keys intact and a line cut by a kill left out.
#include "platform/SaveTrace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using platform::SaveTrace;

TEST(SaveTrace, RecordsEverySetAsTheStoreGivesItBack) {
    testsupport::TempDir dir("ws_save_trace");
    const auto file = dir.path() / "saves.txt";
    std::string error;
    auto trace = SaveTrace::Open(file, error);
    ASSERT_NE(trace, nullptr) << error;
    auto store = engine::KeyValueStore::Open(dir.path() / "data");
    ASSERT_NE(store, nullptr);
    trace->Attach(*store);
    const std::string oddKey = std::string("a key with spaces, 100% odd\n\0bytes", 35);
    store->SetString("Data", "{\"gold\":12}");
    store->SetInt("LevelCompleted_3_0_1", 1);
    store->SetString(oddKey, "");
    store->ObserveSets(nullptr);
    store->SetInt("unseen", 5);

    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    auto events = SaveTrace::Parse(text);
    ASSERT_EQ(events.size(), 6u);
    const std::string keys[] = {"Data", "LevelCompleted_3_0_1", oddKey};
    for (int i = 0; i < 3; ++i) {
        const auto& begin = events[static_cast<size_t>(2 * i)];
        EXPECT_EQ(begin.kind, SaveTrace::Event::Begin);
        EXPECT_EQ(begin.key, keys[i]);
        const std::string stored = store->GetString(keys[i]);
        EXPECT_EQ(begin.hash, SaveTrace::Hash(stored));
        EXPECT_EQ(begin.bytes, stored.size());
        EXPECT_EQ(events[static_cast<size_t>(2 * i + 1)].kind, SaveTrace::Event::Done);
    }
    // A kill can only cut the last line: everything before it still reads.
    EXPECT_EQ(SaveTrace::Parse(text + "B 0123456789abcdef 4 Da").size(), 6u);
    EXPECT_EQ(SaveTrace::Parse(text.substr(0, text.size() - 1)).size(), 5u);
    EXPECT_TRUE(SaveTrace::Parse("B nothex 1 k\nD\n").empty());
}

}  // namespace
