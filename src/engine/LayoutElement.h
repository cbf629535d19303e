#pragma once
// Explicit size hints for layout groups, winning over the graphics of the same object (priority 1).
// A negative value means "unset"; every setter queues the layout of the object's group.
#include <string>

#include "engine/Component.h"
#include "engine/LayoutTypes.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
  public:
    // An ignored object is left alone by its parent's layout group and takes no place in it.
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int priority);

    // Queues the layout that contains this object.
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    std::string TypeName() const override { return "LayoutElement"; }

  private:
    void Set(float& field, float v, const char* what);

    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
