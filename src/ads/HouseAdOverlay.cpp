/*
 * Draws the ads over the game: a banner strip and a full-screen card, both built once in Awake and
 * then refilled for each ad. The two Show methods fill the card, set mode_ and reset its timers;
 * Update then moves the provider's clock, fetches the banner to draw and times the card. Close is
 * the way out of a full-screen ad that reports back to the provider, while HideAll and Detach end
 * it silently. The provider is held weakly, and once it is gone the next Update destroys the
 * overlay's object.
 */
#include "ads/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/LocalAdProvider.h"
#include "ads/LocalBannerView.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/TemplateHelpers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Color kInk = Color::FromBytes(46, 52, 64);
constexpr Color kMuted = Color::FromBytes(107, 114, 128);
constexpr Color kEarned = Color::FromBytes(46, 158, 91);
constexpr Color kTrack = Color::FromBytes(230, 234, 242);
constexpr float kCardWidth = 860;
// BuildCard places the card's parts by fixed offsets from its edges, so a new size here means
// going through those offsets as well.
constexpr float kCardHeight = 1160;
constexpr float kTrackWidth = 680;
constexpr float kTrackHeight = 32;
constexpr float kEntrance = 0.25f;       // seconds of the card's fade and zoom in (it cannot close before)
constexpr float kLayoutSearchEvery = 1;  // seconds between looks for the safe-area layout

// The text may shrink to half of maxSize to fit, but not below 8: a maximum of 40 goes down to 20,
// one of 12 stops at 8.
engine::Label* AddLabel(GameObject* o, float maxSize, Color color, bool bold,
                        engine::HorizontalAlign align = engine::HorizontalAlign::Center, bool wrap = false) {
    engine::Label* label =
        TemplateHelpers::AddLabel(o, color, bold ? engine::FontStyle::Bold : engine::FontStyle::Normal, wrap);
    label->SetAutoSize(true, std::max(8.0f, maxSize * 0.5f), maxSize);
    label->SetAlignment(align, engine::VerticalAlign::Middle);
    // Ad texts are shown as written, with no markup read from them.
    label->SetRichText(false);
    return label;
}

// Accepts null and does nothing when the state is already right, so the update methods can call it
// every frame.
void SetActive(GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

// Reports only if OnDestroy or Detach has not emptied provider_ before, so the provider hears of
// the end once.
HouseAdOverlay::~HouseAdOverlay() {
    if (std::shared_ptr<LocalAdProvider> provider = provider_.lock()) provider->OverlayGone(this);
}

// With provider_ empty the next Update takes the overlay down, and with mode_ at None a Close
// before then does nothing.
void HouseAdOverlay::Detach() {
    // May run while the scene goes down: touch no object here, the next frame hides and removes them.
    provider_.reset();
    mode_ = Mode::None;
}

// Emptying the pointer after the report keeps the destructor from making it again.
void HouseAdOverlay::OnDestroy() {
    if (std::shared_ptr<LocalAdProvider> provider = provider_.lock()) provider->OverlayGone(this);
    provider_.reset();
}

// The banner's parts get no sizes here: UpdateBanner lays them out once it knows the height.
void HouseAdOverlay::Awake() {
    rectTransform()->StretchToParent();
    BuildBanner();
    BuildCard();
    HideAll();
}

// Tells the provider nothing, unlike Close.
void HouseAdOverlay::HideAll() {
    mode_ = Mode::None;
    SetActive(banner_, false);
    SetActive(curtain_, false);
}

// ---- Building.

void HouseAdOverlay::BuildBanner() {
    banner_ = GameObject::Create("Banner", gameObject());
    TemplateHelpers::AddImage(banner_, "", Color::White(), 0, true);
    bannerButton_ = banner_->AddComponent<engine::Button>();
    bannerButton_->pressedScale = 1;  // the strip stays put; its capsule is what looks pressed
    // Reads bannerAd_ at the time of the tap, so the ad reported is the one on the strip then,
    // even after several refreshes.
    bannerButton_->onClick.AddListener([this] {
        if (std::shared_ptr<LocalAdProvider> provider = provider_.lock()) provider->BannerClicked(bannerAd_);
    });

    GameObject* line = GameObject::Create("Hairline", banner_);
    line->rectTransform()->SetAnchors({0, 1}, {1, 1});
    line->rectTransform()->SetPivot({0.5f, 1});
    line->rectTransform()->SetAnchoredPosition({0, 0});
    line->rectTransform()->SetSizeDelta({0, 2});
    TemplateHelpers::AddImage(line, "", Color(0, 0, 0, 0.12f));

    GameObject* tile = GameObject::Create("IconTile", banner_);
    bannerTile_ = TemplateHelpers::AddImage(tile, "shape:rounded", Color::White());
    GameObject* icon = GameObject::Create("Icon", tile);
    bannerIcon_ = TemplateHelpers::AddImage(icon, "", Color::White());
    bannerIcon_->preserveAspect = true;

    bannerTitle_ =
        AddLabel(GameObject::Create("Title", banner_), 40, kInk, true, engine::HorizontalAlign::Left);
    bannerSubtitle_ = AddLabel(GameObject::Create("Subtitle", banner_), 30, kMuted, false,
                               engine::HorizontalAlign::Left, true);
    bannerSubtitle_->SetLineSpacing(0.95f);

    GameObject* cta = GameObject::Create("CallToAction", banner_);
    bannerCta_ = TemplateHelpers::AddImage(cta, "shape:capsule", Color::White());
    GameObject* ctaText = GameObject::Create("Text", cta);
    ctaText->rectTransform()->StretchToParent();
    bannerCtaLabel_ = AddLabel(ctaText, 30, Color::White(), true);

    bannerTag_ = GameObject::Create("AdTag", banner_);
    TemplateHelpers::AddImage(bannerTag_, "shape:rounded", Color::FromBytes(255, 181, 49), 6);
    GameObject* tagText = GameObject::Create("Text", bannerTag_);
    tagText->rectTransform()->StretchToParent();
    bannerTagLabel_ = AddLabel(tagText, 18, kInk, true);
    // A starting word, so that the tag can be measured; DrawBannerTexts replaces it when the
    // provider's word differs.
    bannerTagLabel_->SetText(AdTexts{}.bannerTag);
}

// Every measure is a fraction of the height, so the strip scales as a whole. For h = 100 the
// padding is 14, the tile 72 and the capsule 190 wide; the texts then run from 111.2 units off the
// left edge to 229.2 off the right.
void HouseAdOverlay::LayoutBanner(float h) {
    // Set before anything else, because SizeBannerTag reads it below and UpdateBanner compares
    // with it to see whether a new layout is due.
    bannerHeight_ = h;
    float pad = h * 0.14f;
    float tile = h - 2 * pad;
    float ctaWidth = h * 1.9f;
    float left = pad * 1.6f + tile + pad * 1.2f;
    float right = pad * 1.6f + ctaWidth + pad * 1.2f;

    bannerTile_->rectTransform()->SetAnchoredRect({0, 0.5f}, {0, 0.5f}, {pad * 1.6f, 0}, {tile, tile});
    bannerTile_->cornerRadius = tile * 0.26f;
    bannerIcon_->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                  {tile * 0.6f, tile * 0.6f});

    // y0 and y1 count from the strip's middle line, up being positive. For h = 100 the title lies
    // 4 to 42 above it and the subtitle 2 to 40 below.
    auto place = [&](engine::Label* label, float y0, float y1, float maxSize) {
        engine::RectTransform* rt = label->rectTransform();
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetOffsetMin({left, y0});
        // Negative, as the offset runs inwards from the right edge.
        rt->SetOffsetMax({-right, y1});
        label->SetAutoSize(true, std::max(8.0f, maxSize * 0.55f), maxSize);
    };
    place(bannerTitle_, h * 0.04f, h * 0.42f, h * 0.27f);
    place(bannerSubtitle_, -h * 0.40f, -h * 0.02f, h * 0.2f);
    // A long line of text takes two smaller lines rather than running under the call to action.
    bannerSubtitle_->SetAutoSize(true, std::max(8.0f, h * 0.1f), h * 0.17f);

    bannerCta_->rectTransform()->SetAnchoredRect({1, 0.5f}, {1, 0.5f}, {-pad * 1.6f, 0},
                                                 {ctaWidth, h * 0.5f});
    bannerCtaLabel_->SetAutoSize(true, std::max(8.0f, h * 0.1f), h * 0.19f);
    // The label is stretched over the capsule, so these offsets are side margins that keep the
    // text off the round ends.
    bannerCtaLabel_->rectTransform()->SetOffsetMin({h * 0.12f, 0});
    bannerCtaLabel_->rectTransform()->SetOffsetMax({-h * 0.12f, 0});

    SizeBannerTag();
}

void HouseAdOverlay::SizeBannerTag() {
    // As wide as its word: "Ad" takes the smallest tag, "Werbung" a longer one.
    const float h = bannerHeight_ > 0 ? bannerHeight_ : 150;
    // For h = 150 the tag is at least 45 wide and adds 15 to its word: a word of 20 gives 45, one
    // of 40 gives 55. The text must be set before this, since its width is measured here.
    const float width = std::max(h * 0.3f, h * 0.1f + bannerTagLabel_->preferredWidth());
    bannerTag_->rectTransform()->SetAnchoredRect({0, 1}, {0, 1}, {0, 0}, {width, h * 0.17f});
}

// Falls back to the first language when the provider is gone.
int HouseAdOverlay::Language() const {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    return provider ? provider->Language() : 0;
}

// Returns a copy, which is the English built-in texts when the provider is gone.
AdTexts HouseAdOverlay::Texts() const {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    return provider ? provider->Texts() : AdTexts{};
}

// Keeps the whole ad rather than the drawn texts, so that a language switch can redraw it and a
// tap can report it.
void HouseAdOverlay::FillBanner(const HouseAd& ad) {
    bannerAd_ = ad;
    bannerTile_->SetColor(ad.accent);
    bannerIcon_->sprite = ad.icon;
    // An ad without an icon leaves its coloured tile plain instead of showing an empty white
    // image.
    bannerIcon_->SetAlpha(ad.icon.empty() ? 0.0f : 1.0f);
    bannerCta_->SetColor(ad.accent);
    DrawBannerTexts();
}

// Runs for a new ad and again from Update when the language changes.
void HouseAdOverlay::DrawBannerTexts() {
    const HouseAd shown = bannerAd_.InLanguage(Language());
    bannerTitle_->SetText(shown.title);
    bannerSubtitle_->SetText(shown.subtitle);
    bannerCtaLabel_->SetText(shown.buttonText);
    const std::string tag = Texts().bannerTag;
    // The tag is measured and resized only for a new word; the layout has already sized it for the
    // current one.
    if (bannerTagLabel_->text() != tag) {
        bannerTagLabel_->SetText(tag);
        SizeBannerTag();
    }
}

// Builds the tree from back to front, since later siblings are drawn over earlier ones. The
// curtain holds the panel, the panel holds shadow and card, and the card holds the rest: fading
// the curtain fades everything, while scaling the panel leaves the curtain at full size.
void HouseAdOverlay::BuildCard() {
    curtain_ = GameObject::Create("Curtain", gameObject());
    curtain_->rectTransform()->StretchToParent();
    // The curtain takes every tap under the ad.
    TemplateHelpers::AddImage(curtain_, "", Color::FromBytes(11, 16, 34, 200), 0, true);
    curtainGroup_ = curtain_->AddComponent<engine::CanvasGroup>();

    // The panel zooms in with its card and the card's soft shadow (drawn first, below the card).
    panel_ = TemplateHelpers::Child("Panel", curtain_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20},
                                    {kCardWidth, kCardHeight});
    TemplateHelpers::AddImage(TemplateHelpers::Child("Shadow", panel_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -14},
                                                     {kCardWidth + 16, kCardHeight + 16}),
                              "shape:rounded", Color(0, 0, 0, 0.3f), 64);
    card_ = GameObject::Create("Card", panel_);
    card_->rectTransform()->StretchToParent();
    TemplateHelpers::AddImage(card_, "shape:rounded", Color::White(), 56);

    GameObject* hero =
        TemplateHelpers::Child("Hero", card_, {0.5f, 1}, {0.5f, 1}, {0, -28}, {kCardWidth - 56, 560});
    hero_ = TemplateHelpers::AddImage(hero, "shape:rounded", Color::White(), 40);
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("GlowA", hero, {0.5f, 0.5f}, {0.5f, 0.5f}, {-250, 110}, {300, 300}),
        "shape:circle", Color(1, 1, 1, 0.12f));
    TemplateHelpers::AddImage(
        TemplateHelpers::Child("GlowB", hero, {0.5f, 0.5f}, {0.5f, 0.5f}, {280, -150}, {200, 200}),
        "shape:circle", Color(1, 1, 1, 0.10f));
    GameObject* tile =
        TemplateHelpers::Child("IconTile", hero, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 250});
    TemplateHelpers::AddImage(tile, "shape:rounded", Color(1, 1, 1, 0.2f), 64);
    icon_ = TemplateHelpers::AddImage(
        TemplateHelpers::Child("Icon", tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}), "",
        Color::White());
    icon_->preserveAspect = true;

    GameObject* badge = TemplateHelpers::Child("Badge", hero, {0, 1}, {0, 1}, {28, -28}, {150, 52});
    badgeBack_ = TemplateHelpers::AddImage(badge, "shape:capsule", Color(0, 0, 0, 0.22f));
    GameObject* badgeText = GameObject::Create("Text", badge);
    badgeText->rectTransform()->StretchToParent();
    badge_ = AddLabel(badgeText, 26, Color::White(), true);

    // Placed by its centre, 82 in from the card's top right corner; at 92 across, that leaves 36
    // between the circle and the card's edges. It comes after the hero so that it lies on top of
    // it.
    GameObject* close = TemplateHelpers::Child("Close", card_, {1, 1}, {0.5f, 0.5f}, {-82, -82}, {92, 92});
    TemplateHelpers::AddImage(close, "shape:circle", Color(0, 0, 0, 0.28f), 0, true);
    closeButton_ = close->AddComponent<engine::Button>();
    // Goes through the canClose test, so a tap that comes too early does nothing.
    closeButton_->onClick.AddListener([this] { Close(false); });
    GameObject* countdown = GameObject::Create("Countdown", close);
    countdown->rectTransform()->StretchToParent();
    countdown_ = AddLabel(countdown, 42, Color::White(), true);
    closeIcon_ = TemplateHelpers::Child("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    TemplateHelpers::AddImage(closeIcon_, "close.svg", Color::White());

    title_ = AddLabel(TemplateHelpers::Child("Title", card_, {0.5f, 1}, {0.5f, 1}, {0, -620}, {760, 96}), 64,
                      kInk, true);
    subtitle_ =
        AddLabel(TemplateHelpers::Child("Subtitle", card_, {0.5f, 1}, {0.5f, 1}, {0, -724}, {740, 130}), 40,
                 kMuted, false, engine::HorizontalAlign::Center, true);

    // Shares the foot of the card with the progress bar and the status line: it covers 90 to 230
    // from the bottom, they cover 210 to 242 and 100 to 164. Each Show method turns on one set and
    // turns off the other.
    GameObject* cta =
        TemplateHelpers::Child("CallToAction", card_, {0.5f, 0}, {0.5f, 0}, {0, 90}, {600, 140});
    ctaBack_ = TemplateHelpers::AddImage(cta, "shape:capsule", Color::White(), 0, true);
    cta_ = cta->AddComponent<engine::Button>();
    // Skips the canClose test, so the call to action works during the countdown too.
    cta_->onClick.AddListener([this] { Close(true); });
    GameObject* ctaText = GameObject::Create("Text", cta);
    ctaText->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ctaText->rectTransform()->SetOffsetMin({40, 0});
    ctaText->rectTransform()->SetOffsetMax({-40, 0});
    ctaLabel_ = AddLabel(ctaText, 48, Color::White(), true);

    progress_ = TemplateHelpers::Child("Progress", card_, {0.5f, 0}, {0.5f, 0}, {0, 210},
                                       {kTrackWidth, kTrackHeight});
    TemplateHelpers::AddImage(progress_, "shape:capsule", kTrack);
    // Anchored at the left end of the track, so that it grows to the right as UpdateFullScreen
    // widens it.
    GameObject* fill =
        TemplateHelpers::Child("Fill", progress_, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kTrackHeight, kTrackHeight});
    progressFill_ = TemplateHelpers::AddImage(fill, "shape:capsule", Color::White());
    status_ = AddLabel(TemplateHelpers::Child("Status", card_, {0.5f, 0}, {0.5f, 0}, {0, 100}, {700, 64}), 38,
                       kMuted, true);
}

// Expects mode_ to be set already, and videoFinished_ to be cleared for a video, because
// DrawCardTexts reads both.
void HouseAdOverlay::FillCard(const HouseAd& ad, bool testAd) {
    fullScreenAd_ = ad;
    fullScreenTestAd_ = testAd;
    hero_->SetColor(ad.accent);
    icon_->sprite = ad.icon;
    icon_->SetAlpha(ad.icon.empty() ? 0.0f : 1.0f);
    badgeBack_->SetColor(testAd ? Color::FromBytes(255, 181, 49, 235) : Color(0, 0, 0, 0.22f));
    badge_->SetColor(testAd ? kInk : Color::White());
    ctaBack_->SetColor(ad.accent);
    // Also takes away the green that a finished video left on the bar.
    progressFill_->SetColor(ad.accent);
    DrawCardTexts();
}

void HouseAdOverlay::DrawCardTexts() {
    const AdTexts texts = Texts();
    const std::string& badge = fullScreenTestAd_ ? texts.testAdBadge : texts.adBadge;
    badge_->SetText(badge);
    // Measured after SetText, so the badge fits the new word: 40 more than the text, and at least
    // 120. A text of 100 gives 140, one of 60 gives 120.
    badgeBack_->rectTransform()->SetSizeDelta({std::max(120.0f, 40.0f + badge_->preferredWidth()), 52});
    const HouseAd shown = fullScreenAd_.InLanguage(Language());
    title_->SetText(shown.title);
    subtitle_->SetText(shown.subtitle);
    ctaLabel_->SetText(shown.buttonText);
    // The running countdown needs no redraw here, as UpdateFullScreen writes it every frame; the
    // final line is written once and would otherwise stay in the old language.
    if (mode_ == Mode::RewardedVideo && videoFinished_) status_->SetText(texts.rewardEarned);
}

// ---- Showing.

void HouseAdOverlay::ShowInterstitial(const HouseAd& ad, bool testAd, float closeDelay) {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    mode_ = Mode::Interstitial;
    FillCard(ad, testAd);
    shownFor_ = 0;
    entrance_ = kEntrance;
    closeDelay_ = std::max(0.0f, closeDelay);
    SetActive(cta_->gameObject(), true);
    SetActive(progress_, false);
    SetActive(status_->gameObject(), false);
    SetActive(curtain_, true);
    gameObject()->SetAsLastSibling();
    // A step of no time puts the card at the start of its entrance, transparent and slightly
    // small, so it does not flash at the look the last ad left.
    if (provider) UpdateFullScreen(*provider, 0);
}

// A duration of 0 or less counts as watched at once: the UpdateFullScreen call at the end then
// reports RewardedVideoFinished before this method returns.
void HouseAdOverlay::ShowRewardedVideo(const HouseAd& ad, bool testAd, float duration,
                                       float closeAfterReward) {
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    mode_ = Mode::RewardedVideo;
    // Cleared before FillCard, or DrawCardTexts would write the last video's "earned" line.
    videoFinished_ = false;
    FillCard(ad, testAd);
    shownFor_ = 0;
    entrance_ = kEntrance;
    duration_ = std::max(0.0f, duration);
    closeAfterReward_ = std::max(0.0f, closeAfterReward);
    sinceFinished_ = 0;
    status_->SetColor(kMuted);
    SetActive(cta_->gameObject(), false);
    SetActive(progress_, true);
    SetActive(status_->gameObject(), true);
    SetActive(curtain_, true);
    gameObject()->SetAsLastSibling();
    if (provider) UpdateFullScreen(*provider, 0);
}

// An interstitial waits for the longer of its delay and the entrance: a delay of 5 means 5 s, a
// delay of 0 still means 0.25 s. A video can be closed early, right after the entrance, but then
// RewardedVideoFinished is not called.
bool HouseAdOverlay::canClose() const {
    switch (mode_) {
        case Mode::Interstitial: return shownFor_ >= std::max(closeDelay_, entrance_);
        case Mode::RewardedVideo: return shownFor_ >= entrance_;
        case Mode::None: return false;
    }
    return false;
}

// The watched share from 0 to 1: 4 s into a 10 s video gives 0.4. Once the video has closed it
// tells just whether it was finished, 1 or 0, until the next video starts.
float HouseAdOverlay::videoProgress() const {
    if (mode_ != Mode::RewardedVideo) return videoFinished_ ? 1.0f : 0.0f;
    return duration_ > 0 ? std::clamp(shownFor_ / duration_, 0.0f, 1.0f) : 1.0f;
}

void HouseAdOverlay::Close(bool viaCallToAction) {
    if (mode_ == Mode::None) return;
    if (!viaCallToAction && !canClose()) return;
    // Cleared before the provider is told, so a second Close during that call returns at the top.
    // The report comes last, so an ad shown in answer to it is not hidden again here.
    mode_ = Mode::None;
    SetActive(curtain_, false);
    if (std::shared_ptr<LocalAdProvider> provider = provider_.lock())
        provider->FullScreenClosed(viaCallToAction, fullScreenAd_);
}

// ---- Frames.

void HouseAdOverlay::Update() {
    // Held for the whole frame, so the provider cannot go away halfway through the steps below.
    std::shared_ptr<LocalAdProvider> provider = provider_.lock();
    if (!provider) {
        // The provider is gone: nothing more to show or to time.
        HideAll();
        if (!gameObject()->IsDestroyed()) GameObject::Destroy(gameObject());
        return;
    }
    // Unscaled time, so ads keep running while the game's own time is slowed or stopped.
    float dt = engine::Time::unscaledDeltaTime();
    provider->AdvanceClock(dt);
    if (const int language = provider->Language(); language != shownLanguage_) {
        // The player switched the interface language: what shows now reads in the new one.
        shownLanguage_ = language;
        DrawBannerTexts();
        if (mode_ != Mode::None) DrawCardTexts();
    }
    UpdateBanner(*provider, dt);
    // The back key belongs to a full-screen ad on screen: its close button, once there.
    engine::Engine* e = engine::Engine::Current();
    if (mode_ != Mode::None && e && e->input().GetBackKeyDown()) {
        // Taken even while the ad cannot close yet, so the press is not left for the screen below.
        e->input().ConsumeBackKey();
        if (canClose()) {
            Close(false);
            // An ad shown in answer to the close starts its time with the next frame, not with
            // this one's dt.
            return;
        }
    }
    UpdateFullScreen(*provider, dt);
}

void HouseAdOverlay::LateUpdate() {
    // Above whatever the game opened this frame.
    GameObject* self = gameObject();
    // Moves only when something has come to lie above, so the children are not reordered every
    // frame.
    if (GameObject* parent = self->parent(); parent && self->GetSiblingIndex() != parent->childCount() - 1)
        self->SetAsLastSibling();
}

// Takes the height from the scene's safe-area layout, so the strip fills just the space the
// screens leave free. Without such a layout, or with a height of 0 in it, the fallback counts.
float HouseAdOverlay::ReservedBannerHeight(float fallback, float dt) {
    engine::Scene* s = scene();
    AdjustRectTransformForSafeArea* layout = nullptr;
    // Remembered by id and looked up each frame, since the object may have been destroyed in
    // between and a kept pointer would dangle.
    if (GameObject* o = layoutObjectId_ ? s->ObjectById(layoutObjectId_) : nullptr)
        layout = o->GetComponent<AdjustRectTransformForSafeArea>();
    if (!layout || !layout->adjustForBannerAd) {
        layout = nullptr;
        layoutObjectId_ = 0;
        // Limits the search of the whole scene to one a second. The countdown stands still while a
        // layout is known, so after losing one the fallback holds for about a second.
        layoutSearchIn_ -= dt;
        if (layoutSearchIn_ <= 0) {
            layoutSearchIn_ = kLayoutSearchEvery;
            for (AdjustRectTransformForSafeArea* candidate :
                 s->FindObjectsOfType<AdjustRectTransformForSafeArea>(true)) {
                if (candidate->adjustForBannerAd) {
                    layout = candidate;
                    layoutObjectId_ = candidate->gameObject()->id();
                    break;
                }
            }
        }
    }
    if (layout && layout->bannerHeight > 0) return layout->bannerHeight;
    return fallback;
}

void HouseAdOverlay::UpdateBanner(LocalAdProvider& provider, float dt) {
    std::shared_ptr<LocalBannerView> drawn = provider.DrawnBanner();
    SetActive(banner_, drawn != nullptr);
    if (!drawn) return;

    // A different view gets a new ad and a full refresh period. The same view hidden and shown
    // again keeps its ad, and its timer stands still while it is hidden.
    if (shownBanner_.lock() != drawn) {
        shownBanner_ = drawn;
        bannerRefresh_ = 0;
        FillBanner(provider.NextHouseAd());
    }
    bannerRefresh_ += dt;
    // A period of 0 or less keeps the first ad for as long as the view is drawn.
    if (provider.bannerRefreshSeconds > 0 && bannerRefresh_ >= provider.bannerRefreshSeconds) {
        bannerRefresh_ = 0;
        FillBanner(provider.NextHouseAd());
    }

    // Only the fallback is doubled for the large banner; a height from the layout is taken as it
    // is.
    float fallback = provider.bannerHeight * (drawn->size() == AdSize::LargeBanner ? 2.0f : 1.0f);
    float h = std::max(40.0f, ReservedBannerHeight(fallback, dt));
    if (h != bannerHeight_) LayoutBanner(h);

    // Inside the safe area, at the edge the banner was asked for.
    const engine::Engine* e = engine::Engine::Current();
    const engine::ScreenInfo& screen = e->screen();
    float scale = e->canvasScale();
    engine::RectTransform* rt = banner_->rectTransform();
    if (drawn->position() == AdPosition::Top) {
        // The safe area is measured from the bottom in pixels, so the top inset is what remains
        // above it: a screen 2400 high with yMax 2300 and a scale of 0.5 gives 50 canvas units.
        float inset = (static_cast<float>(screen.height) - screen.safeArea.yMax()) * scale;
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        if (rt->anchoredPosition() != Vector2{0, -inset}) rt->SetAnchoredPosition({0, -inset});
    } else {
        float inset = screen.safeArea.y * scale;
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetPivot({0.5f, 0});
        if (rt->anchoredPosition() != Vector2{0, inset}) rt->SetAnchoredPosition({0, inset});
    }
    // With the anchors at both sides, a width of 0 means the parent's full width.
    if (rt->sizeDelta() != Vector2{0, h}) rt->SetSizeDelta({0, h});
}

void HouseAdOverlay::UpdateFullScreen(LocalAdProvider& provider, float dt) {
    if (mode_ == Mode::None) return;
    // Real time since the ad opened; the entrance, the close delay and the video's progress all
    // come from this one timer.
    shownFor_ += dt;

    // Fade and zoom in.
    float t = std::clamp(shownFor_ / kEntrance, 0.0f, 1.0f);
    // Fast at first, then settling: halfway through, t = 0.5 gives 0.875, so the card is nearly
    // opaque and at 0.9875 of its size.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    curtainGroup_->alpha = eased;
    panel_->rectTransform()->SetLocalScale(0.9f + 0.1f * eased);

    if (mode_ == Mode::Interstitial) {
        // The circle stays in place from the start and holds the seconds left until it opens, then
        // the cross.
        bool open = canClose();
        SetActive(closeButton_->gameObject(), true);
        closeButton_->interactable = open;
        SetActive(closeIcon_, open);
        SetActive(countdown_->gameObject(), !open);
        // Rounded up, so a delay of 5 s reads 4 after 1.2 s.
        if (!open) countdown_->SetText(std::to_string(static_cast<int>(std::ceil(closeDelay_ - shownFor_))));
        return;
    }

    // Rewarded video.
    const bool open = canClose();
    closeButton_->interactable = open;
    // A video has no countdown in the circle, so the whole button stays away until it can be used.
    SetActive(closeButton_->gameObject(), open);
    SetActive(closeIcon_, true);
    SetActive(countdown_->gameObject(), false);
    float p = videoProgress();
    // Starts at the track's height, so that an empty bar is still a round dot: the width is 32 at
    // the start, 356 halfway and 680 at the end.
    progressFill_->rectTransform()->SetSizeDelta(
        {kTrackHeight + (kTrackWidth - kTrackHeight) * p, kTrackHeight});
    if (!videoFinished_) {
        if (p >= 1) {
            // Set before the provider is told, and not cleared until the next video, so one video
            // is reported as finished once.
            videoFinished_ = true;
            sinceFinished_ = 0;
            status_->SetText(provider.Texts().rewardEarned);
            status_->SetColor(kEarned);
            progressFill_->SetColor(kEarned);
            provider.RewardedVideoFinished();
        } else {
            // Rounded up, so the count does not reach 0 while the video runs: 15 s long and 3.4 s
            // in reads 12.
            int left = static_cast<int>(std::ceil(duration_ - shownFor_));
            status_->SetText(engine::Log::Format(provider.Texts().rewardCountdown, {std::to_string(left)}));
        }
        return;
    }
    sinceFinished_ += dt;
    // A frame of no time does not close the card, even with a wait of 0. Close still asks
    // canClose, so after a video shorter than the entrance this is tried again each frame until
    // the entrance is over.
    if (sinceFinished_ >= closeAfterReward_ && dt > 0) Close(false);
}
