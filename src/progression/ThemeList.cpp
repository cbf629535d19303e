/*
 * Turns the JSON theme list into checked ThemeEntry values and serves records, names and
 * backgrounds from them. Read goes through the entries in order; its helpers return false with a
 * reason, to which Read adds the entry's position. The first bad entry ends the reading and
 * empties the list, so a caller gets either every theme or none. After a successful Read each
 * theme's position equals its themeIndex, and ApplyLanguage relies on that to look names up
 * directly.
 */
#include "progression/ThemeList.h"

#include "data/SafeJson.h"

namespace {

using Json = SafeJson::Json;

// Leaves `out` untouched on failure. The two messages tell a missing or non-text value from text
// that does not parse as a colour.
bool ReadColor(const Json& palette, const char* name, engine::Color& out, std::string& error) {
    auto it = palette.find(name);
    if (it == palette.end() || !it->is_string()) {
        error = std::string("palette colour \"") + name + "\" is missing";
        return false;
    }
    auto color = engine::Color::FromHex(it->get<std::string>());
    if (!color) {
        error = std::string("palette colour \"") + name + "\" is not #RRGGBB or #RRGGBBAA";
        return false;
    }
    out = *color;
    return true;
}

template <class T>
bool ReadMember(const Json& object, const char* name, T& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) {
        error = std::string("\"") + name + "\" is missing";
        return false;
    }
    // The JSON library throws when the stored type cannot become T; catching it here turns a wrong
    // type into an ordinary error text instead of letting it escape from Read.
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        error = std::string("\"") + name + "\" has the wrong type";
        return false;
    }
    return true;
}

// The theme's names by language index from its "names" object (absent: English only).
bool ReadNames(const Json& theme, ThemeEntry& entry, std::string& error) {
    // Sized before the early return, so that even a theme without "names" has one slot per
    // language. An empty slot is what makes NameIn fall back to the English name.
    entry.names.assign(ThemeList::LANGUAGE_CODES.size(), std::string());
    auto names = theme.find("names");
    if (names == theme.end()) return true;
    if (!names->is_object()) {
        error = "\"names\" is not an object of names by language";
        return false;
    }
    // Walks the known codes rather than the object's keys, so a code outside LANGUAGE_CODES is
    // ignored. A missing code is fine, but a present name that is not text fails the whole list.
    for (size_t i = 0; i < ThemeList::LANGUAGE_CODES.size(); ++i) {
        auto it = names->find(ThemeList::LANGUAGE_CODES[i]);
        if (it == names->end()) continue;
        if (!it->is_string()) {
            error = std::string("the name in \"") + ThemeList::LANGUAGE_CODES[i] + "\" is not text";
            return false;
        }
        entry.names[i] = it->get<std::string>();
    }
    return true;
}

}  // namespace

// Returns a reference into this entry, so it must not outlive the entry or a change to its names.
const std::string& ThemeEntry::NameIn(int language) const {
    if (language < 0 || language >= static_cast<int>(names.size())) return data.name;
    const std::string& name = names[static_cast<size_t>(language)];
    return name.empty() ? data.name : name;
}

bool ThemeList::Read(std::string_view text, ThemeList& out, std::string& error) {
    out.themes.clear();
    Json root;
    if (!SafeJson::Parse(text, root, error)) return false;
    auto list = root.is_object() ? root.find("themes") : root.end();
    // The object check comes first, so the iterator is only dereferenced when it came from a real
    // "themes" search.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        error = "no \"themes\" list";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        ThemeEntry entry;
        std::string why;
        const std::string where = "theme " + std::to_string(i) + ": ";
        if (!t.is_object()) {
            error = where + "not an object";
            out.themes.clear();
            return false;
        }
        // Stays null both when the palette is missing and when it is not an object; either way the
        // error is "no palette".
        const Json* palette = nullptr;
        if (auto p = t.find("palette"); p != t.end() && p->is_object()) palette = &*p;
        // The chain stops at the first failure, so `why` names the first bad member. All six are
        // required.
        bool ok = ReadMember(t, "name", entry.data.name, why) &&
                  ReadMember(t, "themeIndex", entry.data.themeIndex, why) &&
                  ReadMember(t, "levelRequestUnlockTheme", entry.data.levelRequestUnlockTheme, why) &&
                  ReadMember(t, "themeComingSoon", entry.data.themeComingSoon, why) &&
                  ReadMember(t, "thumbnail", entry.data.theme, why) &&
                  ReadMember(t, "background", entry.background, why);
        if (ok && !palette) {
            why = "no palette";
            ok = false;
        }
        // Testing `ok` first is what keeps a null palette from being dereferenced.
        ok = ok && ReadColor(*palette, "colorButton", entry.palette.colorButton, why) &&
             ReadColor(*palette, "colorButtonDark", entry.palette.colorButtonDark, why) &&
             ReadColor(*palette, "colorButtonLight", entry.palette.colorButtonLight, why) &&
             ReadColor(*palette, "levelOdd", entry.palette.levelOdd, why) &&
             ReadColor(*palette, "levelEven", entry.palette.levelEven, why) &&
             ReadColor(*palette, "textOnBackground", entry.palette.textOnBackground, why) &&
             ReadColor(*palette, "textOnTint", entry.palette.textOnTint, why) &&
             ReadColor(*palette, "panel", entry.palette.panel, why);
        // Position 2 holding themeIndex 3 fails with "theme 2: themeIndex 3 is not its position".
        // Gaps and duplicates are caught by the same test.
        if (ok && entry.data.themeIndex != static_cast<int>(i)) {
            why = "themeIndex " + std::to_string(entry.data.themeIndex) + " is not its position";
            ok = false;
        }
        // 0 is allowed: ThemeItem::Setup treats it as unlocked from the start.
        if (ok && entry.data.levelRequestUnlockTheme < 0) {
            why = "a negative requirement";
            ok = false;
        }
        if (!ok) {
            error = where + why;
            out.themes.clear();
            return false;
        }
        if (!ReadNames(t, entry, why)) {
            error = where + why;
            out.themes.clear();
            return false;
        }
        // The records travel without their palette, so the tint that the screen and the rows use
        // is copied into the record.
        entry.data.colorButton = entry.palette.colorButton;
        out.themes.push_back(std::move(entry));
    }
    // An empty array counts as a failure, so true promises at least one theme.
    if (out.themes.empty()) {
        error = "the list is empty";
        return false;
    }
    return true;
}

// Only the copies are renamed; the entries keep the English name, which later calls need as their
// fallback.
std::vector<ThemeData> ThemeList::Records(int language) const {
    std::vector<ThemeData> out;
    for (const ThemeEntry& e : themes) {
        out.push_back(e.data);
        out.back().name = e.NameIn(language);
    }
    return out;
}

// Matches by themeIndex, not by place in `records`, so a partial or reordered set works too.
// Records with an index outside the list keep their name.
void ThemeList::ApplyLanguage(std::vector<ThemeData>& records, int language) const {
    for (ThemeData& record : records)
        if (record.themeIndex >= 0 && record.themeIndex < static_cast<int>(themes.size()))
            record.name = themes[static_cast<size_t>(record.themeIndex)].NameIn(language);
}

std::vector<std::string> ThemeList::Backgrounds() const {
    std::vector<std::string> out;
    for (const ThemeEntry& e : themes) out.push_back(e.background);
    return out;
}
