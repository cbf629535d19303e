// The generator's worker thread and its hand-off: the poller on the scene delivers the board on
// the main thread in the frame after the worker stops; an abandoned run never delivers; a failing
// run delivers nothing and logs why. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "GeneratorTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "generator/Action.h"
#include "generator/GridCreator.h"
#include "generator/GridCreatorAction.h"
#include "generator/GridCreatorBehaviour.h"
#include "generator/Letters.h"

namespace {

using namespace generator_test;
using WordLevelCreator::GridCreator;
using Clock = std::chrono::steady_clock;

// Runs the board search on real worker threads and checks who receives the result, on which thread
// and how often. The hand-off tests start a run through GridCreator with a callback that writes
// into a local Delivery, then tick an engine until the callback has fired or a timeout passes.
// GridCreator is used through static calls, so the fixture stops and drains it after each test.
// The GeneratorWorker tests leave the scene out and drive an action directly, joining it before
// they read its results.
struct Delivery {
    int calls = 0;
    std::optional<Grid> board;
    std::thread::id thread;
};

// Captures the Delivery by reference, so it must outlive any run that can still call back. The
// count goes up for an empty board too, which is how a test sees that a failed run has ended.
GridCreator::FinishedCallback Into(Delivery& d) {
    return [&d](std::optional<Grid> board) {
        ++d.calls;
        d.board = std::move(board);
        d.thread = std::this_thread::get_id();
    };
}

// Ticks frames until `done`. The time-out only guards against a hang: nothing here is expected to
// take more than a moment.
template <class Done>
bool TickUntil(engine::Engine& engine, Done done, std::chrono::seconds timeout = std::chrono::seconds(120)) {
    const auto giveUp = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        engine.Tick(1.0f / 60.0f);
        std::this_thread::yield();  // room for the worker on a busy machine
    }
    return true;
}

// Holds a search at the first word it places until the test lets it go, and counts the words placed.
// A search held this way is still running whenever the test looks, however fast or slow the machine,
// and the count tells whether it placed anything after the stop it was given.
class SearchGate {
  public:
    // The hook for BoardConfig::onWordPlaced. It shares the gate, so a search that outlives the test's
    // scope still finds it.
    static std::function<void(int)> Hook(const std::shared_ptr<SearchGate>& gate) {
        return [gate](int) { gate->Placed(); };
    }
    // Waits until the search is held (false after the guard time-out, which only a hang reaches).
    bool WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(120), [this] { return placed_ > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int placed() const {
        std::lock_guard lock(mutex_);
        return placed_;
    }

  private:
    void Placed() {
        std::unique_lock lock(mutex_);
        ++placed_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int placed_ = 0;
    bool open_ = false;
};

// Nine five-letter words that do not fit a 5 x 5 board together: the exhaustive search (budget 0)
// ends in failure, and a stopped one reports the same error. The gate holds it at its first word.
Config Hopeless(const std::shared_ptr<SearchGate>& gate) {
    Config c = MakeConfig(
        5, {"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY", "BCDEF", "GHIJK", "LMNOP", "QRSTU"}, 1, 0);
    c.onWordPlaced = SearchGate::Hook(gate);
    return c;
}

class GeneratorThreads : public testing::Test {
  protected:
    void TearDown() override {
        gate->Open();  // a test that failed half-way leaves no search held
        GridCreator::Stop();
        GridCreator::WaitForAbandonedRuns();
    }
    engine::Engine engine;
    std::shared_ptr<SearchGate> gate = std::make_shared<SearchGate>();
};

TEST_F(GeneratorThreads, PollerHandsTheBoardOverOnTheMainThread) {
    Delivery got;
    // The stepping clock: the budget runs out after a known number of looks, not after real time.
    Config c = MakeConfig(10, {"SUN", "MOON", "STAR", "COMET", "ORBIT", "PLANET"}, 5);
    GridCreator::CreateBoard(c, Into(got));
    EXPECT_TRUE(GridCreator::IsRunning());
    engine::GameObject* poller = engine.scene().FindObject("board_creator_behaviour");
    ASSERT_NE(poller, nullptr);
    EXPECT_NE(poller->GetComponent<WordLevelCreator::GridCreatorBehaviour>(), nullptr);

    ASSERT_TRUE(TickUntil(engine, [&] { return got.calls > 0; }));
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    ASSERT_TRUE(got.board);
    EXPECT_EQ(got.board->wordPositions.size(), 6u);
    for (const auto& p : got.board->wordPositions)
        EXPECT_EQ(ReadAt(*got.board, p, WordLevelCreator::Letters::Length(p.word)), p.word);
    EXPECT_FALSE(GridCreator::IsRunning());
    EXPECT_FALSE(GridCreator::IsFinished());
    EXPECT_EQ(engine.scene().FindObject("board_creator_behaviour", true), nullptr) << "the poller is gone";

    engine.Advance(0.5f);
    EXPECT_EQ(got.calls, 1) << "handed over once";
}

TEST_F(GeneratorThreads, ANewRunAbandonsTheOldOne) {
    Delivery first, second;
    GridCreator::CreateBoard(Hopeless(gate), Into(first));
    ASSERT_TRUE(gate->WaitUntilHeld());
    engine.Tick(1.0f / 60.0f);
    Config c = MakeConfig(8, {"CAT", "DOG", "BIRD"}, 2);
    GridCreator::CreateBoard(c, Into(second));
    gate->Open();
    ASSERT_TRUE(TickUntil(engine, [&] { return second.calls > 0; }));
    ASSERT_TRUE(second.board);
    EXPECT_EQ(second.board->wordPositions.size(), 3u);
    engine.Advance(0.2f);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(engine.scene().FindObject("board_creator_behaviour", true), nullptr);
    // The abandoned search noticed the stop request and ended without placing another word.
    GridCreator::WaitForAbandonedRuns();
    EXPECT_EQ(gate->placed(), 1);
}

TEST_F(GeneratorThreads, StopGivesTheRunUpWithoutAResult) {
    Delivery got;
    GridCreator::CreateBoard(Hopeless(gate), Into(got));
    ASSERT_TRUE(gate->WaitUntilHeld());
    engine.Advance(0.1f);
    EXPECT_TRUE(GridCreator::IsRunning());
    EXPECT_FALSE(GridCreator::IsFinished());
    GridCreator::Stop();
    EXPECT_FALSE(GridCreator::IsRunning());
    gate->Open();
    GridCreator::WaitForAbandonedRuns();
    EXPECT_EQ(gate->placed(), 1) << "the search ended at the stop";
    engine.Advance(0.2f);
    EXPECT_EQ(got.calls, 0);
    EXPECT_EQ(engine.scene().FindObject("board_creator_behaviour", true), nullptr);
}

TEST_F(GeneratorThreads, AFailedRunDeliversNothingAndLogsWhy) {
    engine::LogCapture log;
    Delivery got;
    // "ABCD" has four letters and the board is three wide, so the search fails by itself without a
    // stop.
    GridCreator::CreateBoard(MakeConfig(3, {"ABCD", "XYZ"}, 1, 0), Into(got));
    // The callback does fire for a failed run, with an empty optional in place of a board.
    ASSERT_TRUE(TickUntil(engine, [&] { return got.calls > 0; }));
    EXPECT_FALSE(got.board);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Could not place all the words on the board"));
}

TEST_F(GeneratorThreads, ASceneTornDownTakesTheRunWithIt) {
    Delivery got;
    {
        engine::Engine other;
        GridCreator::CreateBoard(Hopeless(gate), Into(got));
        ASSERT_TRUE(gate->WaitUntilHeld());
        EXPECT_TRUE(GridCreator::IsRunning());
        EXPECT_FALSE(GridCreator::IsFinished());
    }
    EXPECT_FALSE(GridCreator::IsRunning()) << "its poller went with the scene";
    engine.MakeCurrent();
    gate->Open();
    GridCreator::WaitForAbandonedRuns();
    EXPECT_EQ(gate->placed(), 1) << "the search ended at the stop";
    EXPECT_EQ(got.calls, 0);
}

// A worker whose Begin fails.
class FailingAction : public WordLevelCreator::Action {
  public:
    // Atomic because DoWork would count on the worker thread while the test reads from its own.
    std::atomic<int> doWorkCalls{0};

  protected:
    void Begin() override { throw std::runtime_error("no words"); }
    void DoWork() override { ++doWorkCalls; }
};

// A worker that counts its rounds and stops itself after three.
class CountingAction : public WordLevelCreator::Action {
  public:
    // Joins here, in the derived class, because the worker calls this class's DoWork and writes
    // rounds; both must still exist until it has ended.
    ~CountingAction() override { StopAndJoin(); }
    int rounds = 0;  // worker thread only, read after Stopped

  protected:
    void Begin() override {}
    void DoWork() override {
        // Stop called from inside a round lets that round finish and prevents a fourth, so rounds
        // ends at exactly 3.
        if (++rounds == 3) Stop();
    }
};

TEST(GeneratorWorker, RunsBeginThenWorkUntilStoppedAndSaysSo) {
    CountingAction action;
    std::atomic<int> stoppedEvents{0};
    std::atomic<bool> stoppedSeenInside{false};
    // Subscribed before the worker starts, so the event cannot be missed and the handler list is
    // not changed under a running thread.
    action.OnStopped += [&] {
        ++stoppedEvents;
        stoppedSeenInside = action.Stopped();
    };
    action.StartWorker();
    action.Join();
    EXPECT_TRUE(action.Stopped());
    EXPECT_TRUE(action.Stopping());
    EXPECT_EQ(action.rounds, 3);
    EXPECT_EQ(stoppedEvents, 1);
    EXPECT_TRUE(stoppedSeenInside) << "marked stopped before the event is raised";

    // Reload clears both flags, which otherwise stay set after the worker has ended.
    action.Reload();
    EXPECT_FALSE(action.Stopping());
    EXPECT_FALSE(action.Stopped());
    action.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(action.Progress(), 0.5f);
}

TEST(GeneratorWorker, AFailingBeginStillMarksTheWorkerStopped) {
    {
        FailingAction action;
        // Run works on the calling thread, so the exception reaches the caller, yet the action
        // must still be marked stopped.
        EXPECT_THROW(action.Run(), std::runtime_error);
        EXPECT_TRUE(action.Stopped());
        EXPECT_EQ(action.doWorkCalls, 0);
    }
    {
        engine::LogCapture log;
        FailingAction action;
        // On a worker thread an escaping exception would end the process, so it is expected in
        // Failure and in the log instead.
        action.StartWorker();
        action.Join();
        EXPECT_TRUE(action.Stopped());
        EXPECT_TRUE(action.Failure() != nullptr);
        EXPECT_TRUE(log.Contains("Level generator worker failed: no words"));
    }
}

TEST(GeneratorWorker, StopReachesASearchOnItsThread) {
    for (int64_t budget : {int64_t{0}, int64_t{2000}}) {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        auto gate = std::make_shared<SearchGate>();
        Config c = Hopeless(gate);
        c.algoTimeoutInMilliseconds = budget;
        WordLevelCreator::GridCreatorAction action(std::move(c));
        struct OpenAtExit {  // before the action's destructor joins its thread
            std::shared_ptr<SearchGate> gate;
            ~OpenAtExit() { gate->Open(); }
        } openAtExit{gate};
        action.StartWorker();
        ASSERT_TRUE(gate->WaitUntilHeld());
        EXPECT_FALSE(action.Stopped());
        action.Stop();
        gate->Open();
        action.Join();
        EXPECT_TRUE(action.Stopped());
        // The stop came with one word on the board and the rest still to place: the search placed
        // no other word after it.
        EXPECT_EQ(gate->placed(), 1);
        if (budget == 0) {
            EXPECT_EQ(action.Error, "Could not place all the words on the board");
            EXPECT_FALSE(action.CompletedBoard);
        } else {
            // A timed run gives up the attempt it is in and, once its budget is spent (on the
            // stepping clock), still hands over its best board.
            EXPECT_TRUE(action.Error.empty()) << action.Error;
            EXPECT_TRUE(action.CompletedBoard);
        }
    }
}

}  // namespace
