#pragma once
// Children stacked top to bottom (bottom to top with reverseArrangement).
#include <string>

#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
