#pragma once
// One of the game's own ads (a creative of the local ad provider): what it promotes, in a title, a
// line of text and a call to action, with an icon and an accent colour. The scene may replace the list
// (for instance with texts of the player's language); the defaults promote the game's own features.
#include <string>
#include <vector>

#include "engine/Math.h"

struct HouseAd {
    std::string id;  // what a tap should open ("daily", "themes", "quests", "gift")
    std::string title;
    std::string subtitle;
    std::string buttonText;
    std::string icon;  // sprite under assets/sprites, drawn white on the accent colour
    engine::Color accent = engine::Color::FromBytes(76, 111, 255);

    static std::vector<HouseAd> Defaults();
};
