#pragma once
// Keeps the texts under its object at their designed size whatever TextScaleGroup above asks for:
// texts that are part of a drawing (the numbers on the gift wheel's wedges), whose room is fixed
// by the drawing itself, and large button labels with no room to grow (the extra words' claims).
#include <string>

#include "base/MonoHandler.h"

class FixedTextSize : public MonoHandler {
  public:
    std::string TypeName() const override { return "FixedTextSize"; }
};
