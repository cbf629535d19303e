// The game: the platform's front end around the game's scene.
#include "platform/Application.h"
#include "scene/GameScene.h"
#ifdef __EMSCRIPTEN__
#include "platform/WebApplication.h"
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a browser: starts the page's frame loop and returns; the game runs on in the page.
    return platform::RunWebApp(argc, argv, [](engine::Engine& engine) { BuildGameScene(engine); });
#else
    return platform::RunApp(argc, argv, [](engine::Engine& engine) { BuildGameScene(engine); });
#endif
}
