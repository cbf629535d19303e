#pragma once
// How a screen appears or goes: a fade or a swipe, its duration and easing, and a notice raised on
// every transition.
#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "ui/UIAnimation.h"

struct TransitionInfo {
    enum class Type { Fade = 0, Swipe = 1 };
    using OnTransitionEvent = engine::Event<>;

    bool animate = false;
    Type animationType = Type::Fade;
    float animationDuration = 0.3f;
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // style Custom
    OnTransitionEvent onTransition;
};
