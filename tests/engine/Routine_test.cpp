// Routines: waits in scaled time, next frame, nesting, and cancellation by the owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Checks when a routine goes on after a wait and what cancels it. The small coroutines below push
// numbers into a shared vector as they pass each point, so its contents show how far a routine has
// come after a given number of frames. A component owns the routines it starts: StartRoutine runs
// one up to its first wait, later frames resume it, and stopping, deactivating or destroying the
// owner drops it. Further down, Starter records frame numbers instead, and Ticker counts updates
// to show what a pause holds still.
class Host : public Component {};

// The coroutine keeps a copy of the pointer, not of the vector, so the vector must outlive the
// routine.
Routine Record(std::vector<int>* out, float wait) {
    out->push_back(1);
    co_await Wait(wait);
    out->push_back(2);
    co_await NextFrame();
    out->push_back(3);
}

Routine Inner(std::vector<int>* out) {
    out->push_back(10);
    co_await NextFrame();
    out->push_back(11);
}

Routine Outer(std::vector<int>* out) {
    out->push_back(1);
    // Inner starts within this same step, so 10 follows 1 with no frame between. When Inner ends,
    // Outer goes on in the frame that finished it.
    co_await Inner(out);
    out->push_back(2);
}

Routine StopsItsOwner(Component* owner, std::vector<int>* out) {
    out->push_back(1);
    co_await NextFrame();
    // Called from inside the routine it cancels. A coroutine must not be destroyed while it is
    // running, so the cancel can take full effect only when it suspends below.
    owner->StopAllRoutines();
    out->push_back(2);  // runs on to its next wait, then is gone
    co_await NextFrame();
    out->push_back(3);
}

struct Fixture : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stand above the
    // object created here.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<int> out;
};

TEST_F(Fixture, WaitUsesScaledTimeAndNeverResumesInTheSameFrame) {
    Time::SetTimeScale(0.5f);
    host->StartRoutine(Record(&out, 0.1f));
    EXPECT_EQ(out, (std::vector<int>{1}));  // ran at once up to the first wait
    engine.Advance(0.15f);                  // 0.075 s of game time
    EXPECT_EQ(out.size(), 1u);
    int frames = 0;
    // The limit of 100 frames turns a routine that never resumes into a failed check instead of an
    // endless loop.
    while (out.size() < 2 && frames < 100) {
        engine.Tick(1 / 60.f);
        ++frames;
    }
    EXPECT_GE(Time::time(), 0.1f);
    EXPECT_LT(Time::time(), 0.1f + 0.5f / 60.f);  // resumed on the first frame past 0.1 s of game time
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));

    out.clear();
    host->StartRoutine(Record(&out, 0));
    EXPECT_EQ(out.size(), 1u);
    engine.Tick(1 / 60.f);  // a zero wait still waits for the next frame
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

TEST_F(Fixture, NestedRoutineRunsAtOnceAndResumesItsParent) {
    host->StartRoutine(Outer(&out));
    EXPECT_EQ(out, (std::vector<int>{1, 10}));
    engine.Tick(1 / 60.f);
    EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(Fixture, DeactivatingOrDestroyingTheOwnerCancels) {
    host->StartRoutine(Record(&out, 0.05f));
    host->gameObject()->SetActive(false);
    engine.Advance(0.2f);
    EXPECT_EQ(out, (std::vector<int>{1}));
    host->gameObject()->SetActive(true);
    engine.Advance(0.2f);
    EXPECT_EQ(out, (std::vector<int>{1}));               // not resumed on reactivation
    EXPECT_NE(host->StartRoutine(Record(&out, 1)), 0u);  // a waiting routine has an id
}

TEST_F(Fixture, StartOnInactiveOwnerIsRefusedAndStopAllCancelsPending) {
    host->gameObject()->SetActive(false);
    // Calling Record() runs none of its body; StartRoutine does that. A refused start therefore
    // returns 0 and leaves out empty, without even the first number.
    EXPECT_EQ(host->StartRoutine(Record(&out, 0.1f)), 0u);
    EXPECT_TRUE(out.empty());
    host->gameObject()->SetActive(true);
    host->StartRoutine(Record(&out, 0.1f));
    host->StartRoutine(Record(&out, 0.2f));
    EXPECT_EQ(host->RunningRoutineCount(), 2);
    host->StopAllRoutines();
    engine.Advance(0.5f);
    EXPECT_EQ(out, (std::vector<int>{1, 1}));

    out.clear();
    GameObject* other = GameObject::Create("other");
    Host* h2 = other->AddComponent<Host>();
    h2->StartRoutine(Record(&out, 0.1f));
    GameObject::Destroy(other);
    engine.Advance(0.5f);
    EXPECT_EQ(out, (std::vector<int>{1}));
}

TEST_F(Fixture, RoutineMayStopItselfSafely) {
    host->StartRoutine(StopsItsOwner(host, &out));
    engine.Tick(1 / 60.f);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Whichever step of the frame starts it, a routine waiting for the next frame (or for zero seconds)
// goes on in the routine step of the next frame: never in the frame it began to wait, never later.

enum class StartPhase { Pointer, Update, LateUpdate, Routine, FixedUpdate };

class Starter : public Component, public IPointerDownHandler {
  public:
    StartPhase phase = StartPhase::Update;
    // Makes Go() work once, although the phase that calls it comes round again and again.
    bool armed = false;
    int64_t startedAt = -1;
    // Gets one entry from each of the two waits that Go() starts.
    std::vector<int64_t> resumedAt;

    void Update() override {
        if (phase == StartPhase::Update) Go();
    }
    void LateUpdate() override {
        if (phase == StartPhase::LateUpdate) Go();
    }
    void FixedUpdate() override {
        if (phase == StartPhase::FixedUpdate) Go();
    }
    void OnPointerDown(PointerEventData&) override {
        if (phase == StartPhase::Pointer) Go();
    }
    void Go() {
        if (!armed) return;
        armed = false;
        startedAt = Time::frameCount();
        StartRoutine(Resume(this, false));
        StartRoutine(Resume(this, true));
    }

    static Routine Resume(Starter* s, bool seconds) {
        if (seconds)
            co_await Wait(0);
        else
            co_await NextFrame();
        s->resumedAt.push_back(Time::frameCount());
    }
    static Routine GoFromARoutine(Starter* s) {
        // Without this wait, Go() would run inside the test's call to StartRoutine instead of in
        // the routine step of a frame.
        co_await NextFrame();
        s->Go();
    }
};

class RoutinePhaseTest : public ::testing::TestWithParam<StartPhase> {};

TEST_P(RoutinePhaseTest, ResumesInTheNextFramesRoutineStep) {
    Engine engine;
    GameObject* o = GameObject::Create("starter");
    o->rectTransform()->SetSizeDelta({200, 200});
    o->AddComponent<Image>();
    auto* s = o->AddComponent<Starter>();
    s->phase = GetParam();
    // A frame passes before arming, so the new object is set up and the measured start falls in an
    // ordinary frame.
    engine.Tick(1 / 60.f);
    s->armed = true;
    if (GetParam() == StartPhase::Pointer) engine.input().PointerDown({0, 0});
    if (GetParam() == StartPhase::Routine) s->StartRoutine(Starter::GoFromARoutine(s));
    // The chosen phase may need more than one frame to come round, as a routine first waits for
    // its own next frame. The loop ends as soon as Go() has run and gives up after 10 frames.
    for (int i = 0; i < 10 && s->startedAt < 0; ++i) engine.Tick(1 / 60.f);
    ASSERT_GE(s->startedAt, 0);
    EXPECT_TRUE(s->resumedAt.empty());
    // Three frames rather than one, so a routine that resumes late is still recorded, with a frame
    // number that gives it away.
    for (int i = 0; i < 3; ++i) engine.Tick(1 / 60.f);
    EXPECT_EQ(s->resumedAt, (std::vector<int64_t>{s->startedAt + 1, s->startedAt + 1}));
}

INSTANTIATE_TEST_SUITE_P(Phases, RoutinePhaseTest,
                         ::testing::Values(StartPhase::Pointer, StartPhase::Update, StartPhase::LateUpdate,
                                           StartPhase::Routine, StartPhase::FixedUpdate));

// A paused engine (a full-screen ad over the game) stops game time for everything but the components
// that run while paused, and resumes each where it stopped.
class Ticker : public Component {
  public:
    void Update() override { ++updates; }
    int updates = 0;
};
class AdLike : public Ticker {
  public:
    bool RunsWhilePaused() const override { return true; }
};

TEST_F(Fixture, PausedTimeStandsStillForAllButWhatRunsWhilePausedAndResumesWhereItStopped) {
    auto* game = GameObject::Create("game")->AddComponent<Ticker>();
    auto* ad = GameObject::Create("ad")->AddComponent<AdLike>();
    auto* body = GameObject::Create("body")->AddComponent<Rigidbody2D>();
    host->StartRoutine(Record(&out, 0.5f));
    engine.Advance(0.25f);
    const float gameTime = Time::time();
    const int gameUpdates = game->updates;
    const float y = body->position().y;
    ASSERT_LT(y, 0.0f) << "the body falls while the game runs";

    engine.SetPaused(true);
    engine.Advance(2.0f);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GE(Time::unscaledTime(), 2.25f) << "real time goes on";
    EXPECT_EQ(out, (std::vector<int>{1})) << "the routine still waits";
    EXPECT_EQ(game->updates, gameUpdates);
    EXPECT_EQ(body->position().y, y);
    // The 0.25 s before the pause account for about 15 updates, so a count above 100 must come
    // from the 2 s of pause.
    EXPECT_GT(ad->updates, 100);

    engine.SetPaused(false);
    engine.Advance(0.2f);
    EXPECT_EQ(out, (std::vector<int>{1})) << "0.45 s of its 0.5 s have passed";
    // This reaches 0.55 s of game time, enough for the 0.5 s wait and for the NextFrame() that
    // follows it.
    engine.Advance(0.1f);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_GT(game->updates, gameUpdates);
    EXPECT_LT(body->position().y, y);
}

}  // namespace
