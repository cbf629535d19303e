#pragma once
// The ad provider's published test identifiers. Requests made with them always get test ads, which are
// marked as such and never count as real impressions; the game uses them whenever its own identifier
// settings are left empty.
#include <string>

struct AdTestIdentifiers {
    std::string appId = "house-app~0000000000";
    std::string bannerId = "house-app/banner-test";
    std::string interstitialId = "house-app/interstitial-test";
    std::string rewardedVideoId = "house-app/rewarded-test";

    bool IsTestUnit(const std::string& unitId) const {
        return unitId == bannerId || unitId == interstitialId || unitId == rewardedVideoId;
    }
};
