#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each interpolated linearly between its
// neighbours and clamped at the ends. No colour keys means white, no alpha keys means opaque.
#include <vector>

#include "engine/Math.h"

namespace engine {

class Gradient {
  public:
    struct ColorKey {
        Color color;  // its alpha is ignored: alpha has keys of its own
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    // From one colour to another (alpha included).
    static Gradient Between(Color from, Color to);

    Color Evaluate(float t) const;
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

  private:
    std::vector<ColorKey> colorKeys_;  // sorted by time
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
