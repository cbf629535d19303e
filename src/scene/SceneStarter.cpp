#include "scene/SceneStarter.h"

#include <utility>

void SceneStarter::Start() {
    if (started_) return;
    started_ = true;
    // A step may add more steps; they run after the ones already listed.
    for (size_t i = 0; i < actions.size(); ++i) {
        std::function<void()> step = actions[i];
        if (step) step();
    }
}
