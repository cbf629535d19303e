#pragma once
// Routes the one pointer to the scene's raycast targets (filled in by the widget layer).
#include <vector>

#include "engine/Input.h"

namespace engine {

class Scene;

class EventSystem {
public:
    explicit EventSystem(Scene* scene) : scene_(scene) {}
    void Process(const std::vector<PointerInput>& events);

private:
    Scene* scene_;
};

}  // namespace engine
