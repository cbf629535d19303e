/*
 * Gathers wrongly typed members per thread while reports are open and writes one warning when the
 * outermost closes. The constructor and destructor count nesting in a thread-local record that
 * Note fills; a report with nothing noted logs nothing.
 */
#include "data/JsonReadReport.h"

#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {

struct Pending {
    int depth = 0;
    std::string what;
    std::vector<std::string> members;  // distinct, in the order first seen
    int total = 0;
};

thread_local Pending gPending;

std::string Line(const std::string& what, const std::vector<std::string>& members, int total) {
    constexpr size_t kShown = 8;
    std::string text = "[Data] " + what + ": members of the wrong type kept their defaults: ";
    for (size_t i = 0; i < members.size() && i < kShown; ++i) {
        if (i) text += ", ";
        text += members[i];
    }
    // Ten distinct names print the first eight, then ", ... (10 members)".
    if (members.size() > kShown) text += ", ... (" + std::to_string(members.size()) + " members)";
    text += " (" + std::to_string(total) + (total == 1 ? " value)" : " values)");
    return text;
}

}  // namespace

JsonReadReport::JsonReadReport(std::string what) {
    // Only the outermost report sets the name and resets the counts; a nested one just deepens.
    if (gPending.depth++ == 0) {
        gPending.what = std::move(what);
        gPending.members.clear();
        gPending.total = 0;
    }
}

JsonReadReport::~JsonReadReport() {
    if (--gPending.depth > 0) return;
    if (gPending.total > 0) engine::Log::Warning(Line(gPending.what, gPending.members, gPending.total));
    gPending.members.clear();
    gPending.total = 0;
}

void JsonReadReport::Note(std::string_view record, std::string_view member) {
    std::string name = std::string(record) + "." + std::string(member);
    if (gPending.depth == 0) {
        engine::Log::Warning(Line("stored record", {name}, 1));
        return;
    }
    // Counted before the duplicate check, so a thousand repeats of one member give one name and
    // 1000 values.
    ++gPending.total;
    for (const auto& m : gPending.members)
        if (m == name) return;
    gPending.members.push_back(std::move(name));
}
