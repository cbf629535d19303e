#pragma once
// Where the game's packaged assets live: $WS_ASSETS_DIR when set, else "assets" next to the executable,
// else the installed data folder (../share/wordsearch/assets from the executable), else the source tree's.
#include <filesystem>

namespace platform {

std::filesystem::path FindAssetsDir();

}  // namespace platform
