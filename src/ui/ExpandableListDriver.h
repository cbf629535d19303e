#pragma once
// Put by an expandable list on its content object: gives the list its per-frame step (the expand and
// collapse animation) and tells it when the content is hidden, so that an animation cut short by a
// screen change still ends with the final heights and scrolling enabled.
#include "base/MonoHandler.h"

class ExpandableListBase;

class ExpandableListDriver : public MonoHandler {
  public:
    ExpandableListBase* list = nullptr;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ExpandableListDriver"; }
};
