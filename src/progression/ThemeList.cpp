#include "progression/ThemeList.h"

#include "data/SafeJson.h"

namespace {

using Json = SafeJson::Json;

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
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        error = std::string("\"") + name + "\" has the wrong type";
        return false;
    }
    return true;
}

}  // namespace

bool ThemeList::Read(std::string_view text, ThemeList& out, std::string& error) {
    out.themes.clear();
    Json root;
    if (!SafeJson::Parse(text, root, error)) return false;
    auto list = root.is_object() ? root.find("themes") : root.end();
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
        const Json* palette = nullptr;
        if (auto p = t.find("palette"); p != t.end() && p->is_object()) palette = &*p;
        bool ok = ReadMember(t, "name", entry.data.name, why) && ReadMember(t, "themeIndex", entry.data.themeIndex, why) &&
                  ReadMember(t, "levelRequestUnlockTheme", entry.data.levelRequestUnlockTheme, why) &&
                  ReadMember(t, "themeComingSoon", entry.data.themeComingSoon, why) &&
                  ReadMember(t, "thumbnail", entry.data.theme, why) && ReadMember(t, "background", entry.background, why);
        if (ok && !palette) {
            why = "no palette";
            ok = false;
        }
        ok = ok && ReadColor(*palette, "colorButton", entry.palette.colorButton, why) &&
             ReadColor(*palette, "colorButtonDark", entry.palette.colorButtonDark, why) &&
             ReadColor(*palette, "colorButtonLight", entry.palette.colorButtonLight, why) &&
             ReadColor(*palette, "levelOdd", entry.palette.levelOdd, why) &&
             ReadColor(*palette, "levelEven", entry.palette.levelEven, why) &&
             ReadColor(*palette, "textOnBackground", entry.palette.textOnBackground, why) &&
             ReadColor(*palette, "textOnTint", entry.palette.textOnTint, why) &&
             ReadColor(*palette, "panel", entry.palette.panel, why);
        if (ok && entry.data.themeIndex != static_cast<int>(i)) {
            why = "themeIndex " + std::to_string(entry.data.themeIndex) + " is not its position";
            ok = false;
        }
        if (ok && entry.data.levelRequestUnlockTheme < 0) {
            why = "a negative requirement";
            ok = false;
        }
        if (!ok) {
            error = where + why;
            out.themes.clear();
            return false;
        }
        entry.data.colorButton = entry.palette.colorButton;
        out.themes.push_back(std::move(entry));
    }
    if (out.themes.empty()) {
        error = "the list is empty";
        return false;
    }
    return true;
}

std::vector<ThemeData> ThemeList::Records() const {
    std::vector<ThemeData> out;
    for (const ThemeEntry& e : themes) out.push_back(e.data);
    return out;
}

std::vector<std::string> ThemeList::Backgrounds() const {
    std::vector<std::string> out;
    for (const ThemeEntry& e : themes) out.push_back(e.background);
    return out;
}
