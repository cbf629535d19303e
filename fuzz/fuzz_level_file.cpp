// The level file: any text is either refused with a reason or read into a level that lies inside
// its board, and what is read writes back to a text that reads the same.
#include <string>

#include "FuzzSupport.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Utf8.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelDataJson::Content level;
    std::string error;
    if (!LevelDataJson::Read(fuzz::Text(data, size), level, error)) {
        fuzz::Check(!error.empty(), "a refused level file has a reason");
        return 0;
    }
    // A negative width would turn into a huge size_t here, so the row check below would fail on it
    // too.
    const auto width = static_cast<size_t>(level.gridWidth);
    fuzz::Check(level.grid.size() == width, "rows");
    for (const auto& row : level.grid) fuzz::Check(row.size() == width, "columns");
    fuzz::Check(level.words.size() >= static_cast<size_t>(LevelDataJson::kMinWords), "word count");
    std::vector<WordData> words;
    for (const auto& w : level.words) {
        // The letters are counted on the search text, not on the word as stored, since the two may
        // differ in length.
        const size_t letters = engine::Utf8::Length(LevelDataJson::SearchText(w.word));
        for (size_t k = 0; k < letters; ++k) {
            // Letter k lies k steps from the start, with vertical moving x and horizontal moving
            // y: xBegin 2 and vertical 1 put letter 3 at x = 5. The sum is done in long long so
            // that extreme numbers from the input cannot overflow int and wrap back into the
            // board.
            const long long x = w.xBegin + static_cast<long long>(k) * w.vertical;
            const long long y = w.yBegin + static_cast<long long>(k) * w.horizontal;
            fuzz::Check(x >= 0 && y >= 0 && x < level.gridWidth && y < level.gridWidth,
                        "word inside the board");
        }
        // Only the text is copied, because the ordering check below compares nothing but the
        // number of words.
        WordData d;
        d.word = w.word;
        words.push_back(d);
    }
    LevelData::OrderWords(words);
    fuzz::Check(words.size() == level.words.size(), "ordering keeps every word");

    LevelDataJson::Content again;
    fuzz::Check(LevelDataJson::Read(LevelDataJson::Write(level), again, error), "a written level reads back");
    fuzz::Check(again.gameMode == level.gameMode && again.grid == level.grid && again.words == level.words,
                "a written level reads back the same");
    return 0;
}
