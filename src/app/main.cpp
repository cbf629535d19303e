// The game. Until the game's own scene is in place it shows the demo scene of the front end.
#include "app/DemoScene.h"
#include "platform/Application.h"

int main(int argc, char** argv) { return platform::RunApp(argc, argv, app::BuildDemoScene); }
