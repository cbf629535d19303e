#pragma once
// The texts the house-ad overlay draws around an ad, in one interface language: the badge of the
// full-screen card, the small tag of the banner and the rewarded video's status line ({0}: whole
// seconds left). Defaults() gives them by language index, in the order of the language file
// (0 English, 1 Spanish, 2 Portuguese, 3 German, 4 French).
#include <string>
#include <vector>

struct AdTexts {
    std::string adBadge = "AD";
    std::string testAdBadge = "TEST AD";  // units of the test identifiers
    std::string bannerTag = "Ad";
    std::string rewardCountdown = "Reward in {0} s";
    std::string rewardEarned = "Reward earned!";

    static std::vector<AdTexts> Defaults();
};
