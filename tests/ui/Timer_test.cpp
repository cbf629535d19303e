// Delayed tasks: scaled delays, owners that are inactive, deactivated or stopped; the alarm instance.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "base/MonoHandler.h"
#include "base/Timer.h"

using engine::GameObject;

namespace {

// Covers both uses of Timer: static scheduling of delayed tasks on an owner, and an instance
// ticked by hand as an alarm. A task belongs to its MonoHandler and is lost when that owner is
// stopped, deactivated or destroyed. SetUp makes two owners, so a test can tell whether cancelling
// on one touches the other.
class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a = GameObject::Create("a")->AddComponent<MonoHandler>();
        b = GameObject::Create("b")->AddComponent<MonoHandler>();
    }
    engine::Engine engine;
    MonoHandler* a = nullptr;
    MonoHandler* b = nullptr;
    int runs = 0;
};

TEST_F(TimerTest, TaskRunsOnceAfterTheDelayInScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    Timer::Schedule(a, 1.0f, [this] { ++runs; });
    // The owner passed to Schedule is kept in this static field.
    EXPECT_EQ(Timer::behaviour, a);
    engine.Advance(1.9f);  // 0.95 s of game time
    EXPECT_EQ(runs, 0);
    engine.Advance(0.2f);
    EXPECT_EQ(runs, 1);
    engine.Advance(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, TaskOnAnInactiveOwnerNeverRuns) {
    a->gameObject()->SetActive(false);
    Timer::Schedule(a, 0.1f, [this] { ++runs; });
    // Activating the owner before the delay is over does not bring the task back; it was dropped
    // when it was scheduled.
    a->gameObject()->SetActive(true);
    engine.Advance(1);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, StopScheduleCancelsEveryPendingTaskOfThatOwnerOnly) {
    int other = 0;
    Timer::Schedule(a, 0.2f, [this] { ++runs; });
    Timer::Schedule(a, 0.5f, [this] { ++runs; });
    Timer::Schedule(b, 0.2f, [&] { ++other; });
    Timer::StopSchedule(a);
    engine.Advance(1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(TimerTest, DeactivatingOrDestroyingTheOwnerCancelsItsTasks) {
    Timer::Schedule(a, 0.2f, [this] { ++runs; });
    Timer::Schedule(b, 0.2f, [this] { ++runs; });
    a->gameObject()->SetActive(false);
    GameObject::Destroy(b->gameObject());
    engine.Advance(0.1f);
    // Active again before the 0.2 seconds are up, and still nothing runs, so deactivating cancels
    // a task rather than pausing it.
    a->gameObject()->SetActive(true);
    engine.Advance(1);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, TaskMayScheduleAnotherOnItsOwner) {
    Timer::Schedule(a, 0.1f, [this] {
        ++runs;
        Timer::Schedule(a, 0.1f, [this] { ++runs; });
    });
    engine.Advance(0.15f);
    EXPECT_EQ(runs, 1);
    // The second task counts from the moment the first one ran, so it is due at about 0.2 seconds,
    // between the two checks.
    engine.Advance(0.15f);
    EXPECT_EQ(runs, 2);
}

TEST(TimerAlarm, FiresOncePastTheAlarmThenStartsOver) {
    Timer t;
    t.alarmTime = 1;
    EXPECT_FALSE(t.Tick(0.5f));
    EXPECT_FALSE(t.Tick(0.5f));  // reaching the alarm is not passing it
    // 1.25 is past the alarm of 1. The count then returns to 0 and the surplus of 0.25 is not
    // carried over.
    EXPECT_TRUE(t.Tick(0.25f));
    EXPECT_EQ(t.currentTime, 0);
    EXPECT_FALSE(t.Tick(0.75f));
    t.Clear();
    EXPECT_EQ(t.currentTime, 0);
    // Without the Clear the count would reach 1.75 and fire; from 0 it only reaches the alarm.
    EXPECT_FALSE(t.Tick(1));
}

}  // namespace
