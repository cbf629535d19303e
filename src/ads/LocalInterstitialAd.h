#pragma once
// An interstitial of the local ad provider: a house ad card over the whole screen that the player may
// close once its countdown has run out.
#include <memory>
#include <string>

#include "ads/InterstitialAd.h"
#include "ads/LocalAdState.h"

class LocalAdProvider;

class LocalInterstitialAd final : public InterstitialAd,
                                  public std::enable_shared_from_this<LocalInterstitialAd> {
  public:
    LocalInterstitialAd(std::weak_ptr<LocalAdProvider> provider, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_.IsLoaded(); }
    void Show() override;
    void Destroy() override { state_.MarkDestroyed(); }

    const std::string& unitId() const { return unitId_; }
    LocalAdState& state() { return state_; }

  private:
    std::weak_ptr<LocalAdProvider> provider_;
    std::string unitId_;
    LocalAdState state_;
};
