#pragma once
// The gallery's scenarios: each one plays a fresh game (GallerySession, already past its first start
// and in the language of the run) into the state its pictures need, with the game's own operations,
// and takes its pictures along the way through `snap`. Pictures are grouped by the screen or popup
// they show ("game", "popup win", ...); names are file names, the same in every language.
#include <functional>
#include <string>
#include <vector>

namespace gallery {

class GallerySession;

// Takes the picture of the current frame.
using Snap =
    std::function<void(const std::string& group, const std::string& name, const std::string& caption)>;

struct GalleryScenario {
    std::string name;
    bool adsLoad = false;     // house ads load (the ads scenarios)
    bool showBanner = false;  // the banner shows after start
    std::function<void(GallerySession& game, const Snap& snap)> run;
};

// Every scenario, in the order of the gallery.
const std::vector<GalleryScenario>& GalleryScenarios();

// The groups in the order the index lists them (a group not named here comes last).
const std::vector<std::string>& GalleryGroupOrder();

}  // namespace gallery
