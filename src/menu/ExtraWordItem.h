#pragma once
// One found extra word in the extra-word popup's list (taken from the popup's label pool).
#include <string>

#include "ui/ExpandableListItem.h"

namespace engine {
class Label;
}

class ExtraWordItem : public ExpandableListItem<std::string> {
  public:
    engine::Label* extraText = nullptr;

    // Shows the word.
    void Setup(const std::string& word, bool isExpanded) override;

    std::string TypeName() const override { return "ExtraWordItem"; }
};
