/*
 * Turns the records of several language runs into one HTML page. Write first settles the order of
 * picture names and groups over all runs, then writes a table for each group that has pictures,
 * finding each run's picture by name. For runs other than language 0 it compares the picture with
 * the English one through SameAsEnglish and SmallerThanEnglish and lists the findings in the cell.
 * Both comparisons join labels by object path, so they depend on the paths being the same in each
 * language.
 */
#include "app/gallery/GalleryIndex.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "app/gallery/GalleryScenario.h"

namespace gallery {

namespace {

// Works on the input character by character, so the ampersand of an added entity is not escaped
// again. The double quote is covered because results also go into href and alt attributes.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

int Letters(const std::string& text) {
    int n = 0;
    // Counts ASCII letters and UTF-8 lead bytes but no continuation bytes: "Größe" has seven bytes
    // and gives 5.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0xC0) ++n;
    return n;
}

// An anchor name for a group ("popup win" -> "popup-win").
std::string Anchor(const std::string& group) {
    // Serves both the navigation link and the heading's id, so the two match. A multi-byte
    // character becomes one dash for each of its bytes.
    std::string out;
    for (unsigned char c : group) out += std::isalnum(c) ? static_cast<char>(c) : '-';
    return out;
}

// A picture of a run by name (null when the run has none).
const PictureRecord* Picture(const LanguageRun& run, const std::string& name) {
    // The first match wins. The pointer reaches into run.pictures and holds as long as that vector
    // is not changed.
    for (const PictureRecord& p : run.pictures)
        if (p.name == name) return &p;
    return nullptr;
}

// The object's own name: the last part of its path.
std::string Leaf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pictures, the box for a missing picture and the notes share the width of 216px, so a cell keeps
// its width whichever of them it holds.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; background: #1b1f2e; color: #e8ebf5; margin: 20px; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 36px; border-bottom: 1px solid #445; }
table { border-collapse: collapse; } td, th { vertical-align: top; padding: 6px; border: 1px solid #334; }
th { background: #262c40; } td.what { width: 180px; font-size: 13px; }
td.what b { display: block; font-size: 14px; margin-bottom: 4px; }
img { width: 216px; display: block; background: #000; }
details { font-size: 11px; max-width: 216px; margin-top: 4px; } summary { cursor: pointer; color: #ffce5c; }
details ul { padding-left: 14px; margin: 4px 0; } li { margin-bottom: 3px; word-break: break-word; }
.missing { width: 216px; height: 120px; color: #f77; font-size: 12px; }
.ok { color: #7d8; font-size: 11px; } nav a { color: #9cf; margin-right: 10px; }
)";

}  // namespace

std::vector<std::string> GalleryIndex::SameAsEnglish(const PictureRecord& english,
                                                     const PictureRecord& picture) {
    std::vector<std::string> out;
    for (const auto& [path, text] : picture.labels) {
        auto it = english.labels.find(path);
        // A path the English picture lacks cannot be compared, so the label is skipped and not
        // reported.
        if (it == english.labels.end() || it->second != text) continue;
        // Short texts and plain numbers often match in any language, so "OK" and "12/20" are
        // passed over while "Level 5", with five letters, is reported.
        if (Letters(text) < 4) continue;
        // Board letters and word-list cells are the level's own letters.
        const std::string leaf = Leaf(path);
        // rfind from position 0 can match only at the start, which makes this a prefix test. A
        // repeated path such as "Board/tile_3_4#2" has the leaf "tile_3_4#2" and is skipped too.
        if (leaf.rfind("tile_", 0) == 0) continue;
        out.push_back(path + " \"" + text + "\"");
    }
    return out;
}

std::vector<std::string> GalleryIndex::SmallerThanEnglish(const PictureRecord& english,
                                                          const PictureRecord& picture) {
    std::vector<std::string> out;
    for (const auto& [path, size] : picture.sizes) {
        auto it = english.sizes.find(path);
        auto text = picture.labels.find(path);
        // The negated comparison rejects a NaN size as well as zero and negative ones, which would
        // give no meaningful ratio.
        if (it == english.sizes.end() || text == picture.labels.end() || !(it->second > 0)) continue;
        if (Letters(text->second) < 3 || Leaf(path).rfind("tile_", 0) == 0) continue;
        // With an English size of 40 the limit is 28: a label drawn at 30 is skipped, and one at
        // 26 is reported as "(26, English 40)".
        if (size >= it->second * kSmallerRatio) continue;
        char sizes[64];
        std::snprintf(sizes, sizeof sizes, " (%.0f, English %.0f)", size, it->second);
        out.push_back(path + " \"" + text->second + "\"" + sizes);
    }
    return out;
}

bool GalleryIndex::Write(const std::filesystem::path& out, const std::vector<LanguageRun>& runs,
                         std::string& error) {
    // Pictures in the order the first run took them, grouped; names missing from it come after.
    std::vector<std::string> order;
    std::map<std::string, std::string> groupOf, captionOf;
    for (const LanguageRun& run : runs)
        for (const PictureRecord& p : run.pictures) {
            // This test must come before the emplace below, or no name would enter the order.
            // emplace keeps an existing entry, so the first run that has a picture decides its
            // group, and the first caption that is not empty stays.
            if (!groupOf.count(p.name)) order.push_back(p.name);
            groupOf.emplace(p.name, p.group);
            if (!p.caption.empty()) captionOf.emplace(p.name, p.caption);
        }
    // Groups the fixed order does not list are appended as they turn up, so no picture is dropped
    // from the page for having an unexpected group.
    std::vector<std::string> groups = GalleryGroupOrder();
    for (const std::string& name : order)
        if (std::find(groups.begin(), groups.end(), groupOf[name]) == groups.end())
            groups.push_back(groupOf[name]);

    // Stays null when no run has language 0, for instance when the index is made from other
    // languages alone. The comparisons are then left out and the rest of the page is written as
    // usual.
    const LanguageRun* english = nullptr;
    for (const LanguageRun& run : runs)
        if (run.language == 0) english = &run;

    size_t pictures = 0, notes = 0;
    for (const LanguageRun& run : runs)
        for (const PictureRecord& p : run.pictures) {
            // A failed record has no file and is not counted as a picture, but its notes still
            // count. Logged lines are not part of the total.
            pictures += p.file.empty() ? 0 : 1;
            notes += p.notes.size();
        }

    std::ofstream html(out / "index.html", std::ios::binary);
    html
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Word Search gallery</title>"
        << "<style>" << kStyle << "</style></head><body>\n";
    html << "<h1>Word Search: every screen and popup in every language</h1>\n";
    html
        << "<p>" << pictures << " pictures, " << runs.size() << " languages, " << notes
        << " label notes. Made by <code>make gallery</code> (<code>wordsearch-gallery --out DIR</code>): a fresh "
           "game for each scenario on a temporary save, the clock at 2025-03-15 10:30, seed 1, headless.</p>\n";
    html << "<nav>";
    // Links just the groups that own a picture, matching the skip of empty groups below, so each
    // link has a heading to lead to.
    for (const std::string& g : groups)
        if (std::any_of(order.begin(), order.end(), [&](const std::string& n) { return groupOf[n] == g; }))
            html << "<a href=\"#" << Anchor(g) << "\">" << Html(g) << "</a>";
    html << "</nav>\n";

    for (const std::string& group : groups) {
        std::vector<std::string> names;
        for (const std::string& n : order)
            if (groupOf[n] == group) names.push_back(n);
        if (names.empty()) continue;
        html << "<h2 id=\"" << Anchor(group) << "\">" << Html(group) << "</h2>\n<table><tr><th>picture</th>";
        for (const LanguageRun& run : runs)
            html << "<th>" << Html(run.name) << " (" << Html(run.code) << ")</th>";
        html << "</tr>\n";
        for (const std::string& name : names) {
            html << "<tr><td class=\"what\"><b>" << Html(name) << "</b>" << Html(captionOf[name]) << "</td>";
            // A cell is written for each run even when it has no such picture, which keeps the
            // columns under their language headings.
            for (const LanguageRun& run : runs) {
                html << "<td>";
                const PictureRecord* p = Picture(run, name);
                if (!p || p->file.empty()) {
                    html << "<div class=\"missing\">no picture"
                         << (p && !p->error.empty() ? ": " + Html(p->error) : "") << "</div>";
                } else {
                    // The file path is relative to the gallery folder, where index.html lies too,
                    // so the folder can be moved as a whole.
                    html << "<a href=\"" << Html(p->file) << "\"><img loading=\"lazy\" src=\""
                         << Html(p->file) << "\" alt=\"" << Html(name + " " + run.code) << "\"></a>";
                }
                std::vector<std::string> same, smaller;
                if (p && english && run.language != 0)
                    if (const PictureRecord* e = Picture(*english, name)) {
                        same = SameAsEnglish(*e, *p);
                        smaller = SmallerThanEnglish(*e, *p);
                    }
                // A failed picture still has a record, so its log is shown under the missing box.
                // A run with no record of this name gets the box alone.
                if (p && (!p->notes.empty() || !p->log.empty() || !same.empty() || !smaller.empty())) {
                    html << "<details><summary>" << p->notes.size() << " notes, " << p->log.size()
                         << " logged, " << same.size() << " as in English, " << smaller.size()
                         << " smaller</summary><ul>";
                    for (const std::string& n : p->notes) html << "<li>" << Html(n) << "</li>";
                    for (const std::string& n : p->log) html << "<li>" << Html(n) << "</li>";
                    for (const std::string& n : same) html << "<li>as in English: " << Html(n) << "</li>";
                    for (const std::string& n : smaller)
                        html << "<li>smaller than in English: " << Html(n) << "</li>";
                    html << "</ul></details>";
                } else if (p) {
                    html << "<div class=\"ok\">nothing noted</div>";
                }
                html << "</td>";
            }
            html << "</tr>\n";
        }
        html << "</table>\n";
    }
    html << "</body></html>\n";
    // A file that could not be opened leaves the stream failed and turns the output above into
    // no-ops, so the test can wait until here.
    if (!html) {
        error = "cannot write " + (out / "index.html").string();
        return false;
    }
    return true;
}

}  // namespace gallery
