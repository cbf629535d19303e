#pragma once
// A record of every set of the save store, written as it happens, so that a run killed at any moment
// can be checked afterwards: what the store holds must be what the last finished set of each key
// wrote, or what the one set in flight at the kill was writing (`--trace-saves FILE`).
//
// One line per event, each written with a single write() so a kill never leaves half a line behind
// (a torn last line, should one ever appear, is ignored when read back):
//   B <hash> <bytes> <key>   a set begins: FNV-1a 64 of the value as GetString gives it back (16 hex
//                            digits), its length, the key with bytes outside '!'..'~' and '%' as %XX
//   D                        that set is committed
//   F                        that set failed (the key keeps its value)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace platform {

class SaveTrace {
  public:
    // Appends to file (created owner-only). Null with error set when it cannot be opened.
    static std::unique_ptr<SaveTrace> Open(const std::filesystem::path& file, std::string& error);
    ~SaveTrace();
    SaveTrace(const SaveTrace&) = delete;
    SaveTrace& operator=(const SaveTrace&) = delete;

    // Records every set of store from now on; the trace must outlive the store or be detached first
    // (store.ObserveSets(nullptr)).
    void Attach(engine::KeyValueStore& store);

    struct Event {
        enum Kind { Begin, Done, Failed } kind = Begin;
        std::string key;  // Begin only
        uint64_t hash = 0;
        uint64_t bytes = 0;
    };
    // The events of a trace's text; a line that is not whole or not well formed ends the reading
    // (it can only be the last one, cut by a kill).
    static std::vector<Event> Parse(std::string_view text);
    static uint64_t Hash(std::string_view value);
    static std::string EscapeKey(std::string_view key);

  private:
    explicit SaveTrace(int fd) : fd_(fd) {}
    void Write(const std::string& line);
    int fd_;
};

}  // namespace platform
