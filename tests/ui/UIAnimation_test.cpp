// Tweens: values over time per style and type, loops, delays, targets, reuse and clean-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/UIAnimation.h"

using engine::GameObject;
using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using Loop = UIAnimation::LoopType;

namespace {

// Every test gets a fresh engine and one object named "panel". Time moves only when a test calls
// engine.Tick, so each expected value follows from the seconds ticked so far.
class UIAnimationTest : public ::testing::Test {
  protected:
    // The object is created here and not in a member initialiser, so the engine member is already
    // constructed when Create runs.
    void SetUp() override {
        object = GameObject::Create("panel");
        rt = object->rectTransform();
    }
    float X() const { return rt->anchoredPosition().x; }
    // A position tween 0 -> 100 over 1 s, played.
    UIAnimation* PlayX(Loop loop = Loop::None, Style style = Style::Linear) {
        UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1);
        a->loopType = loop;
        a->style = style;
        a->Play();
        return a;
    }
    // Counts the tween components still attached to the object, which is how tests tell a tween
    // that removed itself from one that merely stopped.
    int TweenCount() const { return static_cast<int>(object->GetComponents<UIAnimation>().size()); }

    engine::Engine engine;
    // Both pointers are plain references to what Create returned; the fixture never deletes them.
    GameObject* object = nullptr;
    engine::RectTransform* rt = nullptr;
};

TEST_F(UIAnimationTest, ZeroDurationJumpsToTheEndOnTheFirstUpdateAndCleansUp) {
    UIAnimation* a = UIAnimation::PositionX(rt, 10, 50, 0);
    std::vector<GameObject*> finished;
    a->OnAnimationFinished = [&](GameObject* o) { finished.push_back(o); };
    a->Play();
    EXPECT_FLOAT_EQ(X(), 0);  // nothing before the first frame unless asked
    // With a duration of 0 the value goes from the untouched 0 straight to 50, and the start value
    // 10 is not seen in between.
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_EQ(finished, std::vector<GameObject*>{object});
    EXPECT_EQ(TweenCount(), 0);  // factories set destroyOnFinish
    // A further frame shows that the callback fired once only. The tween is gone by now, so the
    // test no longer touches its pointer.
    engine.Tick(1 / 60.f);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(UIAnimationTest, StylesAtHalfTime) {
    struct Case {
        Style style;
        float expected;
    };
    // At half time the expected values match cubic easing: 0.5^3 = 0.125 gives 12.5 for EaseIn,
    // and 1 - 0.125 = 0.875 gives 87.5 for EaseOut. The custom curve yields -0.5 there, so 0 + 100
    // * -0.5 = -50.
    for (Case c : {Case{Style::Linear, 50}, Case{Style::EaseIn, 12.5f}, Case{Style::EaseOut, 87.5f},
                   Case{Style::Custom, -50}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        rt->SetAnchoredPositionX(0);
        UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1);
        a->style = c.style;
        a->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, -1);  // values are not clamped
        a->Play();
        // Two quarter steps instead of one half show that elapsed time adds up across frames.
        engine.Tick(0.25f);
        engine.Tick(0.25f);
        EXPECT_NEAR(X(), c.expected, 1e-3);
        a->Stop();
    }
}

TEST_F(UIAnimationTest, EachTypeDrivesItsOwnProperty) {
    auto* cg = object->AddComponent<engine::CanvasGroup>();
    struct Case {
        Type type;
        float from, to;
    };
    // Each "from" equals the value the property is reset to below, and each midpoint differs from
    // it (20, 2, 45, 200 or 0.5), so a tween writing to the wrong property fails a check.
    for (Case c : {Case{Type::PositionX, 0, 40}, Case{Type::PositionY, 0, 40}, Case{Type::ScaleX, 1, 3},
                   Case{Type::ScaleY, 1, 3}, Case{Type::RotationZ, 0, 90}, Case{Type::Width, 100, 300},
                   Case{Type::Height, 100, 300}, Case{Type::Alpha, 1, 0}}) {
        SCOPED_TRACE(UIAnimation::TypeText(c.type));
        // The previous case left its property at the midpoint, so everything goes back to rest
        // before the next tween is added.
        rt->SetAnchoredPosition({0, 0});
        rt->SetLocalScale(1);
        rt->SetLocalRotation(0);
        rt->SetSizeDelta({100, 100});
        cg->alpha = 1;
        auto* a = object->AddComponent<UIAnimation>();
        a->type = c.type;
        a->fromValue = c.from;
        a->toValue = c.to;
        a->duration = 1;
        a->Play();
        engine.Tick(0.5f);
        float mid = (c.from + c.to) / 2;
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, c.type == Type::PositionX ? mid : 0);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, c.type == Type::PositionY ? mid : 0);
        EXPECT_FLOAT_EQ(rt->localScale().x, c.type == Type::ScaleX ? mid : 1);
        EXPECT_FLOAT_EQ(rt->localScale().y, c.type == Type::ScaleY ? mid : 1);
        EXPECT_FLOAT_EQ(rt->localRotation(), c.type == Type::RotationZ ? mid : 0);
        EXPECT_FLOAT_EQ(rt->sizeDelta().x, c.type == Type::Width ? mid : 100);
        EXPECT_FLOAT_EQ(rt->sizeDelta().y, c.type == Type::Height ? mid : 100);
        EXPECT_FLOAT_EQ(cg->alpha, c.type == Type::Alpha ? mid : 1);
        a->DestroyAnimation();
        // A tick of zero length lets the destruction take effect without advancing any time, so
        // the next case starts without the old tween.
        engine.Tick(0);
    }
}

TEST_F(UIAnimationTest, ColourIsInterpolatedPerChannelAndClamped) {
    auto* g = object->AddComponent<engine::Graphic>();
    UIAnimation* a = UIAnimation::Color(g, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 0), 1);
    a->Play();
    engine.Tick(0.5f);
    EXPECT_EQ(g->color(), engine::Color(0.5f, 0, 0.5f, 0.5f));
    // A curve beyond 1 overshoots, but no channel leaves 0..1.
    a->style = Style::Custom;
    // The curve reaches 2 at the end, so red would be 1 + 2 * (0 - 1) = -1 and blue 0 + 2 * 1 = 2;
    // clamping turns them into 0 and 1.
    a->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    a->Play();
    engine.Tick(1);
    EXPECT_EQ(g->color(), engine::Color(0, 0, 1, 0));
}

TEST_F(UIAnimationTest, ReverseSwapsEndsEachLoop) {
    UIAnimation* a = PlayX(Loop::Reverse);
    std::vector<float> xs;
    // Four ticks make one pass. The end value 100 is shown for a frame, then the ends swap and the
    // next tick gives 75. Quarters are exact in binary, so the vectors can be compared for
    // equality.
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.25f);
        xs.push_back(X());
    }
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75, 100, 75, 50, 25, 0, 25, 50}));
    EXPECT_TRUE(a->isPlaying);
    EXPECT_EQ(TweenCount(), 1);  // a loop never finishes, so it is never destroyed
}

TEST_F(UIAnimationTest, RepeatStartsOverFromTheSameValue) {
    rt->SetAnchoredPositionX(20);
    UIAnimation* a = UIAnimation::PositionX(rt, 100, 1);  // from the current 20
    a->loopType = Loop::Repeat;
    a->Play();
    std::vector<float> xs;
    // Halfway from 20 to 100 is 60. After each 100 the next tick reads 60 again: the pass restarts
    // from the stored 20, not from where the property ended.
    for (int i = 0; i < 6; ++i) {
        engine.Tick(0.5f);
        xs.push_back(X());
    }
    EXPECT_EQ(xs, (std::vector<float>{60, 100, 60, 100, 60, 100}));
}

TEST_F(UIAnimationTest, UseCurrentFromReadsThePropertyOnPlay) {
    rt->SetAnchoredPositionX(40);
    UIAnimation* a = UIAnimation::PositionX(rt, 100, 1);
    EXPECT_TRUE(a->useCurrentFrom);
    a->Play();
    // Play overwrites fromValue with the current position, so half time gives 40 + 0.5 * 60 = 70.
    EXPECT_FLOAT_EQ(a->fromValue, 40);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X(), 70);
    // An explicit "from" clears it on the reused tween.
    UIAnimation* b = UIAnimation::PositionX(rt, 0, 10, 1);
    EXPECT_EQ(b, a);
    EXPECT_FALSE(b->useCurrentFrom);
}

TEST_F(UIAnimationTest, StartDelayHoldsTheFirstFrameValue) {
    UIAnimation* a = UIAnimation::PositionX(rt, 10, 110, 1);
    a->startDelay = 0.5f;
    a->startOnFirstFrame = true;
    a->Play();
    // startOnFirstFrame writes the start value during Play itself, while isPlaying stays false
    // until the delay has run out.
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(a->isPlaying);
    engine.Tick(0.25f);
    // This tick uses up the delay exactly: the tween is now playing but has advanced by nothing,
    // so the position is still 10. Half a second later it is 10 + 0.5 * 100 = 60.
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(a->isPlaying);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X(), 60);
}

TEST_F(UIAnimationTest, MissingTargetIsLoggedAndDoesNotStart) {
    engine::LogCapture log;
    auto* a = object->AddComponent<UIAnimation>();
    a->type = Type::Color;
    a->Play();
    EXPECT_FALSE(a->isPlaying);
    // This has to be an ASSERT, because the first log line is read by index just below. The
    // message must name the tween type, the object and the missing component.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("Color"), std::string::npos);
    EXPECT_NE(line.find("panel"), std::string::npos);
    EXPECT_NE(line.find("Graphic"), std::string::npos);
    engine.Tick(1);
    EXPECT_FALSE(a->isPlaying);
    EXPECT_EQ(UIAnimation::Color(nullptr, engine::Color::White(), 1),
              nullptr);  // no target: logged, no crash
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(UIAnimationTest, FactoriesReuseTheLiveTweenOfTheSameTypeFresh) {
    UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1);
    int calls = 0;
    a->OnAnimationFinished = [&](GameObject*) { ++calls; };
    a->loopType = Loop::Reverse;
    a->Play();
    engine.Tick(0.5f);

    // The running tween is handed back stopped and with its loop type reset. Had Reverse survived,
    // the tween would never finish and the checks for its removal below would fail.
    UIAnimation* b = UIAnimation::PositionX(rt, 100, 0, 0.5f);
    EXPECT_EQ(b, a);
    EXPECT_FALSE(b->isPlaying);
    EXPECT_EQ(b->loopType, Loop::None);
    EXPECT_NE(UIAnimation::ScaleX(rt, 2, 1), a);  // another type, another tween
    EXPECT_EQ(TweenCount(), 2);
    b->Play();
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(calls, 0);  // the old callback went with the reuse
    engine.Tick(0);
    EXPECT_EQ(UIAnimation::GetAnimation(object, Type::PositionX), nullptr);
    // The tween left over is the ScaleX one, which was never played and so never finished. The new
    // PositionX tween then brings the count back to 2.
    EXPECT_EQ(TweenCount(), 1);
    UIAnimation* c = UIAnimation::PositionX(rt, 5, 1);  // finished and gone: a new one
    EXPECT_FALSE(c->isDestroyed);
    EXPECT_EQ(TweenCount(), 2);
}

TEST_F(UIAnimationTest, DestroyOnFinishRemovesTheCanvasGroupItAdded) {
    UIAnimation* a = UIAnimation::Alpha(object, 0, 1, 0.5f);
    a->Play();
    auto* cg = object->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(cg, nullptr);
    EXPECT_TRUE(a->canvasGroupAdded);
    EXPECT_FALSE(cg->blocksRaycasts);  // an added group never takes input from what lies below
    engine.Tick(0.5f);
    // The group goes in the same tick that finishes the tween, together with the tween itself.
    EXPECT_EQ(object->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(TweenCount(), 0);

    // A group of the object's own stays.
    auto* own = object->AddComponent<engine::CanvasGroup>();
    UIAnimation::Alpha(object, 1, 0, 0.5f)->Play();
    engine.Tick(0.5f);
    EXPECT_EQ(object->GetComponent<engine::CanvasGroup>(), own);
    EXPECT_FLOAT_EQ(own->alpha, 0);
}

TEST_F(UIAnimationTest, OperationsById) {
    // Adds tweens directly instead of through the factories, so that two of them can share one id.
    // The lookup below returns them in the order they were added.
    auto make = [&](Type t, const char* id) {
        auto* a = object->AddComponent<UIAnimation>();
        a->type = t;
        a->id = id;
        a->fromValue = 0;
        a->toValue = 1;
        return a;
    };
    UIAnimation* x = make(Type::PositionX, "intro");
    UIAnimation* y = make(Type::PositionY, "intro");
    UIAnimation* s = make(Type::ScaleX, "outro");
    EXPECT_EQ(UIAnimation::GetAnimationsById(object, "intro"), (std::vector<UIAnimation*>{x, y}));
    EXPECT_TRUE(UIAnimation::GetAnimationsById(object, "none").empty());

    UIAnimation::PlayAllById(object, "intro");
    EXPECT_TRUE(x->isPlaying);
    EXPECT_TRUE(y->isPlaying);
    EXPECT_FALSE(s->isPlaying);
    UIAnimation::StopAllById(object, "intro");
    EXPECT_FALSE(x->isPlaying);
    EXPECT_FALSE(y->isPlaying);

    EXPECT_EQ(UIAnimation::GetAnimation(object, Type::ScaleX), s);
    UIAnimation::DestroyAllAnimations(object);
    // A destroyed tween is no longer found right away, even before the next tick; the component
    // count is checked only after that tick.
    EXPECT_EQ(UIAnimation::GetAnimation(object, Type::ScaleX), nullptr);
    engine.Tick(0);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(UIAnimationTest, PlayOnStart) {
    auto* a = object->AddComponent<UIAnimation>();
    // The flag must be set before the first tick, since Start reads it there. The type is left at
    // its default, which drives the x position, as the result shows.
    a->playOnStart = true;
    a->fromValue = 0;
    a->toValue = 100;
    a->duration = 1;
    engine.Tick(0.5f);  // Start plays it, the same frame's update advances it
    EXPECT_FLOAT_EQ(X(), 50);
}

}  // namespace
