// Stored player data: the progress record "Data" and a level's progress and dropped-letter lists.
// Any text is read (defaults for what does not fit) or refused, never a crash; a record read and
// written again reads back the same.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataInGame.h"
#include "data/JsonArray.h"
#include "data/Vector2Int.h"
#include "data/WordData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    DataInGame record;
    if (DataInGame::FromJsonText(text, record, error)) {
        DataInGame again;
        // Check aborts on failure, so the comparison below only ever sees a record that was read.
        fuzz::Check(DataInGame::FromJsonText(record.ToJsonText(), again, error),
                    "a written record reads back");
        fuzz::Check(again == record, "a written record reads back the same");
        // Zero languages is the edge case in which no index is valid, which is why the language
        // check below lets it through.
        for (int languages : {0, 1, 3}) {
            // Each count starts from a fresh copy of the record as read, so what Load changes for
            // one count does not reach the next.
            DataInGame loaded = record;
            loaded.Load(languages);
            fuzz::Check(loaded.lastLevelLanguage.size() == static_cast<size_t>(languages),
                        "one entry per language");
            for (int v : loaded.lastLevelLanguage) fuzz::Check(v >= 0, "no negative level");
            fuzz::Check(loaded.gold >= 0 && loaded.currentLanguage >= 0, "no negative counts");
            fuzz::Check(loaded.gold <= DataInGame::kMaxCount &&
                            loaded.ProgressEarnReward <= DataInGame::kMaxCount &&
                            loaded.ProgressEarnTheme <= DataInGame::kMaxCount &&
                            loaded.boosterHint <= DataInGame::kMaxCount,
                        "counts leave room to add to");
            fuzz::Check(languages == 0 || loaded.currentLanguage < languages,
                        "the language is one of the build's");
            {
                // Applied to a copy, so that the save and reload check further down still works on
                // the record as Load left it.
                DataInGame applied = loaded;
                applied.ApplyLastLevelLanguage(29, languages);
                // With no languages the list may still hold one entry, hence the max: the limit is
                // 1 for a count of 0 or 1, and 3 for a count of 3.
                fuzz::Check(applied.lastLevelLanguage.size() <= static_cast<size_t>(std::max(languages, 1)),
                            "the language never sizes the list beyond the build's languages");
                fuzz::Check(applied.lastLevel >= 0 && applied.lastLevel <= 29, "the last level is a level");
                // Adding 0 must give back the same gold, which shows it is already in range, and
                // adding INT_MAX must stop at kMaxCount instead of wrapping to a negative number.
                fuzz::Check(applied.gold == DataInGame::AddCount(applied.gold, 0) &&
                                DataInGame::AddCount(applied.gold, INT_MAX) == DataInGame::kMaxCount,
                            "gold adds without overflow");
            }
            // The saves run before the text is taken, so whatever they change in the record has to
            // survive the reload as well.
            loaded.Save();
            loaded.SaveLevelIndexDaily();
            loaded.SaveLastLevelLanguage();
            DataInGame reloaded;
            fuzz::Check(DataInGame::FromJsonText(loaded.ToJsonText(), reloaded, error),
                        "a loaded record reads back");
            // Load gets the same language count as before: the two records can only be equal if
            // Load leaves values it has already corrected as they are.
            reloaded.Load(languages);
            fuzz::Check(reloaded == loaded, "saving and loading again changes nothing");
        }
    } else {
        fuzz::Check(!error.empty(), "a refused record has a reason");
    }

    // The same input is now tried as each kind of list, whether or not it was read as a record. A
    // refusal is no failure here, since only what was read has to survive the round trip.
    std::vector<WordData> words;
    if (JsonArray::TryFromJson(text, words)) {
        std::vector<WordData> again;
        fuzz::Check(JsonArray::TryFromJson(JsonArray::ToJson(words), again) && again == words,
                    "words read back");
    }
    std::vector<Vector2Int> strict;
    int malformed = 0;
    if (Vector2Int::CellsFromJson(text, strict, malformed)) {
        std::vector<Vector2Int> again;
        // Starts at -1 so that the check for 0 also fails if the call never sets the count.
        int none = -1;
        fuzz::Check(
            Vector2Int::CellsFromJson(JsonArray::ToJson(strict), again, none) && again == strict && none == 0,
            "the well-formed cells read back, all of them well-formed");
    }
    // The general list reader gets the same text as CellsFromJson but reports no malformed count,
    // so only its own round trip is compared.
    std::vector<Vector2Int> cells;
    if (JsonArray::TryFromJson(text, cells)) {
        std::vector<Vector2Int> again;
        fuzz::Check(JsonArray::TryFromJson(JsonArray::ToJson(cells), again) && again == cells,
                    "cells read back");
    }
    return 0;
}
