/*
 * Maps a placed word to a JSON object and back, with the row step written before the column step.
 * CAT at xBegin 2, yBegin 3, vertical 0, horizontal 1 ends at row 2, column 5.
 */
#include "data/WordPosition.h"

#include "data/JsonRecord.h"

void to_json(nlohmann::ordered_json& j, const WordPosition& w) {
    j = nlohmann::ordered_json::object();
    j["word"] = w.word;
    j["xBegin"] = w.xBegin;
    j["yBegin"] = w.yBegin;
    j["vertical"] = w.vertical;
    j["horizontal"] = w.horizontal;
}

void from_json(const nlohmann::ordered_json& j, WordPosition& w) {
    JsonRecord r(j, "WordPosition");
    r.Member("word", w.word);
    r.Member("xBegin", w.xBegin);
    r.Member("yBegin", w.yBegin);
    r.Member("vertical", w.vertical);
    r.Member("horizontal", w.horizontal);
}
