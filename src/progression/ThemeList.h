#pragma once
// The game's theme list as the theme tool writes it (assets/themes.json): per theme its record, its
// full-screen background and its palette. The scene reads it once when it builds the themes screen.
//
//   ThemeList list;
//   std::string error;
//   if (!ThemeList::Read(text, list, error)) engine::Log::Error(...);
//
// A theme whose themeIndex is not its position, or a colour that is not "#RRGGBB[AA]", makes the
// whole list unreadable (the themes must stay in step with the unlock keys "Theme_{0}").
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "progression/ThemeData.h"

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
    ThemeData data;          // data.theme is the preview picture
    std::string background;  // the full-screen picture
    ThemePalette palette;
};

struct ThemeList {
    static constexpr const char* RESOURCE_PATH = "themes";

    std::vector<ThemeEntry> themes;

    static bool Read(std::string_view text, ThemeList& out, std::string& error);
    // The records, in order.
    std::vector<ThemeData> Records() const;
    std::vector<std::string> Backgrounds() const;
};
