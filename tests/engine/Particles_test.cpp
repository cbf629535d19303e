// Particle systems: bursts, rate, lifetime, modules over lifetime, limits, play / stop / pause, and
// replaying with the engine's seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"

using namespace engine;

namespace {

using PS = ParticleSystem;

// Runs particle systems on the engine's clock and checks how many particles live, where they are
// and how they look. System() builds a silent system on a new object, and the test sets up its
// modules before the first frame. Advance and Tick then move time on, after which the test reads
// particleCount(), particles() and the state flags. The default lifetime of 10 s and cycle of 5 s
// keep expiry and looping out of tests that do not set their own.
class ParticlesTest : public ::testing::Test {
  protected:
    // A system that emits nothing by itself: each test turns on what it looks at.
    PS* System(GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create("fx", parent);
        auto* ps = o->AddComponent<PS>();
        ps->emission.rateOverTime = 0;
        ps->main.startLifetime = 10;
        ps->main.duration = 5;
        return ps;
    }
    Engine engine;
};

TEST_F(ParticlesTest, BurstsEmitTheirCountAtTheirTimes) {
    PS* ps = System();
    // The fields are time, count, cycles and interval. The second burst gives 4 particles at 1.0,
    // 1.25 and 1.5 s, so with the first burst's 10 the total ends at 22.
    ps->emission.bursts = {{0.5f, 10, 1, 0}, {1.0f, 4, 3, 0.25f}};
    engine.Advance(0.45f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    engine.Advance(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    engine.Advance(0.5f);  // t = 1.05: first repeat of the second burst
    EXPECT_EQ(ps->particleCount(), 14);
    engine.Advance(0.5f);  // 1.25 and 1.5
    EXPECT_EQ(ps->particleCount(), 22);
    engine.Advance(1.0f);
    EXPECT_EQ(ps->particleCount(), 22);
}

TEST_F(ParticlesTest, LoopingRepeatsBurstsEachCycleAndStartDelayWaits) {
    PS* ps = System();
    ps->main.duration = 1;
    // The delay comes once, ahead of the first cycle, so cycles begin at 0.5, 1.5 and 2.5 s.
    ps->main.startDelay = 0.5f;
    ps->emission.bursts = {{0, 3, 1, 0}};
    engine.Advance(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    engine.Advance(0.2f);
    EXPECT_EQ(ps->particleCount(), 3);
    engine.Advance(2.0f);  // cycles starting at 1.5 and 2.5
    EXPECT_EQ(ps->particleCount(), 9);
}

TEST_F(ParticlesTest, LifetimeRemovesParticlesAndEndsAOneShotSystem) {
    PS* ps = System();
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = {1.0f, 1.5f};
    ps->emission.bursts = {{0, 20, 1, 0}};
    engine.Advance(0.95f);
    EXPECT_EQ(ps->particleCount(), 20);
    // Emission ended with the 0.5 s cycle, but a system counts as playing while particles are
    // still alive.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    engine.Advance(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 20);
    for (const PS::Particle& p : ps->particles()) {
        EXPECT_GE(p.startLifetime, 1.0f);
        EXPECT_LE(p.startLifetime, 1.5f);
        // A particle is not aged in the frame that emits it, so at 1.25 s its age is one frame
        // less. One with a lifetime of 1.4 s has about 1.4 - 1.233 = 0.167 s left.
        EXPECT_NEAR(p.remainingLifetime, p.startLifetime - (1.25f - 1 / 60.f), 0.02f);
    }
    // At 1.55 s even the longest life, 1.5 s plus the frame of birth, is over, and the system
    // stops by itself with its last particle.
    engine.Advance(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, RateOverTimeEmitsRateTimesSeconds) {
    PS* ps = System();
    ps->emission.rateOverTime = 30;
    engine.Advance(2.0f);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    // Across cycle ends the carry goes on: no particle is lost or doubled at a loop.
    ps->main.duration = 0.7f;
    // The shorter cycle applies to the running system, so these 2 s cross cycle ends. Another 30 *
    // 2 = 60 particles join the first 60, which are still alive.
    engine.Advance(2.0f);
    EXPECT_NEAR(ps->particleCount(), 120, 1);
}

TEST_F(ParticlesTest, MaxParticlesCapsEveryEmission) {
    PS* ps = System();
    ps->main.maxParticles = 20;
    ps->emission.rateOverTime = 100;
    ps->emission.bursts = {{0, 50, 1, 0}};
    engine.Advance(1.0f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticlesTest, StopPauseClearAndPlay) {
    PS* ps = System();
    // Cleared after AddComponent and still honoured, because playback does not begin inside
    // AddComponent but once frames run.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 60;
    engine.Advance(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    engine.Advance(0.5f);
    int n = ps->particleCount();
    EXPECT_NEAR(n, 30, 1);

    ps->Pause();
    // A copy, so it keeps the value from before the pause for the comparison below.
    Vector2 at = ps->particles()[0].position;
    engine.Advance(0.5f);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(ps->particles()[0].position, at);
    ps->Play();  // resumes
    engine.Advance(0.25f);
    EXPECT_GT(ps->particleCount(), n);

    ps->Stop();  // emission ends, the particles live out their second
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    int left = ps->particleCount();
    // Emission ran for 0.75 s in all, so half a second after Stop() the oldest particles have
    // passed their 1 s and the youngest have not.
    engine.Advance(0.5f);
    EXPECT_LT(ps->particleCount(), left);
    engine.Advance(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    engine.Advance(0.5f);
    ps->Stop(true, PS::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticlesTest, WithChildrenReachesChildSystemsAndDeactivationClears) {
    PS* parent = System();
    PS* child = System(parent->gameObject());
    for (PS* ps : {parent, child}) {
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 60;
    }
    parent->Play();
    engine.Advance(0.5f);
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
    // The parent has already stopped, yet the call must still pass down to the child and clear it.
    parent->Stop(true, PS::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);

    parent->Play(false);
    engine.Advance(0.5f);
    EXPECT_EQ(child->particleCount(), 0);
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticlesTest, ModulesShapeParticlesOverTheirLifetime) {
    PS* ps = System();
    ps->main.startLifetime = 2;
    ps->main.startSpeed = 0;
    ps->main.startSize = 50;
    ps->main.startColor = Color(1, 1, 1, 0.5f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = 90;
    ps->textureSheetAnimation.enabled = true;
    ps->textureSheetAnimation.numTilesX = 3;
    ps->textureSheetAnimation.numTilesY = 1;
    ps->emission.bursts = {{0, 1, 1, 0}};
    // One frame emits the particle without ageing it, so the start values can be checked exactly
    // and the next Advance(1.0f) ends at half of its 2 s.
    engine.Tick(1 / 60.f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(ps->particles()[0].sheetFrame, 0);
    engine.Advance(1.0f);  // half its life
    const PS::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.25f, 1e-3f);  // start alpha times the gradient's
    // The curve multiplies the start size: halfway from 1 to 3 is 2, and 50 * 2 = 100.
    EXPECT_NEAR(p.size, 100, 0.1f);
    EXPECT_NEAR(p.rotation, 90, 0.1f);
    // Three tiles share the lifetime equally: 0.5 * 3 = 1.5 gives frame 1, and later 0.9 * 3 = 2.7
    // gives frame 2.
    EXPECT_EQ(p.sheetFrame, 1);
    engine.Advance(0.8f);
    EXPECT_EQ(ps->particles()[0].sheetFrame, 2);
}

TEST_F(ParticlesTest, SpeedGravityDampingAndSimulationSpace) {
    PS* local = System();
    local->main.startSpeed = 300;
    local->shape.angle = 0;  // straight up
    local->emission.bursts = {{0, 1, 1, 0}};
    PS* falling = System();
    falling->main.startSpeed = 0;
    falling->main.gravityModifier = 1;
    falling->emission.bursts = {{0, 1, 1, 0}};
    PS* damped = System();
    damped->main.startSpeed = 1000;
    damped->limitVelocityOverLifetime.enabled = true;
    // Speed above the limit is cut back gradually; after half a second the 900 units of excess
    // must be down to 0.1 or less. The check uses the magnitude, so the direction does not matter.
    damped->limitVelocityOverLifetime.limit = 100;
    damped->limitVelocityOverLifetime.dampen = 0.5f;
    damped->emission.bursts = {{0, 1, 1, 0}};
    PS* world = System();
    world->main.simulationSpace = PS::SimulationSpace::World;
    world->main.startSpeed = 0;
    world->emission.bursts = {{0, 1, 1, 0}};
    // This frame emits, so the 0.5 s after it is the full age of the particles: the local one
    // rises 300 * 0.5 = 150 units.
    engine.Tick(1 / 60.f);
    engine.Advance(0.5f);

    EXPECT_NEAR(local->particles()[0].position.x, 0, 1e-3f);
    EXPECT_NEAR(local->particles()[0].position.y, 150, 0.5f);
    EXPECT_NEAR(falling->particles()[0].velocity.y, -9.81f * 192 * 0.5f, 1);
    EXPECT_NEAR(damped->particles()[0].velocity.Magnitude(), 100, 0.1f);

    // Local particles go with their object, world ones stay where they were emitted.
    local->rectTransform()->SetAnchoredPosition({200, 0});
    world->rectTransform()->SetAnchoredPosition({200, 0});
    EXPECT_NEAR(local->CanvasPosition(local->particles()[0]).x, 200, 1e-3f);
    EXPECT_NEAR(world->CanvasPosition(world->particles()[0]).x, 0, 1e-3f);
}

TEST_F(ParticlesTest, ShapesPlaceParticlesInsideThem) {
    struct Case {
        PS::ShapeType type;
        bool shell;
    };
    // For Edge, radius is half the length: x runs from -100 to 100 and y stays 0.
    for (Case c : {Case{PS::ShapeType::Circle, false}, Case{PS::ShapeType::Circle, true},
                   Case{PS::ShapeType::Box, false}, Case{PS::ShapeType::Box, true},
                   Case{PS::ShapeType::Edge, false}}) {
        PS* ps = System();
        ps->main.startSpeed = 0;
        ps->shape.shapeType = c.type;
        ps->shape.emitFromShell = c.shell;
        ps->shape.radius = 100;
        ps->shape.boxSize = {200, 100};
        ps->emission.bursts = {{0, 50, 1, 0}};
        engine.Tick(1 / 60.f);
        ASSERT_EQ(ps->particleCount(), 50);
        for (const PS::Particle& p : ps->particles()) {
            Vector2 q = p.position;
            switch (c.type) {
                case PS::ShapeType::Circle:
                    if (c.shell)
                        EXPECT_NEAR(q.Magnitude(), 100, 0.01f);
                    else
                        EXPECT_LE(q.Magnitude(), 100.01f);
                    break;
                case PS::ShapeType::Box:
                    EXPECT_LE(std::fabs(q.x), 100.01f);
                    EXPECT_LE(std::fabs(q.y), 50.01f);
                    // The box is 200 by 100, so its sides lie 100 and 50 from the centre. A shell
                    // point must be on one of them, while its other coordinate may be anything
                    // within the box.
                    if (c.shell)
                        EXPECT_TRUE(std::fabs(std::fabs(q.x) - 100) < 0.01f ||
                                    std::fabs(std::fabs(q.y) - 50) < 0.01f);
                    break;
                default: EXPECT_LE(std::fabs(q.x), 100.01f); EXPECT_EQ(q.y, 0);
            }
        }
        GameObject::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticlesTest, RunsReplayWithTheEngineSeed) {
    auto run = [](uint64_t seed) {
        EngineConfig config;
        config.seed = seed;
        Engine e(config);
        auto* ps = GameObject::Create("fx")->AddComponent<PS>();
        ps->main.startSpeed = {100, 400};
        ps->main.startSize = {10, 30};
        ps->shape.shapeType = PS::ShapeType::Circle;
        ps->shape.radius = 50;
        ps->emission.rateOverTime = 40;
        e.Advance(1.0f);
        std::vector<float> out;
        for (const PS::Particle& p : ps->particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return out;
    };
    std::vector<float> a = run(7);
    // Two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
    // The engines built in run() are gone by now, so the fixture's own is made current again
    // before it is torn down.
    engine.MakeCurrent();
}

}  // namespace
