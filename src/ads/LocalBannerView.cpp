#include "ads/LocalBannerView.h"

#include <utility>

#include "ads/LocalAdProvider.h"
#include "engine/Log.h"

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdProvider> provider, std::string unitId, AdSize size,
                                 AdPosition position)
    : provider_(std::move(provider)), unitId_(std::move(unitId)), size_(size), position_(position) {}

bool LocalBannerView::IsDestroyed() const {
    return state_.IsDestroyed() || provider_.expired();
}

void LocalBannerView::LoadAd(const AdRequest& request) {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        engine::Log::Error("[LocalAdProvider] Banner load after the ad provider was shut down");
        return;
    }
    // A banner may load again at any time: the new answer replaces the old one.
    uint64_t generation = state_.BeginLoad(true);
    if (generation == 0) return;
    provider->AnswerLoad(LocalAdProvider::AdKind::Banner, unitId_, request,
                         [self = shared_from_this(), generation](bool ok, const std::string& message) {
                             if (!self->state_.FinishLoad(generation, ok)) return;
                             if (ok) {
                                 self->OnAdLoaded.Invoke();
                             } else {
                                 self->OnAdFailedToLoad.Invoke(message);
                             }
                         });
}
