#pragma once
// What a rewarded video reports when it was watched to the end.
#include <string>

struct AdReward {
    std::string type;
    double amount = 0;
};
