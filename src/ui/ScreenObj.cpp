#include "ui/ScreenObj.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/ScreenObjManager.h"

ScreenObj::~ScreenObj() {
    if (ScreenObjManager::instance) ScreenObjManager::instance->ForgetScreen(this);
}

engine::CanvasGroup* ScreenObj::CG() {
    return CachedCanvasGroup(gameObject(), canvasGroup);
}

engine::RectTransform* ScreenObj::RectT() const {
    return rectTransform();
}

void ScreenObj::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
}

void ScreenObj::Hide(bool back, bool immediate) {
    Transition(hideTransition, back, immediate, false);
}

void ScreenObj::SetVisibility(bool visible) {
    engine::CanvasGroup* cg = CG();
    if (!cg) return;
    cg->alpha = visible ? 1.0f : 0.0f;
    cg->interactable = visible;
    cg->blocksRaycasts = visible;
}

void ScreenObj::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    // A new transition takes over from one still running on this screen (its end step must not
    // hide a screen that is being shown again).
    for (auto type : {UIAnimation::Type::Alpha, UIAnimation::Type::PositionX})
        if (UIAnimation* running = UIAnimation::GetAnimation(gameObject(), type)) running->Stop();

    if (info.animate) {
        SetVisibility(true);
        float duration = immediate ? 0.0f : info.animationDuration;
        if (info.animationType == TransitionInfo::Type::Fade)
            Fade(info, duration, show);
        else
            Swipe(info, duration, back, show);
        if (immediate && !show) SetVisibility(false);
    } else {
        SetVisibility(show);
    }
    info.onTransition.Invoke();
}

void ScreenObj::Fade(const TransitionInfo& info, float duration, bool show) {
    CG();  // the tween animates the screen's own group
    UIAnimation* a = UIAnimation::Alpha(gameObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    if (!a) return;
    a->style = info.animationStyle;
    a->animationCurve = info.animationCurve;
    a->startOnFirstFrame = true;
    if (!show) a->OnAnimationFinished = [this](engine::GameObject*) { SetVisibility(false); };
    a->Play();
}

void ScreenObj::Swipe(const TransitionInfo& info, float duration, bool back, bool show) {
    engine::RectTransform* rt = RectT();
    if (!rt) return;
    float w = rt->rect().width;
    // Forward: in from the right, out to the left. Back: in from the left, out to the right.
    float from = show ? (back ? -w : w) : 0.0f;
    float to = show ? 0.0f : (back ? w : -w);
    UIAnimation* a = UIAnimation::PositionX(rt, from, to, duration);
    if (!a) return;
    a->style = info.animationStyle;
    a->animationCurve = info.animationCurve;
    a->startOnFirstFrame = true;
    // Off the canvas once out, and invisible like every screen that is not current.
    if (!show) a->OnAnimationFinished = [this](engine::GameObject*) { SetVisibility(false); };
    a->Play();
}
