#pragma once
// A coloured rectangle, optionally with a sprite: simple, nine-sliced, or filled (horizontal, vertical,
// radial 360) up to fillAmount. Shapes the renderer draws without a file use sprite names of the form
// "shape:rounded" with cornerRadius (tiles, capsules and buttons are rounded rectangles).
#include <string>

#include "engine/Graphic.h"
#include "engine/LayoutTypes.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

class Image : public Graphic, public ILayoutElement {
  public:
    // Sprite path relative to assets/sprites ("coin.svg", "icons/back.svg") or a "shape:" name; empty
    // draws a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Rounded corners in canvas units (0 = square). For "shape:capsule" the radius is half the height.
    float cornerRadius = 0;
    // Nine-slice borders in canvas units (left, bottom, right, top) for Sliced images.
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
    // Natural size of the sprite in canvas units (0 = none); layout uses it as the preferred size.
    float spriteWidth = 0, spriteHeight = 0;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    float preferredWidth() const override { return spriteWidth > 0 ? spriteWidth : -1; }
    float preferredHeight() const override { return spriteHeight > 0 ? spriteHeight : -1; }
    std::string TypeName() const override { return "Image"; }

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
