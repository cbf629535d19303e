/*
 * Maps a word record to a JSON object and back, using the same twelve keys in both directions, so
 * a key changed in one function must change in the other.
 */
#include "data/WordData.h"

#include "data/JsonRecord.h"

void to_json(nlohmann::ordered_json& j, const WordData& w) {
    // Starting from a fresh object drops whatever j held before; ordered_json then keeps the
    // members in the order of the assignments below.
    j = nlohmann::ordered_json::object();
    j["word"] = w.word;
    j["hintShow"] = w.hintShow;
    j["firstLetterShow"] = w.firstLetterShow;
    j["x"] = w.x;
    j["y"] = w.y;
    j["horizontal"] = w.horizontal;
    j["vertical"] = w.vertical;
    j["completed"] = w.completed;
    j["bonus"] = w.bonus;
    j["dataWordsDropPosition"] = w.dataWordsDropPosition;
    j["colorIndex"] = w.colorIndex;
    j["capsuleColorIndex"] = w.capsuleColorIndex;
}

void from_json(const nlohmann::ordered_json& j, WordData& w) {
    JsonRecord r(j, "WordData");
    r.Member("word", w.word);
    r.Member("hintShow", w.hintShow);
    r.Member("firstLetterShow", w.firstLetterShow);
    r.Member("x", w.x);
    r.Member("y", w.y);
    r.Member("horizontal", w.horizontal);
    r.Member("vertical", w.vertical);
    r.Member("completed", w.completed);
    r.Member("bonus", w.bonus);
    r.Member("dataWordsDropPosition", w.dataWordsDropPosition);
    r.Member("colorIndex", w.colorIndex);
    r.Member("capsuleColorIndex", w.capsuleColorIndex);
}
