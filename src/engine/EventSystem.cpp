#include "engine/EventSystem.h"

namespace engine {
void EventSystem::Process(const std::vector<PointerInput>&) {}
}  // namespace engine
