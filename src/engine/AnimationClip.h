#pragma once
// A named, keyframed clip: one AnimationCurve per animated property of the object playing it or of a
// descendant (path "a/b" relative to it, empty for the object itself). Times are seconds.
//
// Properties:
//   PositionX / PositionY   the RectTransform's anchoredPosition
//   ScaleX / ScaleY         its localScale
//   Rotation                its localRotation, degrees
//   Alpha                   the object's CanvasGroup alpha (a CanvasGroup is added when missing), so the
//                           whole subtree fades; clamped to 0..1
//   ColorR/G/B/A            channels of the object's Graphic colour (nothing when it has no Graphic)
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class AnimatedProperty {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    Rotation,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA
};

class AnimationClip {
  public:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    // Replaces the curve of the same path and property.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void SetCurve(AnimatedProperty property, AnimationCurve curve) {
        SetCurve("", property, std::move(curve));
    }
    void ClearCurves() { bindings_.clear(); }
    const std::vector<Binding>& bindings() const { return bindings_; }

    // The set length, or else the time of the last key of any curve.
    float length() const;
    void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }

    // The clip time shown at `time` seconds of play under the wrap mode (Once and ClampForever hold the
    // end, Loop starts over, PingPong runs back and forth).
    float WrapTime(float time) const;
    // Sets every bound property of root (and its descendants) to its value at clip time t.
    void SampleAnimation(GameObject* root, float t) const;
    // One property of one object.
    static void Apply(GameObject* target, AnimatedProperty property, float value);

  private:
    std::vector<Binding> bindings_;
    float length_ = 0;
};

}  // namespace engine
