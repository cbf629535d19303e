/*
 * Stores curves bound to an object path and a property, and writes their values at a given time
 * onto the objects under a root. WrapTime turns elapsed play time into clip time; SampleAnimation
 * does not call it, so the caller wraps first.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace engine {

AnimationClip::AnimationClip(std::string name_, WrapMode wrap) : name(std::move(name_)), wrapMode(wrap) {}

// Path and property together identify a binding; setting the same pair again swaps the curve and
// keeps the binding's position.
void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (Binding& b : bindings_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({std::move(path), property, std::move(curve)});
}

float AnimationClip::length() const {
    // An explicit positive length wins; otherwise the latest final key among the curves decides,
    // and a clip without keys has length 0.
    if (length_ > 0) return length_;
    float end = 0;
    for (const Binding& b : bindings_)
        if (!b.curve.empty()) end = std::max(end, b.curve.keys().back().time);
    return end;
}

float AnimationClip::WrapTime(float time) const {
    // This early return also keeps fmod from dividing by zero.
    float len = length();
    if (len <= 0) return 0;
    if (time < 0) time = 0;
    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::min(time, len);
        case WrapMode::Loop: return std::fmod(time, len);
        case WrapMode::PingPong: {
            // One period is forth and back: with length 2, time 3 gives 4 - 3 = 1, on the way
            // back.
            float t = std::fmod(time, 2 * len);
            return t <= len ? t : 2 * len - t;
        }
    }
    return 0;
}

void AnimationClip::Apply(GameObject* target, AnimatedProperty property, float value) {
    if (!target) return;
    RectTransform* rt = target->rectTransform();
    switch (property) {
        case AnimatedProperty::PositionX: rt->SetAnchoredPositionX(value); break;
        case AnimatedProperty::PositionY: rt->SetAnchoredPositionY(value); break;
        case AnimatedProperty::ScaleX: rt->SetLocalScale({value, rt->localScale().y}); break;
        case AnimatedProperty::ScaleY: rt->SetLocalScale({rt->localScale().x, value}); break;
        case AnimatedProperty::Rotation: rt->SetLocalRotation(value); break;
        case AnimatedProperty::Alpha:
            target->GetOrAddComponent<CanvasGroup>()->alpha = std::clamp(value, 0.0f, 1.0f);
            break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
            Graphic* g = target->GetComponent<Graphic>();
            if (!g) return;
            // Only one channel is replaced in the current colour, so separate bindings for red and
            // alpha do not overwrite each other.
            Color c = g->color();
            if (property == AnimatedProperty::ColorR)
                c.r = value;
            else if (property == AnimatedProperty::ColorG)
                c.g = value;
            else if (property == AnimatedProperty::ColorB)
                c.b = value;
            else
                c.a = value;
            g->SetColor(c);
            break;
        }
    }
}

void AnimationClip::SampleAnimation(GameObject* root, float t) const {
    if (!root) return;
    for (const Binding& b : bindings_) {
        // An empty path means the root itself; a path that finds nothing is skipped and the other
        // bindings still apply.
        GameObject* target = b.path.empty() ? root : root->Find(b.path);
        if (target && !b.curve.empty()) Apply(target, b.property, b.curve.Evaluate(t));
    }
}

}  // namespace engine
