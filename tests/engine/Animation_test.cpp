// Animation clips: sampled values, wrap modes, the end of a Once clip, and the component around them.
#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

using namespace engine;

namespace {

// PositionX 0 -> 100 over 1 s on the object itself.
AnimationClip Slide(const std::string& name, WrapMode wrap) {
    // At 100 units per second the x position reads as clip time in percent: 0.25 s gives 25. The
    // curve has no path, so it moves the object that owns the Animation.
    AnimationClip clip(name, wrap);
    clip.SetCurve(AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 100));
    return clip;
}

// Builds the tree popup/content/panel with the Animation on popup. Curve paths are relative to
// popup, so the panel is addressed as "content/panel".
class AnimationTest : public ::testing::Test {
  protected:
    AnimationTest() {
        object = GameObject::Create("popup");
        child = GameObject::Create("panel", GameObject::Create("content", object));
        // Only the panel gets a Graphic. The test of bad paths relies on popup having none.
        child->AddComponent<Graphic>();
        anim = object->AddComponent<Animation>();
    }
    float X() const { return object->rectTransform()->anchoredPosition().x; }

    // Members are constructed before the constructor body runs, so the engine already exists when
    // the objects are created.
    Engine engine;
    GameObject* object = nullptr;
    GameObject* child = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplesEveryPropertyOnTheObjectAndItsDescendants) {
    AnimationClip clip("show");
    clip.SetCurve(AnimatedProperty::PositionY, AnimationCurve::Linear(0, -200, 1, 0));
    clip.SetCurve(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, 1, 1));
    clip.SetCurve(AnimatedProperty::ScaleY, AnimationCurve::Constant(0, 1, 2));
    clip.SetCurve(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip.SetCurve("content/panel", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90));
    clip.SetCurve("content/panel", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0));
    clip.SetCurve("content/panel", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0.5f));
    // The longest curve sets the clip length: alpha is done at 0.5 s, the others at 1 s.
    EXPECT_FLOAT_EQ(clip.length(), 1);
    anim->AddClip(clip);

    // Play applies the values at time 0 itself, which is why the checks below need no frame in
    // between.
    ASSERT_TRUE(anim->Play("show"));
    // The first frame shows at once, the canvas group added for the alpha.
    ASSERT_NE(object->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(object->rectTransform()->anchoredPosition().y, -200);

    // A quarter of the way, y is -200 + 50 = -150 and the rotation 90 / 4 = 22.5. Alpha is at 0.5
    // because its curve takes half the time, and colour alpha is 1 - 0.125 = 0.875. Green has no
    // curve and keeps its 1.
    engine.Advance(0.25f);
    EXPECT_NEAR(object->rectTransform()->anchoredPosition().y, -150, 0.01f);
    EXPECT_NEAR(object->rectTransform()->localScale().x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(object->rectTransform()->localScale().y, 2);
    EXPECT_NEAR(object->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(child->rectTransform()->localRotation(), 22.5f, 0.01f);
    Color c = child->GetComponent<Graphic>()->color();
    EXPECT_NEAR(c.r, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_NEAR(c.a, 0.875f, 1e-4f);
}

// Loop starts over, so 1.25 s reads the clip at 0.25. PingPong runs back on odd passes, so 1.25 s
// reads 0.75 and 2.25 s reads 0.25 again. ClampForever and Once both hold the last value, but only
// Once stops playing.
TEST_F(AnimationTest, WrapModesMapPlayTimeToClipTime) {
    struct Case {
        WrapMode wrap;
        float playTime;
        float x;
        bool playing;
    };
    for (Case c : {Case{WrapMode::Loop, 1.25f, 25, true}, Case{WrapMode::Loop, 2.5f, 50, true},
                   Case{WrapMode::PingPong, 1.25f, 75, true}, Case{WrapMode::PingPong, 2.25f, 25, true},
                   Case{WrapMode::ClampForever, 1.5f, 100, true}, Case{WrapMode::Once, 1.5f, 100, false}}) {
        AnimationClip clip = Slide("slide", c.wrap);
        EXPECT_NEAR(clip.WrapTime(c.playTime) * 100, c.x, 0.01f);
        // Each pass adds a clip under the same name, so the new one has to replace the old, and
        // Play has to restart from 0 even if the previous clip is still running.
        anim->AddClip(clip);
        anim->Play("slide");
        engine.Advance(c.playTime);
        EXPECT_NEAR(X(), c.x, 0.1f) << static_cast<int>(c.wrap) << " at " << c.playTime;
        EXPECT_EQ(anim->IsPlaying("slide"), c.playing);
    }
}

TEST_F(AnimationTest, OnceEndsOnItsLastFrameAndRaisesFinishedOnce) {
    std::vector<std::string> finished;
    anim->onClipFinished.AddListener([&](const std::string& name) { finished.push_back(name); });
    AnimationClip clip = Slide("in", WrapMode::Once);
    clip.SetCurve(AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 40));  // ends early
    anim->AddClip(clip);
    anim->Play("in");
    engine.Advance(0.5f);
    // The y curve has ended here, but the clip goes on until its longest curve, x, is done.
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(finished.empty());
    // Time jumps from 0.5 to 1.2 s in one frame, so the last sample must be taken at the clip's
    // end and not skipped or overshot.
    engine.Tick(0.7f);  // one long frame past the end
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FLOAT_EQ(object->rectTransform()->anchoredPosition().y, 40);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"in"}));
    engine.Advance(1.0f);
    EXPECT_EQ(finished.size(), 1u);

    // Play restarts; Stop leaves the values where they are.
    anim->Play("in");
    EXPECT_FLOAT_EQ(X(), 0);
    engine.Advance(0.5f);
    // Stop is not a finish: the listener is not called, and the count below stays at 1.
    anim->Stop();
    engine.Advance(1.0f);
    EXPECT_NEAR(X(), 50, 0.1f);
    EXPECT_EQ(finished.size(), 1u);
}

// The listener calls Play on the component that is raising the event. The ending of "a" must
// therefore not clear the state that "b" has just set.
TEST_F(AnimationTest, AFinishedListenerMayChainTheNextClip) {
    anim->AddClip(Slide("a", WrapMode::Once));
    // This clip starts at 100, where "a" ends, so the chained motion has no jump. After 0.25 s it
    // is back at 75.
    AnimationClip back("b", WrapMode::Loop);
    back.SetCurve(AnimatedProperty::PositionX, AnimationCurve::Linear(0, 100, 1, 0));
    anim->AddClip(back);
    anim->onClipFinished.AddListener([this](const std::string& name) {
        if (name == "a") anim->Play("b");
    });
    anim->Play("a");
    engine.Advance(1.0f);
    EXPECT_TRUE(anim->IsPlaying("b"));
    engine.Advance(0.25f);
    EXPECT_NEAR(X(), 75, 0.1f);
}

// An unknown clip makes Play return false. A known clip with unusable curves still plays: those
// curves are logged and skipped, and the clip ends after its 1 s.
TEST_F(AnimationTest, BadNamesAndPathsAreLoggedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log.Contains("Animation on popup has no clip \"missing\""));
    AnimationClip clip("broken");
    clip.SetCurve("nowhere", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    clip.SetCurve(AnimatedProperty::ColorR, AnimationCurve::Linear(0, 0, 1, 1));  // popup has no graphic
    anim->AddClip(clip);
    EXPECT_TRUE(anim->Play("broken"));
    EXPECT_TRUE(log.ContainsSubstring("no object at \"nowhere\""));
    EXPECT_TRUE(log.ContainsSubstring("which has no graphic"));
    engine.Advance(1.5f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, DeactivatingStopsAndDestroyedTargetsAreSkipped) {
    AnimationClip clip("spin", WrapMode::Loop);
    clip.SetCurve("content/panel", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 360));
    anim->AddClip(clip);
    anim->Play("spin");
    engine.Advance(0.25f);
    GameObject::Destroy(child);
    // The panel is destroyed while the looping clip still has a curve for it, so sampling must
    // check that its target exists.
    engine.Advance(0.25f);  // no crash sampling a target that is gone
    object->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
