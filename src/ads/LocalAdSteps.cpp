/*
 * Joins the local ads to the provider: it resolves their weak pointer to it and decides whether a
 * loaded ad may be used up for a show.
 */
#include "ads/LocalAdSteps.h"

#include "engine/Log.h"

std::shared_ptr<LocalAdProvider> LocalAdSteps::Provider(const std::weak_ptr<LocalAdProvider>& provider,
                                                        const std::string& what) {
    std::shared_ptr<LocalAdProvider> locked = provider.lock();
    if (!locked) engine::Log::Error("[LocalAdProvider] " + what + " after the ad provider was shut down");
    return locked;
}

bool LocalAdSteps::ConsumeForShow(const LocalAdProvider& provider, LocalAdState& state,
                                  const std::string& ad) {
    // Tested before Consume, so that an ad turned away because the screen is taken stays loaded
    // for a later Show.
    if (!provider.CanShowFullScreen()) {
        engine::Log::Warning("[LocalAdProvider] " + ad + " not shown: another full-screen ad is showing");
        return false;
    }
    if (!state.Consume()) {
        engine::Log::Warning("[LocalAdProvider] " + ad + " shown before it was loaded");
        return false;
    }
    return true;
}
