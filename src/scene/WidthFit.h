#pragma once
// Keeps a full-screen object (a popup's root) laid out for the reference canvas width: on a canvas
// narrower than `referenceWidth` (a tall phone) the object is scaled down until that width fits, and
// made larger by as much as the scale takes away, so that what it holds keeps its designed layout
// whole on the screen while its stretched backdrop still covers all of it. On a canvas as wide or
// wider it simply covers its parent.
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

class WidthFit : public MonoHandler {
  public:
    float referenceWidth = 1080;

    void OnEnable() override { Fit(); }
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    // The scale for a parent of that width.
    float ScaleFor(float parentWidth) const;
    std::string TypeName() const override { return "WidthFit"; }

  private:
    engine::Vector2 fittedFor_{-1, -1};
};
