#pragma once
// The packs of one language.
#include <vector>

#include "data/PackData.h"

struct PackDataGroup {
    std::vector<PackData> packsData;
};
