#pragma once
// The two scale tweens the word list plays: a one-way scale (the found overlay's pop) and a pulse that
// grows and comes back (a hinted letter). They do what the controller's ScaleObj and ScaleAnimation
// do, built on UIAnimation, so the panel does not wait for the economy code to exist.
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}

namespace WordListTweens {

// Tweens the x and y scale of `rect` from where they are to `scale` over `duration`; returns at once.
void ScaleObj(engine::RectTransform* rect, float scale, float duration);

// Step by step: scale to `scale` over `duration`, wait `duration`, scale back to 1 over `duration`.
// Start it on a component that owns `rect` (the routine stops with it).
engine::Routine ScaleAnimation(engine::RectTransform* rect, float scale, float duration);

}  // namespace WordListTweens
