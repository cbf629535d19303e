#pragma once
// The whole game scene: BuildGameScene(engine) is what main() hands to the platform, and what the
// tests build on a temporary store.
//
// Build order:
//   1. the canvas and its layers (SceneContext: background, screens, header, popups, effects,
//      templates), the catalogue (DataGameContainer), the screen watcher, sound, sprites, effects and
//      the praise banner (active at once: they need no configuration)
//   2. the central managers, inactive: GameManager with its settings, the first-play record, the
//      language rows, the level colours and the calendar reward tiers; ScreenObjManager (home "menu");
//      PopupManager; MobileAdsScript with the local house-ad provider
//   3. the shared header (0 back, 1 settings, 2 gold counter with its free-gold "+"), the game screen
//      "game" with its board, word list, extra-word counter, selected-word display and praise banner
//   4. the area builders (menu, levels, themes, calendar, quests, economy, tutorial, ...), each adding
//      its screens, popups and settings through the SceneContext
//   5. a first home screen "menu" with a play button, when no area builder made one
//   6. activation, in this order: PopupManager (popups initialise their lists), GameManager (its
//      start-up loads the record, languages and dictionaries; the daily gift may open), ScreenObjManager
//      (every screen initialised and hidden, "menu" shown), MobileAdsScript
//   7. in the first frame, after the controller's Start (the saved language applied): ctx.afterStart,
//      in order.
// Area builders subscribe to the controller's callbacks while they build (ctx.gm exists, inactive),
// so that the callbacks raised by its start-up (UpdateTheme, ...) reach them.
#include <functional>
#include <memory>

class AdSdk;
class GameManager;
struct SceneContext;

namespace engine {
class Engine;
}

struct GameSceneOptions {
    // The ads SDK; null makes the local house-ad provider.
    std::shared_ptr<AdSdk> adSdk;
    // Whether the banner ad is shown after start (the screens and popups then keep clear of it).
    bool showBanner = true;
    // Runs on the inactive controller after the scene set its settings, before any area builder.
    std::function<void(GameManager&)> configure;
    // Runs after the area builders and the first home screen, just before the managers are activated.
    std::function<void(SceneContext&)> beforeActivate;
};

void BuildGameScene(engine::Engine& engine);
void BuildGameScene(engine::Engine& engine, const GameSceneOptions& options);
