// The game: the platform's front end around the game's scene.
#include "platform/Application.h"
#include "scene/GameScene.h"

int main(int argc, char** argv) {
    return platform::RunApp(argc, argv, [](engine::Engine& engine) { BuildGameScene(engine); });
}
