#pragma once
// The levels of one list (normal or daily) of one language; a level's ID is its index here. The
// records are shared so that the controller and the screens can hold on to a level.
#include <memory>
#include <vector>

#include "data/LevelData.h"

struct LevelDataContainer {
    std::vector<std::shared_ptr<LevelData>> levels;
};
