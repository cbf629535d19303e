#pragma once
// The screen's aspect ratio (longer side / shorter side) and the aspect classes layouts choose by:
// Large2 above 2 (tall phones), Equal2 at exactly 2, Normal above 1.5, Tablet up to 1.5.
#include "base/MonoHandler.h"

enum class AspectClass { Normal = 0, Large2 = 1, Equal2 = 2, Tablet = 3 };

class RatioResolution : public MonoHandler {
  public:
    // Longer screen side / shorter side; 0 (with an error logged) for an empty screen.
    static float GetResolution();
    static AspectClass Classify(float ratio);
    static AspectClass GetAspectClass() { return Classify(GetResolution()); }
    std::string TypeName() const override { return "RatioResolution"; }
};
