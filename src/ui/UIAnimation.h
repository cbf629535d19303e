#pragma once
// The tween component of the interface: one float (or colour) property of its own object animated from
// a value to another over a duration, with a style, loops, a start delay and a finished callback.
//
//   UIAnimation* a = UIAnimation::Alpha(panel, 0, 1, 0.3f);
//   a->style = UIAnimation::Style::EaseOut;
//   a->startOnFirstFrame = true;
//   a->Play();
//
// Several tweens may sit on one object; the factories reuse the object's live tween of the same type
// (else they add one) and hand it back stopped, with the settings of a fresh tween apart from its id
// and curve, then set duration, destroyOnFinish = true and the values. Targets are resolved once per
// Play, so a playing tween costs one property write per frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

class UIAnimation : public MonoHandler {
  public:
    enum class Type {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8
    };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    std::string id;  // groups tweens for PlayAllById / StopAllById
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 1;
    float startDelay = 0;
    bool startOnFirstFrame = false;  // apply the value at time 0 as soon as Play runs
    bool useCurrentFrom = false;     // read the property's current value into fromValue on Play
    bool playOnStart = false;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // style Custom
    float elapsedTime = 0;
    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    bool isPlaying = false;
    bool destroyOnFinish = false;
    bool isDestroyed = false;

    // Resolved by Play.
    engine::RectTransform* targetRectTransform = nullptr;
    engine::Graphic* targetGraphic = nullptr;
    engine::CanvasGroup* targetCanvasGroup = nullptr;
    bool canvasGroupAdded = false;  // this tween added targetCanvasGroup (it goes with the tween)

    // Called with the animated object when a non-looping tween ends.
    std::function<void(engine::GameObject*)> OnAnimationFinished;

    // Resolves and checks the target, applies useCurrentFrom / startOnFirstFrame, then starts now or
    // after startDelay. A missing target is logged and the tween does not start.
    void Play();
    // Pauses (a pending delayed start is dropped too).
    void Stop();
    // Stops and removes the tween, with the canvas group it added.
    void DestroyAnimation();

    // Eased progress at time t (0..duration): 1 for a zero duration; Custom may leave 0..1.
    float Progress(float t) const;
    static const char* TypeText(Type type);

    // Factories: the tween is put on the given target's object. Without "from", useCurrentFrom is set.
    // A null target logs an error and returns null.
    static UIAnimation* PositionX(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* PositionX(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* ScaleX(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* Width(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* Width(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* Height(engine::RectTransform* rt, float to, float duration);
    static UIAnimation* Height(engine::RectTransform* rt, float from, float to, float duration);
    static UIAnimation* Alpha(engine::GameObject* object, float to, float duration);
    static UIAnimation* Alpha(engine::GameObject* object, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic* graphic, engine::Color to, float duration);
    static UIAnimation* Color(engine::Graphic* graphic, engine::Color from, engine::Color to, float duration);

    // Operations on the tweens of one object (the object itself, not its children).
    static void PlayAllById(engine::GameObject* object, const std::string& id);
    static void StopAllById(engine::GameObject* object, const std::string& id);
    // The live tween of that type, or null.
    static UIAnimation* GetAnimation(engine::GameObject* object, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(engine::GameObject* object, const std::string& id);
    static void DestroyAllAnimations(engine::GameObject* object);

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "UIAnimation"; }

  private:
    static UIAnimation* Obtain(engine::GameObject* object, Type type, float duration, const char* factory);
    static UIAnimation* Obtain(engine::RectTransform* rt, Type type, float duration, const char* factory);
    void ResetForReuse();
    bool ResolveTargets();
    // Whether the resolved target component is still there (someone may have removed it since Play).
    bool TargetLive() const;
    void ReadCurrentValue();
    void Apply(float t);
    void Finish();
    bool Live() const { return !isDestroyed && !IsDestroyed(); }

    bool waitingDelay_ = false;
    float delayLeft_ = 0;
};
