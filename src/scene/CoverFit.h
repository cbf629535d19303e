#pragma once
// Keeps its rect centred on the parent and as large as needed to cover it while keeping the aspect of
// `naturalSize` (a full-screen picture on any screen shape: the sides or the top and bottom are cut).
#include <string>

#include "engine/Math.h"
#include "base/MonoHandler.h"

class CoverFit : public MonoHandler {
  public:
    engine::Vector2 naturalSize{1080, 1920};

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    std::string TypeName() const override { return "CoverFit"; }

  private:
    engine::Vector2 fittedFor_{-1, -1};
};
