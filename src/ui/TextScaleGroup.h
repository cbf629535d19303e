#pragma once
// Shows the texts under its object at a share of their designed size (the larger-text setting):
// every label's size, or its auto-size ceiling, is multiplied by `scale`, and a label of a fixed
// height grows as tall with it, so that its text has the room to be drawn that large. Labels that
// come later (pooled rows) follow as soon as they are there, and a label whose size the game sets
// anew keeps that size as its designed one. Texts under a FixedTextSize keep their size.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class Label;
}

class TextScaleGroup : public MonoHandler {
  public:
    void SetScale(float value);
    float Scale() const { return scale_; }
    // Brings every label under the object to the scale (also done once a frame while active).
    void Apply();

    void Update() override { Apply(); }
    std::string TypeName() const override { return "TextScaleGroup"; }

  private:
    struct Designed {
        float size = 0;     // fontSize, or fontSizeMax when auto-sized
        float height = 0;   // the rect's height when it is not stretched, else 0
        float applied = 0;  // the size set last
        float appliedScale = 1;
    };
    void ApplyTo(engine::Label* label);
    // Under a FixedTextSize (below this group).
    bool Fixed(const engine::Label* label) const;

    float scale_ = 1;
    std::unordered_map<uint64_t, Designed> designed_;
};
