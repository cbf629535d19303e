#pragma once
// Keeps its rect (typically the playing area) clear of display cut-outs and of the bottom banner ad.
//
// On Start it measures the unsafe length of the screen (longer screen side minus the longer side of
// the safe area), adds the designer's extras for the aspect class of the device and the size of each
// cut-out, and picks the banner height of the class. Then, every frame while ratio > 0, it moves the
// rect's edges: in portrait the top edge down by widthScreenSafe / ratio and the bottom edge up by
// heightScreenSafe / ratio plus the banner; in landscape the right edge in by widthScreenSafe / ratio
// and the left edge by heightScreenSafe / ratio, the bottom edge up by the banner. ratio turns screen
// pixels into canvas units.
#include "base/MonoHandler.h"
#include "engine/Math.h"

class AdjustRectTransformForSafeArea : public MonoHandler {
  public:
    bool adjustForBannerAd = false;
    float bannerHeightMobile = 0;
    float bannerHeightLarge2 = 0;
    float bannerHeightTable = 0;
    float ratio = 1;           // pixels per canvas unit of the offsets
    float ratioTablet = 1.5f;  // aspect ratio up to which a device counts as a tablet
    engine::Vector2 originOffSetMax{};
    engine::Vector2 originOffSetMin{};
    float addWidthScreenNormal = 0;
    float addHeightScreenNormal = 0;
    float addWidthScreenRatioLarge2 = 0;
    float addHeightcreenRatioLarge2 = 0;
    float addWidthScreenRatioEqual2 = 0;
    float addHeightcreenRatioEqual2 = 0;
    float addWidthScreenRatioTablet = 0;
    float addHeightcreenRatioTablet = 0;
    engine::Vector2 addOffSetMaxLarge2{};
    engine::Vector2 addOffSetMinLarge2{};
    engine::Vector2 addOffSetMaxEqual2{};
    engine::Vector2 addOffSetMinEqual2{};
    engine::Vector2 addOffSetMaxTablet{};
    engine::Vector2 addOffSetMinTablet{};

    // Computed on Start.
    float widthScreenSafe = 0;
    float heightScreenSafe = 0;
    float bannerHeight = 0;
    engine::Vector2 offSetMax{};
    engine::Vector2 offSetMin{};

    void Start() override;
    void Update() override;
    // Measures the screen again (Start calls it).
    void Calculate();
    // Moves the rect's edges for the current orientation (Update calls it while ratio > 0).
    void Apply();
    std::string TypeName() const override { return "AdjustRectTransformForSafeArea"; }
};
