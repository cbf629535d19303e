#pragma once
// What layout groups ask of the components of their children. Graphics with a natural size (labels,
// images with a sprite) and LayoutElement answer; -1 means "no opinion" for the min/preferred/flexible
// sizes, as usual for min / preferred / flexible layout.
namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    // Called before the getters of an axis: horizontal first, then vertical (a label wraps at the width).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Higher priority wins per value; LayoutElement uses 1, graphics 0.
    virtual int layoutPriority() const { return 0; }
};

// Something that sets the rects of its children (layout groups) or of its own object (fitters).
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
