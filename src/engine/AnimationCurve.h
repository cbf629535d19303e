#pragma once
// A curve of keyframes with Hermite tangents, evaluated at any time (clamped to the first and last
// keys). Used for custom tween styles, popup zooms, particle sizes and animation clips.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Value at t; an empty curve is 0, a single key is constant. Keys are kept sorted by time.
    float Evaluate(float t) const;
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float length() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and end (flat tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // 0 -> 1 with a small overshoot to `peak` at 70 % before settling: the popup "pop" zoom.
    static AnimationCurve Overshoot(float peak = 1.1f);

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
