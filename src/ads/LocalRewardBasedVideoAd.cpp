#include "ads/LocalRewardBasedVideoAd.h"

#include <utility>

#include "ads/LocalAdProvider.h"
#include "engine/Log.h"

LocalRewardBasedVideoAd::LocalRewardBasedVideoAd(std::weak_ptr<LocalAdProvider> provider)
    : provider_(std::move(provider)) {}

void LocalRewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        engine::Log::Error("[LocalAdProvider] Rewarded video load after the ad provider was shut down");
        return;
    }
    uint64_t generation = state_.BeginLoad(false);
    if (generation == 0) return;  // a video is loading or ready: keep it
    unitId_ = unitId;
    provider->AnswerLoad(LocalAdProvider::AdKind::RewardedVideo, unitId, request,
                         [self = shared_from_this(), generation](bool ok, const std::string& message) {
                             if (!self->state_.FinishLoad(generation, ok)) return;
                             if (ok) {
                                 self->OnAdLoaded.Invoke();
                             } else {
                                 self->OnAdFailedToLoad.Invoke(message);
                             }
                         });
}

void LocalRewardBasedVideoAd::Show() {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        engine::Log::Error("[LocalAdProvider] Rewarded video shown after the ad provider was shut down");
        return;
    }
    if (!provider->CanShowFullScreen()) {
        engine::Log::Warning("[LocalAdProvider] Rewarded video not shown: another full-screen ad is showing");
        return;
    }
    if (!state_.Consume()) {
        engine::Log::Warning("[LocalAdProvider] Rewarded video shown before it was loaded");
        return;
    }
    provider->ShowRewardedVideo(shared_from_this());
}
