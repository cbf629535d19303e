#pragma once
// The economy of the game scene: the three booster buttons of the game screen's booster bar with
// their badges and attention animations, the booster controller with its prices, and the free-gold
// popup "freegold".
//
//   BuildEconomy(ctx);   // after the game screen (with its "booster_bar") exists
//
// The bar: the object named "booster_bar" under the screens, made by the game screen. Its three
// buttons are laid out across its middle; the booster controller (an object of its own, activated
// after the managers) owns them. The controller's helpWhenSelectWrong and the board's
// visibleButtonAction reach the booster controller.
#include <array>

struct SceneContext;
class BoosterManager;
class FreeGoldPopup;

namespace engine {
class GameObject;
}

// Booster prices in gold: hint, magnifier, magic wand.
inline constexpr std::array<int, 3> BOOSTER_PRICES = {25, 40, 60};
// The sprites of the three booster buttons.
inline constexpr std::array<const char*, 3> BOOSTER_SPRITES = {"hint.svg", "magnifier.svg", "magic_wand.svg"};

void BuildEconomy(SceneContext& ctx);

// The parts, for the builder and for pictures of them in tests.
// Fills `bar` with the three booster buttons, sets the manager's hint data (with BOOSTER_PRICES),
// buttons, action buttons and animations, and connects the buttons to the manager's handlers.
void BuildBoosterButtons(engine::GameObject* bar, BoosterManager& manager);
// The free-gold window under `parent` (inactive), ready to be registered as "freegold".
FreeGoldPopup* BuildFreeGoldPopup(engine::GameObject* parent);
