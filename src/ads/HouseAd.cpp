#include "ads/HouseAd.h"

std::vector<HouseAd> HouseAd::Defaults() {
    using engine::Color;
    return {
        {"daily", "Daily Puzzle", "A new quotation hides in the letters every day.", "PLAY TODAY",
         "calendar.svg", Color::FromBytes(76, 111, 255)},
        {"themes", "Fresh Themes", "Clear packs to unlock new colours for your board.", "SEE THEMES",
         "themes.svg", Color::FromBytes(171, 71, 188)},
        {"quests", "Quests", "Finish quests and collect bonus gold.", "VIEW QUESTS", "quests.svg",
         Color::FromBytes(38, 166, 154)},
        {"gift", "Daily Gift", "Spin the wheel once a day for a free reward.", "SPIN NOW", "gift.svg",
         Color::FromBytes(255, 112, 67)},
    };
}
