#pragma once
// Children side by side, left to right (right to left with reverseArrangement).
#include <string>

#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
