/*
 * Takes an interstitial from load to show: LoadAd starts a load, and Show spends it and hands the
 * ad to the provider.
 */
#include "ads/LocalInterstitialAd.h"

#include <utility>

#include "ads/LocalAdSteps.h"

LocalInterstitialAd::LocalInterstitialAd(std::weak_ptr<LocalAdProvider> provider, std::string unitId)
    : provider_(std::move(provider)), unitId_(std::move(unitId)) {}

void LocalInterstitialAd::LoadAd(const AdRequest& request) {
    std::shared_ptr<LocalAdProvider> provider = LocalAdSteps::Provider(provider_, "Interstitial load");
    if (!provider) return;
    uint64_t generation = state_.BeginLoad(false);
    if (generation == 0) return;  // already loading or ready
    // The pending answer holds a shared_ptr to this ad, so the ad must itself be owned by one.
    LocalAdSteps::AnswerLoad(*provider, LocalAdProvider::AdKind::Interstitial, unitId_, request,
                             shared_from_this(), generation);
}

void LocalInterstitialAd::Show() {
    std::shared_ptr<LocalAdProvider> provider = LocalAdSteps::Provider(provider_, "Interstitial shown");
    // A refused show only logs; no opening or closed event follows.
    if (!provider || !LocalAdSteps::ConsumeForShow(*provider, state_, "Interstitial")) return;
    provider->ShowInterstitial(shared_from_this());
}
