#include "ads/LocalInterstitialAd.h"

#include <utility>

#include "ads/LocalAdProvider.h"
#include "engine/Log.h"

LocalInterstitialAd::LocalInterstitialAd(std::weak_ptr<LocalAdProvider> provider, std::string unitId)
    : provider_(std::move(provider)), unitId_(std::move(unitId)) {}

void LocalInterstitialAd::LoadAd(const AdRequest& request) {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        engine::Log::Error("[LocalAdProvider] Interstitial load after the ad provider was shut down");
        return;
    }
    uint64_t generation = state_.BeginLoad(false);
    if (generation == 0) return;  // already loading or ready
    provider->AnswerLoad(LocalAdProvider::AdKind::Interstitial, unitId_, request,
                         [self = shared_from_this(), generation](bool ok, const std::string& message) {
                             if (!self->state_.FinishLoad(generation, ok)) return;
                             if (ok) {
                                 self->OnAdLoaded.Invoke();
                             } else {
                                 self->OnAdFailedToLoad.Invoke(message);
                             }
                         });
}

void LocalInterstitialAd::Show() {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        engine::Log::Error("[LocalAdProvider] Interstitial shown after the ad provider was shut down");
        return;
    }
    if (!provider->CanShowFullScreen()) {
        engine::Log::Warning("[LocalAdProvider] Interstitial not shown: another full-screen ad is showing");
        return;
    }
    if (!state_.Consume()) {
        engine::Log::Warning("[LocalAdProvider] Interstitial shown before it was loaded");
        return;
    }
    provider->ShowInterstitial(shared_from_this());
}
