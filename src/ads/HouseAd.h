#pragma once
// One of the game's own ads (a creative of the local ad provider): what it promotes, in a title, a
// line of text and a call to action, with an icon and an accent colour. The scene may replace the list;
// the defaults promote the game's own features, with their texts in every interface language.
//
// Languages are the interface languages by index, in the order of the language file: 0 English,
// 1 Spanish, 2 Portuguese, 3 German, 4 French. The ad's own title, subtitle and buttonText are what a
// language without texts of its own shows (English for the defaults).
#include <string>
#include <vector>

#include "engine/Math.h"

struct HouseAd {
    // The texts of one language.
    struct Texts {
        std::string title;
        std::string subtitle;
        std::string buttonText;
    };

    std::string id;  // what a tap should open ("daily", "themes", "quests", "gift")
    std::string title;
    std::string subtitle;
    std::string buttonText;
    std::string icon;  // sprite under assets/sprites, drawn white on the accent colour
    engine::Color accent = engine::Color::FromBytes(76, 111, 255);
    std::vector<Texts> translations;  // by language index; an empty text keeps the ad's own

    // This ad with the texts of `language` (its own texts for a language it has none for).
    HouseAd InLanguage(int language) const;

    static std::vector<HouseAd> Defaults();
};
