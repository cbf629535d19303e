#pragma once
// A template ("prefab"): a factory that builds a fresh object tree under the given parent and returns
// its root. Pools and lists instantiate their items through one; the scene defines them.
#include <functional>

#include "engine/GameObject.h"

using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;
