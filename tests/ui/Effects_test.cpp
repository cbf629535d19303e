// Effects: the pools of flying letters, stars, coins and hint sparkles; the letter flight and its font
// size; the coin's curve; the praise banner; the title shine; press-to-shrink; the gift box; sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "ui/BoxGift.h"
#include "ui/ButtonScale.h"
#include "ui/EffectManager.h"
#include "ui/EffectTemplates.h"
#include "ui/GoldMoveEffect.h"
#include "ui/SoundManager.h"
#include "ui/SpriteManager.h"
#include "ui/TextMoveEffect.h"
#include "ui/TextShowEffect.h"
#include "ui/TitleShineEffect.h"

using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine member is built before the constructor body runs, so the objects made there already
// have an engine to live in. Time passes in a test solely through Tick and Advance, which keeps
// the frame counts below repeatable.
class EffectsTest : public ::testing::Test {
  protected:
    EffectsTest() {
        GameObject* o = GameObject::Create("Effects");
        o->rectTransform()->StretchToParent();
        effects = o->AddComponent<EffectManager>();
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // The tolerance applies to x and y separately, so a diagonal error may be up to about 1.4
    // times the tolerance in length.
    static void ExpectNear(Vector2 a, Vector2 b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }

    engine::Engine engine;
    // Not owned here: the component belongs to the object made in the constructor.
    EffectManager* effects = nullptr;
};

// ---- Pools.

struct PoolCase {
    const char* name;
    // Effects are passed as the common base Component so that pools of different types fit one
    // loop; launch casts back to the concrete type, so each launch must be paired with the take of
    // its own pool.
    std::function<Component*(EffectManager&)> take;
    std::function<size_t(EffectManager&)> size;
    std::function<void(Component*)> launch;  // sends the effect on its way; it returns by itself
    float settle;                            // seconds after which it is back in the pool
};

TEST_F(EffectsTest, EveryPoolHandsOutDistinctEffectsAndReusesThemOnceTheyHaveFinished) {
    // Shared by the text and star cases, which are both cast to TextMoveEffect. The trip from (-1,
    // 0) to (1, 1) is about 2.24 units and needs a little under 3 s, so a settle time of 4 s
    // leaves a margin.
    auto fly = [](Component* c) { static_cast<TextMoveEffect*>(c)->Move({1, 1}, {-1, 0}, [] {}); };
    std::vector<PoolCase> cases{
        {"text", [](EffectManager& m) -> Component* { return m.RegisterTextMove(); },
         [](EffectManager& m) { return m.textMoveEffects.size(); }, fly, 4},
        {"star", [](EffectManager& m) -> Component* { return m.RegisterStarMove(); },
         [](EffectManager& m) { return m.starMoveEffects.size(); }, fly, 4},
        {"gold", [](EffectManager& m) -> Component* { return m.RegisterGoldMove(); },
         [](EffectManager& m) { return m.goldMoveEffects.size(); },
         [](Component* c) {
             // A coin's flight time depends on its speed and not on the distance: progress grows
             // by speed times dt until it reaches 1. The settle time of 1.1 s therefore holds
             // while the default speed is about 0.91 or more.
             static_cast<GoldMoveEffect*>(c)->Move({2, 3}, 5);
         },
         1.1f},
        {"hint", [](EffectManager& m) -> Component* { return m.RegisterEffectHint(); },
         [](EffectManager& m) { return m.effectHint.size(); }, [](Component*) {},
         EffectTemplates::EFFECT_HINT_TIME + 0.1f},
    };
    for (const PoolCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        // Neither effect has been launched when the second is requested, so being handed out must
        // be enough to mark the first one as taken.
        Component* a = pc.take(*effects);
        Component* b = pc.take(*effects);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_TRUE(a->gameObject()->activeSelf());
        EXPECT_EQ(a->gameObject()->parent(), effects->gameObject());
        // For the hint this does nothing: its time runs from the moment it is handed out.
        pc.launch(a);
        pc.launch(b);
        // While both are out, a third request makes a third effect.
        Component* c = pc.take(*effects);
        EXPECT_NE(c, a);
        EXPECT_NE(c, b);
        pc.launch(c);
        // The wait begins after the last launch, so it covers all three effects.
        engine.Advance(pc.settle);
        EXPECT_FALSE(a->gameObject()->activeSelf());
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_FALSE(c->gameObject()->activeSelf());
        // Back in the pool: handed out again in pool order, nothing new is made.
        EXPECT_EQ(pc.take(*effects), a);
        EXPECT_EQ(pc.take(*effects), b);
        EXPECT_TRUE(a->gameObject()->activeSelf());
        // The pool's list keeps its effects whether they are out or resting, so the count is a, b
        // and c, with nothing added by the two repeated requests.
        EXPECT_EQ(pc.size(*effects), 3u);
    }
}

TEST_F(EffectsTest, AnEffectDestroyedElsewhereLeavesThePoolInsteadOfBeingHandedOut) {
    TextMoveEffect* a = effects->RegisterTextMove();
    // Switched off, the effect looks like a free one, which makes it the pool's first choice
    // unless the pool notices that it is gone.
    a->gameObject()->SetActive(false);
    GameObject::Destroy(a->gameObject());
    // Gives the engine a frame to carry out the destruction before the pool is asked again.
    engine.Tick(kFrame);
    TextMoveEffect* b = effects->RegisterTextMove();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // The whole list is compared because the new effect might be allocated at the old one's
    // address, which makes comparing a with b unreliable. It also shows that no null entry stays
    // behind.
    EXPECT_EQ(effects->textMoveEffects, std::vector<TextMoveEffect*>{b});
}

// Three ways to fail, each with its own message: an object without the component, no template at
// all, and a template that returns null. A caller gets nullptr in each case and has to be ready
// for it.
TEST_F(EffectsTest, BrokenTemplatesAreLoggedAndGiveNoEffect) {
    engine::LogCapture log;
    // The object is really created under the manager before the missing component is noticed, so
    // it has to be cleaned up again.
    effects->textMoveEffectPrefab = [](GameObject* parent) { return GameObject::Create("Plain", parent); };
    effects->goldMoveEffectPrefab = nullptr;
    effects->effectHintPrefab = [](GameObject*) -> GameObject* { return nullptr; };
    EXPECT_EQ(effects->RegisterTextMove(), nullptr);
    EXPECT_EQ(effects->RegisterGoldMove(), nullptr);
    EXPECT_EQ(effects->RegisterEffectHint(), nullptr);
    EXPECT_TRUE(
        log.Contains("[EffectManager] The template textMoveEffectPrefab made Plain without its effect "
                     "component; it is removed"));
    EXPECT_TRUE(log.Contains("[EffectManager] No template goldMoveEffectPrefab to make an effect from"));
    EXPECT_TRUE(log.Contains("[EffectManager] The template effectHintPrefab made no object"));
    // The rejected object is counted out after a frame, once its removal has been carried out.
    engine.Tick(kFrame);
    EXPECT_EQ(effects->gameObject()->childCount(), 0);
    // A failed request must not leave an entry, or a later request would walk over it.
    EXPECT_TRUE(effects->textMoveEffects.empty());
}

// The second half needs the very same particle system back: a fresh one would burst anyway and
// prove nothing about restarting a used one.
TEST_F(EffectsTest, HintSparkleBurstsEachTimeItIsHandedOut) {
    engine::ParticleSystem* ps = effects->RegisterEffectHint();
    ASSERT_NE(ps, nullptr);
    EXPECT_NE(ps->GetComponent<engine::UiParticles>(), nullptr);
    // Particles are emitted during a frame, so the count is read after a tick and not straight
    // after the request.
    engine.Tick(kFrame);
    EXPECT_GT(ps->particleCount(), 0);
    engine.Advance(EffectTemplates::EFFECT_HINT_TIME + 0.1f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    ASSERT_EQ(effects->RegisterEffectHint(), ps);
    engine.Tick(kFrame);
    EXPECT_GT(ps->particleCount(), 0);
}

// ---- The flying letter.

TEST_F(EffectsTest, LetterGlidesToItsTargetWithoutOvershootAndFinishesOnce) {
    TextMoveEffect* e = effects->RegisterTextMove();
    int finished = 0;
    const Vector2 from{-2, 3}, to{1.5f, -2};
    // The target comes first and the start second. The letter is put at the start at once, as the
    // check before the first tick shows.
    e->Move(to, from, [&] { ++finished; });
    EXPECT_TRUE(e->isUpdate);
    ExpectNear(e->rectTransform()->position(), from, 1e-4f);
    // Distance left after the previous frame. Comparing it with the new one each frame catches an
    // overshoot, since a letter that passed its target would move away again.
    float last = Vector2::Distance(from, to);
    int frames = 0;
    // The cap of 600 frames is ten seconds; it ends the loop for a letter that never arrives, and
    // the checks after the loop then fail instead of the test hanging.
    while (e->gameObject()->activeSelf() && frames < 600) {
        engine.Tick(kFrame);
        ++frames;
        Vector2 p = e->rectTransform()->position();
        float d = Vector2::Distance(p, to);
        EXPECT_LE(d, last + 1e-5f);
        // Straight at the target: never off the line between start and target.
        Vector2 dir = (to - from).Normalized();
        // Takes the part of the travelled vector that lies along the line away from it; what
        // remains is the sideways distance from the line.
        Vector2 off = (p - from) - dir * Vector2::Dot(p - from, dir);
        EXPECT_LT(off.Magnitude(), 1e-3f);
        last = d;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(e->isUpdate);
    EXPECT_LE(last, TextMoveEffect::ARRIVAL_DISTANCE);
    // Smoothing time 1 s: about three seconds to come within 0.05 of a target 4 units away.
    EXPECT_GT(frames, 120);
    // The trip is sqrt(3.5² + 5²), about 6.1 units. With T = 1 s, the share left, (1 + 2t)
    // e^(-2t), falls to 0.05 / 6.1 = 0.008 near t = 3.4 s, which is about 206 frames and well
    // inside both bounds.
    EXPECT_LT(frames, 300);
    // Two more seconds show that an arrived letter does not report its arrival again.
    engine.Advance(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectsTest, FontSizeGlidesWithThePositionOnTheSameSpring) {
    TextMoveEffect* e = effects->RegisterTextMove();
    ASSERT_NE(e->wordText, nullptr);
    // The word flies from size 120 down to size 40. The first size is applied at once, before any
    // Move.
    e->SetWord("Q", 120, 40);
    EXPECT_EQ(e->wordText->text(), "Q");
    EXPECT_FLOAT_EQ(e->wordText->fontSizeMax(), 120);
    const Vector2 from{-2, 0}, to{2, 0};
    bool arrived = false;
    e->Move(to, from, [&] { arrived = true; });
    float lastSize = 120;
    for (int frame = 1; !arrived; ++frame) {
        // An ASSERT, because the loop ends only on arrival and would otherwise never stop for a
        // letter that gets stuck.
        ASSERT_LT(frame, 600);
        engine.Tick(kFrame);
        float size = e->wordText->fontSizeMax();
        EXPECT_LE(size, lastSize + 1e-4f);
        EXPECT_GE(size, 40 - 1e-4f);
        lastSize = size;
        // Both are the same critically damped approach: the share of the way left is equal.
        float sizeLeft = (size - 40) / 80;
        // The divisors are the full ranges: the way is 4 units long and the size drops by 120 - 40
        // = 80, so both values run from 1 to 0.
        float wayLeft = Vector2::Distance(e->rectTransform()->position(), to) / 4;
        EXPECT_NEAR(sizeLeft, wayLeft, 2e-3f);
        // The formula gives 3 * e^(-2) = 0.406 after one second, which is a font size of 40 + 80 *
        // 0.406, about 72.5.
        if (frame == 60) EXPECT_NEAR(sizeLeft, 3 * std::exp(-2.0f), 0.01f);  // (1 + 2t/T) e^(-2t/T) at t = T
    }
    // The letter stops within 0.05 of the target, a share of 0.05 / 4 = 0.0125. On the size that
    // is 80 * 0.0125 = 1 above the final 40, so 41.5 leaves a small margin.
    EXPECT_LT(lastSize, 41.5f);
    // A reused effect starts its new word at the new size.
    e = effects->RegisterTextMove();
    e->SetWord("Z", 90, 30);
    EXPECT_FLOAT_EQ(e->wordText->fontSizeMax(), 90);
    // Speed left over from the previous flight would push the new word's size off its curve in the
    // first frames.
    EXPECT_FLOAT_EQ(e->velocityText, 0);
}

TEST_F(EffectsTest, ArrivalActionMaySendTheLetterOnAgain) {
    TextMoveEffect* e = effects->RegisterTextMove();
    int second = 0;
    // The inner Move runs while the first arrival action is still being called. It replaces that
    // action and restarts the flight, so the effect may not switch itself off or clear its state
    // after the action returns.
    e->Move({0, 1}, {0, 0}, [&] { e->Move({0, -1}, e->rectTransform()->position(), [&] { ++second; }); });
    // The first leg of 1 unit takes about 2.4 s and the second, of nearly 2 units, about 2.8 s. At
    // 3 s the letter is on its second leg, and at 7 s it has long arrived.
    engine.Advance(3);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_TRUE(e->isUpdate);
    engine.Advance(4);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    ExpectNear(e->rectTransform()->position(), {0, -1}, TextMoveEffect::ARRIVAL_DISTANCE);
}

// ---- The gold coin.

TEST_F(EffectsTest, CoinFollowsItsCurveAndLandsOnceWithItsGold) {
    GoldMoveEffect* coin = effects->RegisterGoldMove();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetRect(), coin->rectTransform());
    coin->speed = 2;  // half a second
    const Vector2 p0{-2, -3}, p2{2, 4};
    // Move takes just the target and the amount; the curve starts wherever the coin stands, so it
    // has to be placed first.
    coin->GetRect()->SetPosition(p0);
    std::vector<int> landed;
    coin->updateGold.AddListener([&](int v) { landed.push_back(v); });
    coin->Move(p2, 7);
    // The middle control point here has the target's x and a y 0.09 below the start, so the coin
    // first sweeps sideways and then climbs.
    ExpectNear(coin->p1, {2, -3.09f}, 1e-5f);
    // One sixteenth is exact in binary, so progress adds up without rounding and reaches exactly 1
    // on the eighth frame. With 1/60 the landing could slip by a frame.
    const float dt = 1.0f / 16;  // exact steps: t = 0.125 a frame
    for (int frame = 1; frame <= 7; ++frame) {
        engine.Tick(dt);
        float t = frame * 0.125f, u = 1 - t;
        // The quadratic Bézier curve through p0 and p2 with p1 as its control point. At frame 4, t
        // = u = 0.5 and the position is p0 / 4 + p1 / 2 + p2 / 4 = (1, -1.295).
        ExpectNear(coin->GetRect()->position(), p0 * (u * u) + coin->p1 * (2 * t * u) + p2 * (t * t), 1e-4f);
        EXPECT_TRUE(landed.empty());
    }
    engine.Tick(dt);
    ExpectNear(coin->GetRect()->position(), p2, 1e-5f);
    // The listener gets the amount given to Move, once, on the frame in which the coin reaches its
    // target.
    EXPECT_EQ(landed, std::vector<int>{7});
    EXPECT_FALSE(coin->isUpdate);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    engine.Advance(1);
    EXPECT_EQ(landed.size(), 1u);
}

// The coin must already count as free when its listeners run, or the pool would hand out another
// one here. Nor may it reset its state after they return, because that would cancel the new
// flight.
TEST_F(EffectsTest, LandingListenerMaySendTheSameCoinAgain) {
    GoldMoveEffect* coin = effects->RegisterGoldMove();
    int landings = 0;
    coin->updateGold.AddListener([&](int) {
        // The listener stays attached for the second flight, so without this guard the coin would
        // be sent off for ever.
        if (++landings > 1) return;
        GoldMoveEffect* again = effects->RegisterGoldMove();
        EXPECT_EQ(again, coin);
        again->Move({-1, -1}, 3);
    });
    coin->Move({1, 1}, 4);
    // Slightly more than one flight at the default speed, so the first landing has happened and
    // the second flight has just begun.
    engine.Advance(1.05f);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(coin->isUpdate);
    engine.Advance(1.05f);
    EXPECT_EQ(landings, 2);
    ExpectNear(coin->GetRect()->position(), {-1, -1}, 1e-5f);
}

// ---- The praise banner.

TEST_F(EffectsTest, PraiseBannerPerConsecutiveFindClampedToTheLastAndColouredLikeTheBoard) {
    GameObject* root = EffectTemplates::PraiseBanner(nullptr);
    auto* show = root->GetComponent<TextShowEffect>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(TextShowEffect::Instance(), show);
    auto* anim = show->comboObj->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(show->comboObj->activeSelf());
    show->textEffects = {"one.svg", "two.svg", "three.svg"};
    Color highlight;
    // The hook reads the variable by reference when a banner is shown, so changing highlight in
    // the loop is enough to change the board.
    show->currentHighLightColor = [&] { return highlight; };
    const std::vector<Color> palette{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0),
                                     Color(0, 1, 1)};
    // Three banners for five finds: indices 3 and 4 are clamped to 2, the last one.
    const std::vector<std::string> expected{"one.svg", "two.svg", "three.svg", "three.svg", "three.svg"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        highlight = palette[static_cast<size_t>(i)];
        show->ShowTextEffect(i);
        EXPECT_EQ(show->textImage->sprite, expected[static_cast<size_t>(i)]);
        EXPECT_EQ(show->board->color(), palette[static_cast<size_t>(i)]);
        EXPECT_TRUE(show->comboObj->activeSelf());
        EXPECT_TRUE(anim->IsPlaying(EffectTemplates::PRAISE_SHOW));
        EXPECT_FLOAT_EQ(anim->time(), 0);  // restarted, also over a banner still showing
        engine.Advance(0.5f);
    }
    // Together with the half second at the end of the loop, two seconds have passed since the last
    // banner started.
    engine.Advance(1.5f);
    EXPECT_FALSE(show->comboObj->activeSelf());  // played out
}

TEST_F(EffectsTest, StandardPraiseBannersAndBadInput) {
    GameObject* root = EffectTemplates::PraiseBanner(nullptr);
    auto* show = root->GetComponent<TextShowEffect>();
    // The standard banners must match the praise texts in number, one picture for each text.
    ASSERT_EQ(show->textEffects.size(), TextShowEffect::PraiseTexts().size());
    // An index past the end gives the last banner and a negative one gives the first.
    show->ShowTextEffect(9);
    EXPECT_EQ(show->textImage->sprite, "praise_fantastic.svg");
    show->ShowTextEffect(-1);
    EXPECT_EQ(show->textImage->sprite, "praise_good.svg");
    Color before = show->board->color();
    show->ShowTextEffect(1);  // no board hook: the board keeps its colour
    EXPECT_EQ(show->board->color(), before);
    engine::LogCapture log;
    // With an empty list there is no index to clamp to, so the call has to log and return before
    // it reads a sprite.
    show->textEffects.clear();
    show->ShowTextEffect(0);
    EXPECT_TRUE(log.Contains("[TextShowEffect] No praise banners to show"));
}

TEST_F(EffectsTest, EverySpriteTheEffectsNameIsInTheAssets) {
    std::vector<std::string> names = TextShowEffect::PraiseBanners();
    SpriteManager* sprites = GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    names.insert(names.end(), sprites->starComplete.begin(), sprites->starComplete.end());
    names.insert(names.end(), sprites->goldReward.begin(), sprites->goldReward.end());
    names.push_back(sprites->giftClear);
    // These four are written out by hand, so a further sprite of this kind is checked only once it
    // is added here.
    for (const char* s : {"coin.svg", "sparkle.svg", "glow.svg", "confetti.svg"}) names.push_back(s);
    // EXPECT lets the loop go on after a miss, so one run names all the absent files.
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(WS_ASSETS_DIR) / "sprites" / name))
            << name;
}

// ---- Title shine.

TEST_F(EffectsTest, ShineSweepsEveryTimeShowSecondsOneStepAFrame) {
    auto* img = GameObject::Create("Title")->AddComponent<engine::Image>();
    auto* shine = img->gameObject()->AddComponent<TitleShineEffect>();
    shine->titleImage = img;
    shine->speed = 0.25f;
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        engine.Tick(0.25f);  // exact steps: timeShow 3 s is 12 frames
        // The default of -1 comes back until the shine first writes the value, which tells
        // untouched frames from a shine resting at 0.
        seen.push_back(img->GetMaterialFloat(TitleShineEffect::SHINE_LOCATION, -1));
    }
    // Frame 12 completes the 3 s wait and already takes the first step, so 11 frames stay
    // untouched.
    std::vector<float> expected(11, -1.0f);
    for (float v : {0.25f, 0.5f, 0.75f, 0.0f})
        expected.push_back(v);                           // frames 12..15: the sweep, then back to 0
    for (int i = 0; i < 11; ++i) expected.push_back(0);  // the wait restarts after the sweep
    // Frames 27 to 30. The list adds up to 11 + 4 + 11 + 4 = 30 frames, the length of the loop
    // above.
    for (float v : {0.25f, 0.5f, 0.75f, 0.0f}) expected.push_back(v);
    EXPECT_EQ(seen, expected);
}

TEST_F(EffectsTest, ShineAtSpeedOneFiftiethTakesFiftyFramesEveryThreeSeconds) {
    auto* img = GameObject::Create("Title")->AddComponent<engine::Image>();
    auto* shine = img->gameObject()->AddComponent<TitleShineEffect>();
    shine->titleImage = img;
    // 1 / 0.02 = 50 steps for one sweep.
    shine->speed = 0.02f;
    std::vector<int> sweepStarts, sweepEnds;
    float last = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        engine.Tick(kFrame);
        // Here the default is 0, so an untouched shine and a resting one look alike, and a sweep
        // is recognised by the value leaving 0 and returning to it.
        float v = img->GetMaterialFloat(TitleShineEffect::SHINE_LOCATION, 0);
        if (v > 0 && last == 0) sweepStarts.push_back(frame);
        if (v == 0 && last > 0) sweepEnds.push_back(frame);
        last = v;
    }
    ASSERT_GE(sweepStarts.size(), 2u);
    ASSERT_GE(sweepEnds.size(), 2u);
    // 3 s at 60 frames a second is 180 frames. The tolerance of one frame allows for rounding in
    // the summed frame times and steps.
    EXPECT_NEAR(sweepStarts[0], 180, 1);
    // The start frame already holds the first step, hence the + 1: a sweep from frame 180 that is
    // back at 0 in frame 229 took 50 frames.
    EXPECT_NEAR(sweepEnds[0] - sweepStarts[0] + 1, 50, 1);
    EXPECT_NEAR(sweepStarts[1] - sweepEnds[0], 180, 1);
}

// ---- Press-to-shrink.

TEST_F(EffectsTest, PressShrinksToNinetyFivePercentAndTheClickRestores) {
    GameObject* b = GameObject::Create("Button");
    // The button is centred and 200 by 100 in size, so {0, 0} and {10, 0} hit it while {400, 700}
    // is far outside.
    b->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    b->AddComponent<engine::Image>();
    auto* scale = b->AddComponent<ButtonScale>();
    // Set before the first tick, because the button takes its resting scale from there, as the
    // originScale check shows. A scale other than 1 proves that the shrink is relative to it.
    b->rectTransform()->SetLocalScale(1.2f);
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(scale->originScale, 1.2f);
    auto& input = engine.input();
    input.PointerDown({0, 0});
    engine.Tick(kFrame);
    // 1.2 * 0.95 = 1.14.
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().x, 1.14f);
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().y, 1.14f);
    input.PointerUp({0, 0});
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().x, 1.2f);
    // Released outside: no click, it stays pressed-looking until the next tap.
    input.PointerDown({10, 0});
    input.PointerMove({400, 700});
    input.PointerUp({400, 700});
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().x, 1.14f);
    // This press finds the button already shrunk. The scale is worked out from originScale and not
    // from the current value, so repeated presses do not shrink it step by step, and the click
    // brings back the full 1.2.
    input.PointerDown({0, 0});
    input.PointerUp({0, 0});
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(b->rectTransform()->localScale().x, 1.2f);
}

TEST_F(EffectsTest, AnimationScaleTweensBothAxes) {
    engine::RectTransform* rt = GameObject::Create("Box")->rectTransform();
    ButtonScale::AnimationScale(rt, 1.5f, 0.5f);
    engine.Advance(0.25f);
    // The wide bounds only ask that the tween is under way, leaving its easing open.
    EXPECT_GT(rt->localScale().x, 1.05f);
    EXPECT_LT(rt->localScale().x, 1.45f);
    EXPECT_FLOAT_EQ(rt->localScale().x, rt->localScale().y);
    // 0.65 s in all, past the tween's half second, so the end value has to be reached exactly.
    engine.Advance(0.4f);
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rt->localScale().y, 1.5f);
}

// ---- The gift box.

class GiftBoxTest : public EffectsTest {
  protected:
    // The recording device is installed before the sound manager is made, so what the manager
    // plays ends up in the record. The final tick lets the new components go through their first
    // frame before a test uses them.
    GiftBoxTest() {
        engine.audio = device;
        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        box = EffectTemplates::GiftBox(nullptr)->GetComponent<BoxGift>();
        engine.Tick(kFrame);
    }
    // Counts from the start of the test, as the record is not cleared in between. The channel is
    // checked as well, so the same clip played through another source does not count.
    int GiftSounds() const {
        int n = 0;
        for (auto& e : device->events)
            if (e.command == engine::AudioCommand::PlayOneShot && e.clip == "giftopen" &&
                e.channel == sound->soundSource->channel())
                ++n;
        return n;
    }
    // The closed state has four parts: burst off, lid in place, lid unturned, and light fully
    // transparent.
    void ExpectClosed() {
        EXPECT_FALSE(box->effReward->gameObject()->activeSelf());
        EXPECT_EQ(box->rectTHead->anchoredPosition(), BoxGift::HEAD_CLOSED);
        EXPECT_FLOAT_EQ(box->rectTHead->localRotation(), 0);
        EXPECT_EQ(box->light->color(), Color(1, 1, 1, 0));
    }
    // Shared with the engine, which belongs to the base class and is destroyed after this class's
    // members; its share keeps the device alive until then.
    std::shared_ptr<engine::RecordingAudioDevice> device = std::make_shared<engine::RecordingAudioDevice>();
    SoundManager* sound = nullptr;
    BoxGift* box = nullptr;
};

TEST_F(GiftBoxTest, OpeningFiresTheBurstWhenTheLidComesOffAndStopPutsTheBoxBack) {
    ASSERT_NE(box, nullptr);
    // Stop is also valid on a box that has not played, and gives the test a known starting state.
    box->Stop();
    ExpectClosed();
    box->PlayAnimation(BoxGift::OPEN_BOX);
    EXPECT_TRUE(box->anim->IsPlaying(BoxGift::OPEN_BOX));
    // The burst is due between 0.4 s and 0.5 s into the clip, so these two checks enclose the
    // moment. Changing the clip's timing means changing them too.
    engine.Advance(0.4f);
    EXPECT_FALSE(box->effReward->gameObject()->activeSelf());
    EXPECT_EQ(GiftSounds(), 0);
    engine.Advance(0.1f);
    EXPECT_TRUE(box->effReward->gameObject()->activeSelf());
    EXPECT_EQ(GiftSounds(), 1);
    // The burst is placed at the marker's position when it fires.
    ExpectNear(box->effReward->rectTransform()->position(), box->effRewardPoint->position(), 1e-4f);
    engine.Tick(kFrame);
    EXPECT_GT(box->effReward->particleCount(), 0);
    // Now about 1.1 s into the clip: the lid is up, the light is on, and the sound has not been
    // repeated.
    engine.Advance(0.6f);
    EXPECT_GT(box->rectTHead->anchoredPosition().y, BoxGift::HEAD_CLOSED.y + 100);
    EXPECT_GT(box->light->color().a, 0.5f);
    EXPECT_EQ(GiftSounds(), 1);
    box->Stop();
    ExpectClosed();
    EXPECT_FALSE(box->anim->isPlaying());
}

TEST_F(GiftBoxTest, StoppedBeforeItOpensTheBurstNeverComes) {
    box->PlayAnimation(BoxGift::OPEN_BOX);
    engine.Advance(0.2f);
    box->Stop();
    // Runs well past the moment at which the burst was due, so a trigger that survived Stop would
    // show up here.
    engine.Advance(1);
    EXPECT_FALSE(box->effReward->gameObject()->activeSelf());
    EXPECT_EQ(GiftSounds(), 0);
}

// All three calls must cope with missing parts, and ActiveEffect must not play its sound without a
// burst to go with it.
TEST_F(GiftBoxTest, ABoxWithoutItsPartsDoesNothingAndSaysSo) {
    auto* bare = GameObject::Create("Bare")->AddComponent<BoxGift>();
    engine::LogCapture log;
    bare->Stop();
    bare->ActiveEffect();
    bare->PlayAnimation(BoxGift::OPEN_BOX);
    EXPECT_EQ(GiftSounds(), 0);
    EXPECT_TRUE(log.Contains("[BoxGift] Bare has no animation to play \"Open_Box\""));
}

// ---- Sprites.

TEST_F(EffectsTest, SpriteRegistryGivesStarsAndRewardIcons) {
    auto* sprites = GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    // The entry at 0 is for a star not yet earned and the entry at 1 for an earned one.
    sprites->starComplete = {"open.svg", "done.svg"};
    sprites->goldReward = {"g0.svg", "g1.svg", "g2.svg"};
    EXPECT_EQ(sprites->GetStarComplete(false), "open.svg");
    EXPECT_EQ(sprites->GetStarComplete(true), "done.svg");
    EXPECT_EQ(sprites->GetGoldRewardIcon(1), "g1.svg");
    engine::LogCapture log;
    // An index outside the list is clamped to the nearest end, so the caller still gets an icon,
    // and the log names the index that was asked for.
    EXPECT_EQ(sprites->GetGoldRewardIcon(3), "g2.svg");
    EXPECT_EQ(sprites->GetGoldRewardIcon(-1), "g0.svg");
    EXPECT_TRUE(log.Contains("[SpriteManager] No gold reward icon 3 (there are 3)"));
    // Stars have no such fallback: showing the open star for an earned one would mislead, so the
    // name is empty and the log says why.
    sprites->starComplete = {"open.svg"};
    EXPECT_EQ(sprites->GetStarComplete(true), "");
    EXPECT_TRUE(log.Contains("[SpriteManager] No star sprite for an earned star"));
}

}  // namespace
