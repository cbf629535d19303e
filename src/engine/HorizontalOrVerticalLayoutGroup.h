#pragma once
// Lays its children out in a line (HorizontalLayoutGroup: left to right, VerticalLayoutGroup: top to
// bottom), the usual min / preferred / flexible way:
// - along the line, when the preferred sizes fit, every child gets its preferred size and the surplus is
//   shared in proportion to the flexible sizes (force-expand counts as flexible 1); with no flexible
//   child the line is placed by childAlignment. When they do not fit, every child gets the same fraction
//   of the way from its min to its preferred size.
// - across the line, a controlled child gets clamp(inner size, min, flexible > 0 ? inner : preferred);
//   a child whose size is not controlled keeps it. Each is placed by childAlignment.
// The group's own sizes: padding + the sum (along) or the largest (across) of the children's sizes, plus
// spacing between children.
#include <string>

#include "engine/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    bool isVertical() const { return isVertical_; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

  private:
    void GetChildSizes(size_t index, int axis, bool controlSize, bool childForceExpand, float& min,
                       float& preferred, float& flexible) const;
    bool isVertical_;
};

}  // namespace engine
