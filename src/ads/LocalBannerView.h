#pragma once
// A banner of the local ad provider: a house ad strip drawn by the provider's overlay while it is
// loaded, shown and not destroyed. Visible by default once loaded, as banners are.
#include <memory>
#include <string>

#include "ads/BannerView.h"
#include "ads/LocalAdState.h"

class LocalAdProvider;

class LocalBannerView final : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
  public:
    LocalBannerView(std::weak_ptr<LocalAdProvider> provider, std::string unitId, AdSize size,
                    AdPosition position);

    void LoadAd(const AdRequest& request) override;
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Destroy() override { state_.MarkDestroyed(); }
    bool IsDestroyed() const override;

    // Main thread.
    bool visible() const { return visible_; }
    bool IsLoaded() const { return state_.IsLoaded(); }
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Both threads.
    LocalAdState& state() { return state_; }

  private:
    std::weak_ptr<LocalAdProvider> provider_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    LocalAdState state_;
};
