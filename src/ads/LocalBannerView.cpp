/*
 * Passes a banner's loads to the provider and tracks their state; the drawing is done elsewhere.
 */
#include "ads/LocalBannerView.h"

#include <utility>

#include "ads/LocalAdSteps.h"

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdProvider> provider, std::string unitId, AdSize size,
                                 AdPosition position)
    : provider_(std::move(provider)), unitId_(std::move(unitId)), size_(size), position_(position) {}

bool LocalBannerView::IsDestroyed() const {
    // Without its provider a banner can never be drawn again, so it counts as destroyed.
    return state_.IsDestroyed() || provider_.expired();
}

void LocalBannerView::LoadAd(const AdRequest& request) {
    std::shared_ptr<LocalAdProvider> provider = LocalAdSteps::Provider(provider_, "Banner load");
    if (!provider) return;
    // A banner may load again at any time: the new answer replaces the old one.
    uint64_t generation = state_.BeginLoad(true);
    // Zero while a load is pending; an accepted reload leaves the strip undrawn until its answer
    // arrives.
    if (generation == 0) return;
    LocalAdSteps::AnswerLoad(*provider, LocalAdProvider::AdKind::Banner, unitId_, request, shared_from_this(),
                             generation);
}
