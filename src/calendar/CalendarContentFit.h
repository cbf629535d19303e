#pragma once
// Keeps a screen's content, laid out for the 1080-wide reference canvas, whole on every phone: its
// rect keeps the design size, hangs below `topInset` from its parent's top edge, and is scaled down
// (never up) until it fits the parent's width and the height below the inset, centred in the height
// that leaves. Narrow 20:9 phones see the whole month a little smaller.
#include "engine/Math.h"
#include "base/MonoHandler.h"

class CalendarContentFit : public MonoHandler {
  public:
    engine::Vector2 designSize{1080, 1760};
    float topInset = 160;  // canvas units kept free at the top (the header)

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The scale for a parent of that size.
    float ScaleFor(engine::Vector2 parentSize) const;
    void Fit();

    std::string TypeName() const override { return "CalendarContentFit"; }

  private:
    engine::Vector2 appliedFor_{-1, -1};
};
