/*
 * Each scale starts two separate UIAnimation tweens, one per axis, and returns; the pulse waits
 * out the duration itself before scaling back, and with a null rect it only waits.
 */
#include "wordlist/WordListTweens.h"

#include "engine/RectTransform.h"
#include "ui/UIAnimation.h"

namespace WordListTweens {

void ScaleObj(engine::RectTransform* rect, float scale, float duration) {
    if (!rect) return;
    if (UIAnimation* x = UIAnimation::ScaleX(rect, scale, duration)) x->Play();
    if (UIAnimation* y = UIAnimation::ScaleY(rect, scale, duration)) y->Play();
}

engine::Routine ScaleAnimation(engine::RectTransform* rect, float scale, float duration) {
    ScaleObj(rect, scale, duration);
    co_await engine::Wait(duration);
    ScaleObj(rect, 1.0f, duration);
}

}  // namespace WordListTweens
