#pragma once
// An entry of the reward popup's input data (after the icon) that marks the prize as the player's
// already: the daily gift's, from the moment the wheel stopped. The popup then pays it however it
// closes (claim, the doubling button, or closed otherwise); doubling adds the same amount again when
// the video pays. `paid` runs once, right after the prize was paid.
#include <functional>

struct OwnedPrize {
    std::function<void()> paid;
};
