#pragma once
// The game's theme list as the theme tool writes it (assets/themes.json): per theme its record, its
// full-screen background, its palette and its name in every interface language. The scene reads it
// once when it builds the themes screen.
//
//   ThemeList list;
//   std::string error;
//   if (!ThemeList::Read(text, list, error)) engine::Log::Error(...);
//   list.ApplyLanguage(records, languageIndex);   // the records' names in that language
//
// A theme whose themeIndex is not its position, or a colour that is not "#RRGGBB[AA]", makes the
// whole list unreadable (the themes must stay in step with the unlock keys "Theme_{0}").
//
// Names: "name" is the English name; "names" (optional) maps language codes to the name in that
// language. The codes stand for the interface languages in the order of the language file, so that
// language index i reads LANGUAGE_CODES[i]; a language without a name of its own shows "name".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "data/ThemeData.h"

struct ThemePalette {
    engine::Color colorButton = engine::Color::White();
    engine::Color colorButtonDark = engine::Color::White();
    engine::Color colorButtonLight = engine::Color::White();
    engine::Color levelOdd = engine::Color::White();
    engine::Color levelEven = engine::Color::White();
    engine::Color textOnBackground = engine::Color::White();
    engine::Color textOnTint = engine::Color::White();
    engine::Color panel = engine::Color::White();
};

struct ThemeEntry {
    ThemeData data;          // data.theme is the preview picture; data.name the English name
    std::string background;  // the full-screen picture
    ThemePalette palette;
    std::vector<std::string> names;  // by language index; an empty or missing one is data.name

    // The name shown in interface language `language`.
    const std::string& NameIn(int language) const;
};

struct ThemeList {
    static constexpr const char* RESOURCE_PATH = "themes";
    // Language codes of "names", by language index (English, Spanish, Portuguese, German, French).
    static constexpr std::array<const char*, 5> LANGUAGE_CODES = {"en", "es", "pt", "de", "fr"};

    std::vector<ThemeEntry> themes;

    static bool Read(std::string_view text, ThemeList& out, std::string& error);
    // The records, in order, named in `language`.
    std::vector<ThemeData> Records(int language = 0) const;
    std::vector<std::string> Backgrounds() const;
    // Renames every record of `records` that has a theme here (by themeIndex) to its name in
    // `language`; nothing else of a record changes.
    void ApplyLanguage(std::vector<ThemeData>& records, int language) const;
};
