#pragma once
// Draws the local ad provider's house ads: a top-level object kept above everything else, with
//   Banner    a strip at the bottom of the safe area (or its top) while a banner is loaded and shown:
//             icon tile, title and line of text, a call-to-action capsule and an "Ad" tag; the whole
//             strip is one button. Its height is what the safe-area layout reserves for the banner
//             (the first AdjustRectTransformForSafeArea with adjustForBannerAd), else the provider's
//             bannerHeight. It shows the next house ad every bannerRefreshSeconds.
//   Curtain   a dimmed full-screen layer that takes every tap while a full-screen ad shows, with the
//             card: a rounded hero panel in the ad's accent colour with its icon and badge, the title,
//             the line of text, and
//               interstitial    the call-to-action button, and in the corner a countdown that turns
//                               into the close button once the close delay has run out
//               rewarded video  a progress bar and "Reward in N s"; the close button shows once the
//                               card is in (closing early pays nothing); at the end "Reward earned!",
//                               and the card closes itself after the provider's rewardedCloseDelay
//             While the card comes in (kEntrance, the ad loading onto the screen) it cannot be closed.
// The back key, while a full-screen ad shows, is the ad's: it does what the close button does once that
// button is there, and nothing before (it never reaches the game behind the ad).
// Everything is drawn in the provider's current interface language (LocalAdProvider::Language, the ads'
// texts of that language: HouseAd::InLanguage, LocalAdProvider::Texts); when the language changes,
// the banner and a card on screen switch their texts in the next frame.
// Each frame it also moves the provider's clock by the unscaled frame time. Times are unscaled and the
// overlay runs while the engine is paused, so a paused game (under a full-screen ad) still plays its ads.
#include <memory>
#include <string>

#include "ads/AdTexts.h"
#include "ads/HouseAd.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalAdProvider;
class LocalBannerView;

class HouseAdOverlay : public MonoHandler {
  public:
    enum class Mode { None = 0, Interstitial = 1, RewardedVideo = 2 };

    // Main thread, by the provider.
    void Attach(std::weak_ptr<LocalAdProvider> provider) { provider_ = std::move(provider); }
    // The provider is gone: show nothing more (the object removes itself on its next frame).
    void Detach();
    void ShowInterstitial(const HouseAd& ad, bool testAd, float closeDelay);
    void ShowRewardedVideo(const HouseAd& ad, bool testAd, float duration, float closeAfterReward);

    Mode mode() const { return mode_; }
    // Whether the close button works now (and is shown).
    bool canClose() const;
    // Whether the card is still coming in (the ad loading onto the screen).
    bool loading() const { return mode_ != Mode::None && shownFor_ < entrance_; }
    float videoProgress() const;
    bool videoFinished() const { return videoFinished_; }
    float bannerHeight() const { return bannerHeight_; }
    // The ads shown, as the provider served them (before their texts are picked for the language).
    const HouseAd& bannerAd() const { return bannerAd_; }
    const HouseAd& fullScreenAd() const { return fullScreenAd_; }

    // Parts (tests, scripted play).
    engine::GameObject* banner() const { return banner_; }
    engine::Button* bannerButton() const { return bannerButton_; }
    engine::Label* bannerTitle() const { return bannerTitle_; }
    engine::Label* bannerSubtitle() const { return bannerSubtitle_; }
    engine::Label* bannerCallToAction() const { return bannerCtaLabel_; }
    engine::Label* bannerTagLabel() const { return bannerTagLabel_; }
    engine::GameObject* curtain() const { return curtain_; }
    engine::GameObject* card() const { return card_; }
    engine::Button* closeButton() const { return closeButton_; }
    engine::Button* callToAction() const { return cta_; }
    engine::Label* titleLabel() const { return title_; }
    engine::Label* subtitleLabel() const { return subtitle_; }
    engine::Label* callToActionLabel() const { return ctaLabel_; }
    engine::Label* countdownLabel() const { return countdown_; }
    engine::Label* statusLabel() const { return status_; }
    engine::Label* badgeLabel() const { return badge_; }
    engine::Image* progressFill() const { return progressFill_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    bool RunsWhilePaused() const override { return true; }
    ~HouseAdOverlay() override;
    std::string TypeName() const override { return "HouseAdOverlay"; }

  private:
    void BuildBanner();
    void BuildCard();
    void LayoutBanner(float height);
    void FillBanner(const HouseAd& ad);
    void FillCard(const HouseAd& ad, bool testAd);
    // Puts the texts of the current language on the banner, its tag and the card.
    void DrawBannerTexts();
    void DrawCardTexts();
    void SizeBannerTag();
    // The provider's language and texts (English without a provider).
    int Language() const;
    AdTexts Texts() const;
    void UpdateBanner(LocalAdProvider& provider, float dt);
    void UpdateFullScreen(LocalAdProvider& provider, float dt);
    void Close(bool viaCallToAction);
    void HideAll();
    float ReservedBannerHeight(float fallback, float dt);

    std::weak_ptr<LocalAdProvider> provider_;

    // Banner.
    engine::GameObject* banner_ = nullptr;
    engine::Button* bannerButton_ = nullptr;
    engine::Image* bannerTile_ = nullptr;
    engine::Image* bannerIcon_ = nullptr;
    engine::Label* bannerTitle_ = nullptr;
    engine::Label* bannerSubtitle_ = nullptr;
    engine::Image* bannerCta_ = nullptr;
    engine::Label* bannerCtaLabel_ = nullptr;
    engine::GameObject* bannerTag_ = nullptr;
    engine::Label* bannerTagLabel_ = nullptr;
    std::weak_ptr<LocalBannerView> shownBanner_;
    HouseAd bannerAd_;
    float bannerHeight_ = 0;
    float bannerRefresh_ = 0;
    uint64_t layoutObjectId_ = 0;  // the safe-area layout that reserves the banner's height
    float layoutSearchIn_ = 0;

    // Full-screen card.
    engine::GameObject* curtain_ = nullptr;
    engine::CanvasGroup* curtainGroup_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* card_ = nullptr;
    engine::Image* hero_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Label* badge_ = nullptr;
    engine::Image* badgeBack_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* subtitle_ = nullptr;
    engine::Button* closeButton_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::GameObject* closeIcon_ = nullptr;
    engine::Button* cta_ = nullptr;
    engine::Image* ctaBack_ = nullptr;
    engine::Label* ctaLabel_ = nullptr;
    engine::GameObject* progress_ = nullptr;
    engine::Image* progressFill_ = nullptr;
    engine::Label* status_ = nullptr;

    Mode mode_ = Mode::None;
    HouseAd fullScreenAd_;
    bool fullScreenTestAd_ = false;
    int shownLanguage_ = 0;
    float shownFor_ = 0;
    float entrance_ = 0.25f;
    float closeDelay_ = 0;
    float duration_ = 0;
    float closeAfterReward_ = 0;
    bool videoFinished_ = false;
    float sinceFinished_ = 0;
};
