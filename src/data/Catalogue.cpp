/*
 * Turns the catalogue text into per-language lists, keeping the sound parts and logging the rest.
 * Parse checks the document as a whole first, then walks the language entries, handing each pack
 * and level list to its own reader. The readers share one Problems object, so their error lines
 * carry the same prefix. The result is built in a local Catalogue and moved to the caller only at
 * the end, so a failed parse leaves the caller's object as it was.
 */
#include "data/Catalogue.h"

#include "data/JsonRecord.h"
#include "data/SafeJson.h"
#include "engine/Log.h"

using Json = nlohmann::ordered_json;

namespace {

class Problems {
  public:
    explicit Problems(std::string_view resource)
        : prefix_("[Catalogue] \"" + std::string(resource) + "\": ") {}
    void Error(const std::string& text) const { engine::Log::Error(prefix_ + text); }

  private:
    std::string prefix_;
};

// Gives the same false for an absent member and for a value that ReadValue refuses, so callers can
// chain these calls with || and report one reason. The object must already be known to be a JSON
// object.
template <class T>
bool Get(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    return it != object.end() && JsonRecord::ReadValue(*it, out);
}

// Levels in order; the list ends before the first entry that is not a level at its own position.
LevelDataContainer ReadLevels(const Json& list, const std::string& where, const Problems& problems) {
    LevelDataContainer container;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        const Json& e = list[i];
        std::string why;
        int id = -1;
        std::string levelFile, infoText;
        // The first test that fails supplies the reason. The order matters: the object test comes
        // before any member lookup, and the ID must have been read before it is compared with the
        // position.
        if (static_cast<int>(i) >= Catalogue::kMaxLevelsPerList)
            why = "more than " + std::to_string(Catalogue::kMaxLevelsPerList) + " levels";
        else if (!e.is_object())
            why = "not an object";
        else if (!Get(e, "ID", id))
            why = "no integer \"ID\"";
        else if (id != static_cast<int>(i))
            why = "ID " + std::to_string(id) + " is not its position " + std::to_string(i);
        else if (!Get(e, "levelFile", levelFile) || levelFile.empty())
            why = "no \"levelFile\" path";
        else if (!Get(e, "infoText", infoText) || infoText.empty())
            why = "no \"infoText\" path";
        if (!why.empty()) {
            // Each earlier pass added exactly one level, so i is also the number kept: a bad entry
            // 3 leaves levels 0, 1 and 2, and the message says 3.
            problems.Error(where + " entry " + std::to_string(i) + ": " + why + "; the list ends with its " +
                           std::to_string(i) + " levels before it");
            // Skipping the entry instead would move every later level down one place, and its ID
            // would no longer equal its index.
            break;
        }
        container.levels.push_back(
            std::make_shared<LevelData>(id, std::move(levelFile), std::move(infoText)));
    }
    return container;
}

PackDataGroup ReadPacks(const Json& list, const std::string& where, const Problems& problems) {
    PackDataGroup group;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        PackData pack;
        if (!e.is_object() || !Get(e, "packName", pack.packName) || !Get(e, "index", pack.index)) {
            problems.Error(where + " pack " + std::to_string(i) +
                           " is not {\"packName\", \"index\"}; it is left out");
            // Unlike a level, a bad pack costs only itself: later packs move up in the list but
            // keep the index value they were read with.
            continue;
        }
        group.packsData.push_back(std::move(pack));
    }
    return group;
}

// Grows the four lists together, so the size of levelsNormal speaks for all of them. It never
// shrinks them, since languages may come in any order: index 2 on an empty catalogue makes three
// slots, and 0 and 1 stay at their defaults unless listed later. The index must not be negative.
void EnsureSize(Catalogue& c, int index) {
    const size_t n = static_cast<size_t>(index) + 1;
    if (c.levelsNormal.size() >= n) return;
    c.languageNames.resize(n);
    c.packsDataGroup.resize(n);
    c.levelsNormal.resize(n);
    c.levelsDaily.resize(n);
}

}  // namespace

bool Catalogue::Parse(std::string_view text, std::string_view resourceName, Catalogue& out) {
    const Problems problems(resourceName);
    try {
        Json root;
        std::string error;
        if (!SafeJson::Parse(text, root, error, kMaxBytes)) {
            problems.Error("cannot be read: " + error + "; no levels are offered");
            return false;
        }
        int format = 0;
        const Json& doc = root;
        const bool isObject = doc.is_object();
        const auto languagesIt = isObject ? doc.find("languages") : doc.end();
        // Evaluation stops at the first true test, so members are looked up only in an object and
        // the iterator is dereferenced only once it is known not to be the end.
        if (!isObject || !Get(doc, "format", format) || format != kFormat || languagesIt == doc.end() ||
            !languagesIt->is_array()) {
            problems.Error("is not a catalogue of format " + std::to_string(kFormat) +
                           " (an object with \"format\" and a \"languages\" array); no levels are offered");
            return false;
        }
        Catalogue c;
        std::vector<bool> seen;
        const Json& languages = *languagesIt;
        for (size_t i = 0; i < languages.size(); ++i) {
            const Json& lang = languages[i];
            int index = -1;
            if (!lang.is_object() || !Get(lang, "index", index) || index < 0 || index >= kMaxLanguages) {
                problems.Error("language entry " + std::to_string(i) + " has no \"index\" from 0 to " +
                               std::to_string(kMaxLanguages - 1) + "; it is left out");
                continue;
            }
            if (static_cast<size_t>(index) < seen.size() && seen[static_cast<size_t>(index)]) {
                problems.Error("language " + std::to_string(index) + " is listed twice; entry " +
                               std::to_string(i) + " is left out");
                continue;
            }
            if (seen.size() <= static_cast<size_t>(index)) seen.resize(static_cast<size_t>(index) + 1);
            // Marked before the contents are read, so the first entry with an index holds it even
            // if its lists turn out to be bad.
            seen[static_cast<size_t>(index)] = true;
            EnsureSize(c, index);
            const size_t at = static_cast<size_t>(index);
            const std::string where = "language " + std::to_string(index);

            if (auto it = lang.find("name");
                it != lang.end() && !JsonRecord::ReadValue(*it, c.languageNames[at]))
                problems.Error(where + ": \"name\" is not a string");
            if (auto it = lang.find("packs"); it != lang.end()) {
                if (it->is_array())
                    c.packsDataGroup[at] = ReadPacks(*it, where, problems);
                else
                    problems.Error(where + ": \"packs\" is not an array; the language has no packs");
            }
            // An empty array still gives the language a level list, with nothing in it; an absent
            // or wrongly typed member leaves nullopt, which DataGameContainer::IsLevelNull reports
            // as null.
            if (auto it = lang.find("levels"); it != lang.end()) {
                if (it->is_array())
                    c.levelsNormal[at] = ReadLevels(*it, where + " levels", problems);
                else
                    problems.Error(where + ": \"levels\" is not an array; the language has no levels");
            }
            if (auto it = lang.find("dailyLevels"); it != lang.end()) {
                if (it->is_array())
                    c.levelsDaily[at] = ReadLevels(*it, where + " dailyLevels", problems);
                else
                    problems.Error(where +
                                   ": \"dailyLevels\" is not an array; the language has no daily levels");
            }
        }
        out = std::move(c);
        return true;
    } catch (const std::exception& e) {
        problems.Error(std::string("cannot be read: ") + e.what() + "; no levels are offered");
    } catch (...) {
        problems.Error("cannot be read; no levels are offered");
    }
    return false;
}
