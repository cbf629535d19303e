#pragma once
// Keeps its rect (a layer stretched over the canvas, such as the screens' layer) clear of the banner at
// the bottom of the screen: its bottom edge sits `height` canvas units above the bottom of the safe
// area, where the banner is drawn. So everything under it lays out above the banner, whatever the
// screen's shape.
//
//   screensLayer->AddComponent<BannerSpace>()->height = 170;
#include <functional>

#include "base/MonoHandler.h"

class BannerSpace : public MonoHandler {
  public:
    float height = 0;  // canvas units kept free at the bottom
    // Whether the banner is meant to show now (unset: always); the space goes while it is not.
    std::function<bool()> bannerShown;

    // The bottom edge of the free area, in canvas units above the canvas's bottom edge.
    float Reserved() const;
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    std::string TypeName() const override { return "BannerSpace"; }
};
