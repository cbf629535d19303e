#pragma once
// The prize of the gift wheel between the moment the wheel stops and its payment, kept in the save
// store under "GiftPrize" as {"rewardID":..,"reward":..,"icon":..} (empty text once paid). The prize
// is the player's as soon as the wheel stands: when the game is quit before the reward popup paid it,
// the next start pays it (PayLeftOver, run by the scene after start-up).
#include <optional>

#include "data/SpinData.h"

namespace engine {
class KeyValueStore;
}

class GiftPrize {
  public:
    // Keeps the prize the wheel stopped on (an error is logged when there is no store).
    static void Keep(engine::KeyValueStore* store, const SpinData& prize);
    // The prize kept and not yet paid; none when the key is absent or empty. Text that is not such a
    // record (player data is not trusted) is none too, after one warning.
    static std::optional<SpinData> Load(const engine::KeyValueStore* store);
    // The prize is paid: the key holds empty text again.
    static void Clear(engine::KeyValueStore* store);
};
