#pragma once
// The load and show steps the local ads (banner, interstitial, rewarded video) share: reaching the
// provider, asking it for an answer to a load, and the checks before a full-screen ad is shown.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdRequest.h"
#include "ads/LocalAdProvider.h"
#include "ads/LocalAdState.h"

class LocalAdSteps {
  public:
    // The provider, or null with "[LocalAdProvider] <what> after the ad provider was shut down" logged
    // (`what` names the ad and the call, e.g. "Interstitial load").
    static std::shared_ptr<LocalAdProvider> Provider(const std::weak_ptr<LocalAdProvider>& provider,
                                                     const std::string& what);

    // Asks the provider to answer load `generation` of `ad`; a current answer raises the ad's
    // OnAdLoaded or OnAdFailedToLoad, a stale one is dropped.
    template <class Ad>
    static void AnswerLoad(LocalAdProvider& provider, LocalAdProvider::AdKind kind, const std::string& unitId,
                           const AdRequest& request, std::shared_ptr<Ad> ad, uint64_t generation) {
        provider.AnswerLoad(kind, unitId, request,
                            [self = std::move(ad), generation](bool ok, const std::string& message) {
                                if (!self->state().FinishLoad(generation, ok)) return;
                                if (ok) {
                                    self->OnAdLoaded.Invoke();
                                } else {
                                    self->OnAdFailedToLoad.Invoke(message);
                                }
                            });
    }

    // Whether a full-screen ad named `ad` (e.g. "Interstitial") may show now: no other full-screen ad
    // is showing and it was loaded (the load is then used up). Logs a warning when not.
    static bool ConsumeForShow(const LocalAdProvider& provider, LocalAdState& state, const std::string& ad);
};
