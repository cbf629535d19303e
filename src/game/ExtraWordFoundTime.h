#pragma once
// An extra word of the progress record with the game time (seconds) at which it was recorded: a
// word selected again within 2 s of that does not pulse the counter.
#include <string>

struct ExtraWordFoundTime {
    std::string word;
    float time = 0;
};
