#pragma once
// Base of everything drawn in the interface: a colour, whether it catches the pointer, and the
// material parameters some effects animate (the title shine's "_ShineLocation").
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

    // Whether the event system may pick this graphic (inside its rect, not clipped by a mask).
    bool raycastTarget = true;

    // Named float parameters of the graphic's material (read by the renderer).
    void SetMaterialFloat(const std::string& name, float value) { materialFloats_[name] = value; }
    float GetMaterialFloat(const std::string& name, float fallback = 0) const {
        auto it = materialFloats_.find(name);
        return it == materialFloats_.end() ? fallback : it->second;
    }
    const std::map<std::string, float>& materialFloats() const { return materialFloats_; }

    // Alpha of the graphic times every canvas group above it (a group with ignoreParentGroups stops the walk).
    float EffectiveAlpha() const;

  private:
    Color color_ = Color::White();
    std::map<std::string, float> materialFloats_;
};

}  // namespace engine
