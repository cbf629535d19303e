// The save file itself: any bytes found where the save store lives. The store opens on them, either
// taking them as its database or moving them aside untouched (one error line) and starting anew;
// either way it then saves, and a restart on what it left opens without a word and keeps that save.
// Or, for a database SQLite will read but not write (a header asking for a newer writer), it reads
// it read-only (one error line), leaves its bytes as they are and saves for the session only.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // In memory where there is a tmpfs: every input is written and synced several times.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "ws_fuzz_save_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fuzz::Fail("no temporary folder");
    Folder() = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = Folder() / "data";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "save.db", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(size));

    bool readOnly = false;
    {
        engine::LogCapture log;
        auto store = engine::KeyValueStore::Open(folder);
        fuzz::Check(store != nullptr, "a writable folder always gives a store");
        readOnly = store->ReadOnly();
        const bool movedAside = fs::exists(folder / "save.db.corrupt-1");
        if (readOnly) {
            fuzz::Check(!movedAside, "a file that is only read is not moved aside");
            fuzz::Check(ReadFile(folder / "save.db") == bytes, "a file that is only read keeps its bytes");
            fuzz::Check(log.Count(engine::LogLevel::Error) == 1,
                        "a save that cannot be written says so once");
        } else if (movedAside) {
            fuzz::Check(ReadFile(folder / "save.db.corrupt-1") == bytes,
                        "a file moved aside keeps its bytes");
            fuzz::Check(log.Count(engine::LogLevel::Error) == 1, "moving aside says so once");
        } else {
            fuzz::Check(log.Count(engine::LogLevel::Error) == 0, "a file taken as it is gives no error");
            store->GetString("Data");
            store->GetInt("LevelCompleted_0_0_0");
        }
        store->SetString("Data", "{\"gold\":7}");
        fuzz::Check(store->GetString("Data") == "{\"gold\":7}", "a save reads back");
    }
    engine::LogCapture log;
    auto again = engine::KeyValueStore::Open(folder);
    if (readOnly) {
        fuzz::Check(again != nullptr && again->ReadOnly(), "a file that is only read stays so");
        fuzz::Check(ReadFile(folder / "save.db") == bytes, "a file that is only read keeps its bytes");
        return 0;
    }
    fuzz::Check(again != nullptr && log.Lines().empty(),
                "a restart opens what the store left without a word");
    fuzz::Check(again->GetString("Data") == "{\"gold\":7}", "a restart keeps the save");
    return 0;
}
