/*
 * Moves one property of a game object from a start value to an end value, frame by frame. A
 * factory finds or adds the tween through Obtain and fills in its values, but nothing moves until
 * Play resolves the target component. Update then counts off the delay, advances elapsedTime and
 * has Apply write the eased value, until Finish ends, repeats or reverses the run. Reading and
 * writing values use the target pointers unchecked, so a successful ResolveTargets must come
 * first. Lookups skip a tween once DestroyAnimation has marked it, so a new one can take its place
 * at once.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

// ResolveTargets and TargetLive both choose the target pointer by this test. A type added to the
// enum counts as a rect property unless it is excluded here.
bool NeedsRect(UIAnimation::Type t) {
    return t != UIAnimation::Type::Color && t != UIAnimation::Type::Alpha;
}

engine::Color LerpClamped(engine::Color a, engine::Color b, float p) {
    auto ch = [p](float x, float y) { return std::clamp(x + (y - x) * p, 0.0f, 1.0f); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

const char* UIAnimation::TypeText(Type type) {
    switch (type) {
        case Type::PositionX: return "PositionX";
        case Type::PositionY: return "PositionY";
        case Type::ScaleX: return "ScaleX";
        case Type::ScaleY: return "ScaleY";
        case Type::RotationZ: return "RotationZ";
        case Type::Width: return "Width";
        case Type::Height: return "Height";
        case Type::Color: return "Color";
        case Type::Alpha: return "Alpha";
    }
    // Reached only by a value outside the enumerators, for example one cast from an int.
    return "Unknown";
}

// The factories leave playOnStart false, so their tweens wait for an explicit Play.
void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Play() {
    if (!Live()) return;
    // Cleared before the target check, so that a restart that fails leaves the tween stopped
    // instead of running on with old targets.
    isPlaying = false;
    waitingDelay_ = false;
    if (!ResolveTargets()) return;
    // The current value has to be read before Apply(0), which writes a value computed from
    // fromValue or fromColor. With a start delay, Apply(0) also makes the object hold its first
    // value while it waits. With a zero duration, progress is already 1, so Apply(0) writes the
    // end of the tween.
    if (useCurrentFrom) ReadCurrentValue();
    if (startOnFirstFrame) Apply(0);
    elapsedTime = 0;
    if (startDelay > 0) {
        waitingDelay_ = true;
        delayLeft_ = startDelay;
    } else {
        isPlaying = true;
    }
}

void UIAnimation::Stop() {
    isPlaying = false;
    waitingDelay_ = false;
}

// Looks the component up on the tween's own object at each Play, so one that was replaced between
// plays is found again. Only a fade can create what it lacks; the other types log the missing
// component and return false. Without an object it returns false and logs nothing.
bool UIAnimation::ResolveTargets() {
    engine::GameObject* object = gameObject();
    if (!object) return false;
    const char* missing = nullptr;
    if (NeedsRect(type)) {
        targetRectTransform = object->rectTransform();
        if (!targetRectTransform) missing = "RectTransform";
    } else if (type == Type::Color) {
        targetGraphic = object->GetComponent<engine::Graphic>();
        if (!targetGraphic) missing = "Graphic";
    } else {
        targetCanvasGroup = object->GetComponent<engine::CanvasGroup>();
        if (!targetCanvasGroup) {
            // A group of our own that never takes the pointer away from what lies below.
            targetCanvasGroup = object->AddComponent<engine::CanvasGroup>();
            if (targetCanvasGroup) {
                targetCanvasGroup->blocksRaycasts = false;
                targetCanvasGroup->interactable = true;
                // Remembered so that DestroyAnimation removes only a group this tween added, not
                // one the object already had.
                canvasGroupAdded = true;
            }
        }
        if (!targetCanvasGroup) missing = "CanvasGroup";
    }
    if (missing) {
        engine::Log::Error(
            engine::Log::Format("[UIAnimation] Cannot play the {0} tween on \"{1}\": the object has no {2}",
                                {TypeText(type), object->name, missing}));
        return false;
    }
    return true;
}

bool UIAnimation::TargetLive() const {
    engine::Scene* s = scene();
    const engine::Component* target = nullptr;
    if (NeedsRect(type))
        target = targetRectTransform;
    else if (type == Type::Color)
        target = targetGraphic;
    else
        target = targetCanvasGroup;
    // The pointer may outlive its component, so the scene is asked first and target is
    // dereferenced only if that succeeds. The last test rejects a component that is no longer on
    // this object.
    return s && s->IsLive(target) && !target->IsDestroyed() && target->gameObject() == gameObject();
}

void UIAnimation::ReadCurrentValue() {
    switch (type) {
        case Type::PositionX: fromValue = targetRectTransform->anchoredPosition().x; break;
        case Type::PositionY: fromValue = targetRectTransform->anchoredPosition().y; break;
        case Type::ScaleX: fromValue = targetRectTransform->localScale().x; break;
        case Type::ScaleY: fromValue = targetRectTransform->localScale().y; break;
        case Type::RotationZ: fromValue = targetRectTransform->localRotation(); break;
        case Type::Width: fromValue = targetRectTransform->sizeDelta().x; break;
        case Type::Height: fromValue = targetRectTransform->sizeDelta().y; break;
        case Type::Color: fromColor = targetGraphic->color(); break;
        case Type::Alpha: fromValue = targetCanvasGroup->alpha; break;
    }
}

float UIAnimation::Progress(float t) const {
    // This also keeps a zero or negative duration away from the clamp and the division below. For
    // duration 2 and t = 0.5, p is 0.25: Linear gives 0.25, EaseIn 0.0156 and EaseOut 1 - 0.75^3 =
    // 0.578.
    if (duration <= 0) return 1;
    float p = std::clamp(t, 0.0f, duration) / duration;
    switch (style) {
        case Style::Linear: return p;
        case Style::EaseIn: return p * p * p;
        case Style::EaseOut: {
            float q = 1 - p;
            return 1 - q * q * q;
        }
        case Style::Custom: return animationCurve.Evaluate(p);
    }
    return p;
}

void UIAnimation::Apply(float t) {
    float p = Progress(t);
    if (type == Type::Color) {
        targetGraphic->SetColor(LerpClamped(fromColor, toColor, p));
        return;
    }
    // Not clamped here, so a Custom curve can carry a position, scale or size past toValue and
    // back. From 100 to 300, p = 0.25 gives 150 and p = 1.1 gives 320.
    float v = fromValue + (toValue - fromValue) * p;
    engine::RectTransform* rt = targetRectTransform;
    switch (type) {
        case Type::PositionX: rt->SetAnchoredPositionX(v); break;
        case Type::PositionY: rt->SetAnchoredPositionY(v); break;
        // Scale and size are written as pairs, so the other axis is read back now; a ScaleX and a
        // ScaleY tween can then run together on one object.
        case Type::ScaleX: rt->SetLocalScale({v, rt->localScale().y}); break;
        case Type::ScaleY: rt->SetLocalScale({rt->localScale().x, v}); break;
        case Type::RotationZ: rt->SetLocalRotation(v); break;
        case Type::Width: rt->SetSizeDelta({v, rt->sizeDelta().y}); break;
        case Type::Height: rt->SetSizeDelta({rt->sizeDelta().x, v}); break;
        case Type::Alpha:
            targetCanvasGroup->alpha = std::clamp(v, 0.0f, 1.0f);
            break;  // a group's alpha saturates
        case Type::Color: break;
    }
}

void UIAnimation::Update() {
    // The frame that ends the delay only arms the tween, and its surplus time is dropped: with
    // 0.010 s left and a 0.016 s frame, the tween still starts from 0 in the next update.
    if (waitingDelay_) {
        delayLeft_ -= engine::Time::deltaTime();
        if (delayLeft_ <= 0) {
            waitingDelay_ = false;
            isPlaying = true;
            elapsedTime = 0;
        }
        return;
    }
    if (!isPlaying) return;
    // Checked before each write, since Apply dereferences the target. For a fade the ownership
    // flag is cleared first: the added group is gone, and if the new lookup finds a group put
    // there by other code, this tween must not remove it later.
    if (!TargetLive()) {
        // Removed by someone else: look again (a fade puts a group of its own), else stop.
        if (type == Type::Alpha) canvasGroupAdded = false;
        if (!ResolveTargets()) {
            Stop();
            return;
        }
    }
    elapsedTime += engine::Time::deltaTime();
    // Written before the end test so that the last frame lands on the end value. With duration
    // 0.3, an elapsed time of 0.306 is clamped to 0.3 and progress is exactly 1.
    Apply(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

void UIAnimation::Finish() {
    isPlaying = false;
    switch (loopType) {
        case LoopType::None: {
            // Destroyed before the callback runs, so a factory called from the callback finds no
            // live tween here and adds a fresh one. When the tween is kept, the factory reuses it
            // and clears OnAnimationFinished, which is why a copy is called.
            if (destroyOnFinish) DestroyAnimation();
            if (OnAnimationFinished) {
                auto finished = OnAnimationFinished;  // the callback may set up a new tween here
                finished(gameObject());
            }
            break;
        }
        case LoopType::Repeat:
            // Each loop starts from the value the first play began at.
            useCurrentFrom = false;
            // Play applies startDelay again, so the wait comes before every loop, not just the
            // first. Looping tweens do not reach the finished callback or destroyOnFinish.
            Play();
            break;
        case LoopType::Reverse:
            useCurrentFrom = false;
            // Swapping the ends makes the next run go back: 0 to 1, then 1 to 0, then 0 to 1
            // again. Both pairs are swapped, though only the one that fits the type is used.
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
    }
}

void UIAnimation::DestroyAnimation() {
    if (isDestroyed) return;
    // Set before anything else, so that Live() turns false at once and a second call returns
    // early.
    isDestroyed = true;
    isPlaying = false;
    waitingDelay_ = false;
    engine::GameObject* object = gameObject();
    if (canvasGroupAdded && targetCanvasGroup && object) {
        // Our group goes with us, unless another live tween of the object still animates it.
        bool shared = false;
        for (UIAnimation* other : object->GetComponents<UIAnimation>())
            if (other != this && other->Live() && other->targetCanvasGroup == targetCanvasGroup)
                shared = true;
        if (!shared) {
            // The group may have been removed already, so its pointer is only compared with the
            // components still on the object, and Destroy is called only on a match.
            for (int i = 0; i < object->componentCount(); ++i)
                if (object->GetComponentAt(i) == targetCanvasGroup)
                    engine::GameObject::Destroy(targetCanvasGroup);
        }
    }
    targetCanvasGroup = nullptr;
    canvasGroupAdded = false;
    engine::GameObject::Destroy(this);
}

// Clears what the previous use could leak into the next, above all its callback and loop.
// canvasGroupAdded stays, because a group added in an earlier play still belongs to this tween.
// useCurrentFrom stays too, so each factory has to set it.
void UIAnimation::ResetForReuse() {
    Stop();
    loopType = LoopType::None;
    style = Style::Linear;
    startDelay = 0;
    startOnFirstFrame = false;
    playOnStart = false;
    elapsedTime = 0;
    OnAnimationFinished = nullptr;
}

UIAnimation* UIAnimation::GetAnimation(engine::GameObject* object, Type type) {
    if (!object) return nullptr;
    // The first live match in component order wins.
    for (int i = 0; i < object->componentCount(); ++i) {
        auto* a = dynamic_cast<UIAnimation*>(object->GetComponentAt(i));
        if (a && a->Live() && a->type == type) return a;
    }
    return nullptr;
}

UIAnimation* UIAnimation::Obtain(engine::GameObject* object, Type type, float duration, const char* factory) {
    if (!object) {
        engine::Log::Error(std::string("[UIAnimation] ") + factory + " called without a target");
        return nullptr;
    }
    UIAnimation* a = GetAnimation(object, type);
    if (a) {
        a->ResetForReuse();
    } else {
        a = object->AddComponent<UIAnimation>();
        // Only a new tween needs its type set; a reused one was found by it.
        a->type = type;
    }
    a->duration = duration;
    a->destroyOnFinish = true;
    return a;
}

UIAnimation* UIAnimation::Obtain(engine::RectTransform* rt, Type type, float duration, const char* factory) {
    // A null rect is passed on as a null object, so the overload above logs the error for both.
    return Obtain(rt ? rt->gameObject() : nullptr, type, duration, factory);
}

// Defines both overloads of a rect factory. Name has to be an enumerator of Type as well as the
// method's name, and #Name turns it into the text for the error log.
#define WS_UIANIMATION_RECT_FACTORY(Name)                                                             \
    UIAnimation* UIAnimation::Name(engine::RectTransform* rt, float to, float duration) {             \
        UIAnimation* a = Obtain(rt, Type::Name, duration, #Name);                                     \
        if (a) {                                                                                      \
            a->useCurrentFrom = true;                                                                 \
            a->toValue = to;                                                                          \
        }                                                                                             \
        return a;                                                                                     \
    }                                                                                                 \
    UIAnimation* UIAnimation::Name(engine::RectTransform* rt, float from, float to, float duration) { \
        UIAnimation* a = Obtain(rt, Type::Name, duration, #Name);                                     \
        if (a) {                                                                                      \
            a->useCurrentFrom = false;                                                                \
            a->fromValue = from;                                                                      \
            a->toValue = to;                                                                          \
        }                                                                                             \
        return a;                                                                                     \
    }

WS_UIANIMATION_RECT_FACTORY(PositionX)
WS_UIANIMATION_RECT_FACTORY(PositionY)
WS_UIANIMATION_RECT_FACTORY(ScaleX)
WS_UIANIMATION_RECT_FACTORY(ScaleY)
WS_UIANIMATION_RECT_FACTORY(RotationZ)
WS_UIANIMATION_RECT_FACTORY(Width)
WS_UIANIMATION_RECT_FACTORY(Height)
#undef WS_UIANIMATION_RECT_FACTORY

UIAnimation* UIAnimation::Alpha(engine::GameObject* object, float to, float duration) {
    // The group need not exist yet: Play adds one if necessary and only then reads the starting
    // alpha from it.
    UIAnimation* a = Obtain(object, Type::Alpha, duration, "Alpha");
    if (a) {
        a->useCurrentFrom = true;
        a->toValue = to;
    }
    return a;
}

UIAnimation* UIAnimation::Alpha(engine::GameObject* object, float from, float to, float duration) {
    UIAnimation* a = Obtain(object, Type::Alpha, duration, "Alpha");
    if (a) {
        a->useCurrentFrom = false;
        a->fromValue = from;
        a->toValue = to;
    }
    return a;
}

UIAnimation* UIAnimation::Color(engine::Graphic* graphic, engine::Color to, float duration) {
    // Only the graphic's object is passed on; Play looks up the Graphic on that object.
    UIAnimation* a = Obtain(graphic ? graphic->gameObject() : nullptr, Type::Color, duration, "Color");
    if (a) {
        a->useCurrentFrom = true;
        a->toColor = to;
    }
    return a;
}

UIAnimation* UIAnimation::Color(engine::Graphic* graphic, engine::Color from, engine::Color to,
                                float duration) {
    UIAnimation* a = Obtain(graphic ? graphic->gameObject() : nullptr, Type::Color, duration, "Color");
    if (a) {
        a->useCurrentFrom = false;
        a->fromColor = from;
        a->toColor = to;
    }
    return a;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::GameObject* object, const std::string& id) {
    std::vector<UIAnimation*> out;
    if (!object) return out;
    for (UIAnimation* a : object->GetComponents<UIAnimation>())
        if (a->Live() && a->id == id) out.push_back(a);
    return out;
}

void UIAnimation::PlayAllById(engine::GameObject* object, const std::string& id) {
    // The matches are collected before the first Play, so a canvas group that a fade adds to the
    // object does not disturb the walk.
    for (UIAnimation* a : GetAnimationsById(object, id)) a->Play();
}

void UIAnimation::StopAllById(engine::GameObject* object, const std::string& id) {
    for (UIAnimation* a : GetAnimationsById(object, id)) a->Stop();
}

void UIAnimation::DestroyAllAnimations(engine::GameObject* object) {
    if (!object) return;
    for (UIAnimation* a : object->GetComponents<UIAnimation>()) a->DestroyAnimation();
}
