// Routines: waits in scaled time, next frame, nesting, and cancellation by the owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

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
    co_await Inner(out);
    out->push_back(2);
}

Routine StopsItsOwner(Component* owner, std::vector<int>* out) {
    out->push_back(1);
    co_await NextFrame();
    owner->StopAllRoutines();
    out->push_back(2);  // runs on to its next wait, then is gone
    co_await NextFrame();
    out->push_back(3);
}

struct Fixture : ::testing::Test {
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<int> out;
};

TEST_F(Fixture, WaitUsesScaledTimeAndNeverResumesInTheSameFrame) {
    Time::SetTimeScale(0.5f);
    host->StartRoutine(Record(&out, 0.1f));
    EXPECT_EQ(out, (std::vector<int>{1}));  // ran at once up to the first wait
    engine.Advance(0.15f);                   // 0.075 s of game time
    EXPECT_EQ(out.size(), 1u);
    int frames = 0;
    while (out.size() < 2 && frames < 100) { engine.Tick(1 / 60.f); ++frames; }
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
    EXPECT_EQ(out, (std::vector<int>{1}));  // not resumed on reactivation
    EXPECT_NE(host->StartRoutine(Record(&out, 1)), 0u);  // a waiting routine has an id
}

TEST_F(Fixture, StartOnInactiveOwnerIsRefusedAndStopAllCancelsPending) {
    host->gameObject()->SetActive(false);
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

}  // namespace
