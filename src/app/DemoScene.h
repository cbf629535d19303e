#pragma once
// A stand-in scene for the desktop program until the game's own scene exists: a header with back,
// settings and gold buttons, a title with a shine sweep, a 12 x 12 board of letter tiles (tile_X_Y)
// with found words under capsules, a word panel of letter cells, and bursts of sparkles on taps.
// Dragging across the board selects a straight line of letters; a hidden word found that way stays
// under its capsule and fills its cells. The back key (or the back button) quits.
namespace engine {
class Engine;
}

namespace app {

void BuildDemoScene(engine::Engine& engine);

}  // namespace app
