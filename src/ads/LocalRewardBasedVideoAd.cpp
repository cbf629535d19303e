/*
 * Runs a rewarded video object that is loaded again after a show instead of being replaced.
 */
#include "ads/LocalRewardBasedVideoAd.h"

#include <utility>

#include "ads/LocalAdSteps.h"

LocalRewardBasedVideoAd::LocalRewardBasedVideoAd(std::weak_ptr<LocalAdProvider> provider)
    : provider_(std::move(provider)) {}

void LocalRewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    std::shared_ptr<LocalAdProvider> provider = LocalAdSteps::Provider(provider_, "Rewarded video load");
    if (!provider) return;
    uint64_t generation = state_.BeginLoad(false);
    if (generation == 0) return;  // a video is loading or ready: keep it
    // Set only once the load is accepted, so that a refused request can't change the unit of the
    // video being kept.
    unitId_ = unitId;
    LocalAdSteps::AnswerLoad(*provider, LocalAdProvider::AdKind::RewardedVideo, unitId, request,
                             shared_from_this(), generation);
}

void LocalRewardBasedVideoAd::Show() {
    std::shared_ptr<LocalAdProvider> provider = LocalAdSteps::Provider(provider_, "Rewarded video shown");
    // The load is spent here, so the next LoadAd is accepted even while this video is on screen.
    if (!provider || !LocalAdSteps::ConsumeForShow(*provider, state_, "Rewarded video")) return;
    provider->ShowRewardedVideo(shared_from_this());
}
