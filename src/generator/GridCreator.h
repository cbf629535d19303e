#pragma once
// The entry point of the level generator: CreateBoard starts one generation run on a worker thread
// and hands the finished board to a callback on the main thread, in the first frame after the worker
// has stopped (the poller GridCreatorBehaviour on the scene object "board_creator_behaviour" checks
// once per frame). One run at a time; starting another abandons the first.
//
//   GridCreator::BoardConfig config;
//   config.gridWidth = 8;
//   config.words = {"CAT", "HORSE", "MOUSE"};
//   config.random.Seed(42);
//   config.clock = steadyClock;                 // measures the time budget
//   GridCreator::CreateBoard(std::move(config), [](std::optional<Grid> board) { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/Grid.h"
#include "generator/RandomGenerator.h"
#include "generator/Stopwatch.h"

namespace WordLevelCreator {

class GridCreatorAction;
class GridCreatorBehaviour;

class GridCreator {
  public:
    // What to generate.
    struct BoardConfig {
        int gameMode = 0;                // copied to the level file unchanged
        int gridWidth = 0;               // the board is gridWidth x gridWidth
        std::vector<std::string> words;  // UTF-8; sorted by length and trimmed by the run
        std::string randomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // letters of uncovered cells
        int64_t algoTimeoutInMilliseconds = 2000;  // 0: one exhaustive search; > 0: restarts until then
        RandomGenerator random;                    // every random choice of the run
        MonotonicClock clock;                      // needed when the budget is positive
        // Called on the worker thread each time the search puts word `wordIndex` (counted from 0,
        // shortest first) on the board, before it goes on. Unset in the game: tests hold a search
        // here to stop it at a known point.
        std::function<void(int wordIndex)> onWordPlaced;
    };

    // Receives the board, or nothing when the run failed.
    using FinishedCallback = std::function<void(std::optional<Grid>)>;

    // Abandons any earlier run and starts a new one; needs a current engine (its scene carries the
    // poller). Main thread only, like everything here except the worker itself.
    static void CreateBoard(BoardConfig boardConfig, FinishedCallback callback);
    // A run is registered: from CreateBoard until its result is handed over or it is stopped.
    static bool IsRunning();
    // A run is registered and its worker has stopped.
    static bool IsFinished();
    // Hands the result of the finished run to the callback (logging its error, if any).
    static void OnBoardWorkerFinished();
    // Abandons the current run: its worker is asked to stop and its result is never handed over.
    static void Stop();

    // The poller of the current run (null when idle).
    static GridCreatorBehaviour* BoardCreatorBehaviour();
    // The poller calls this when its object goes away (a scene torn down abandons the run).
    static void OnBehaviourDestroyed(GridCreatorBehaviour* behaviour);
    // Waits for the threads of abandoned runs (they end on their own; a timed run ends when its
    // budget is spent).
    static void WaitForAbandonedRuns();

  private:
    GridCreator() = delete;
};

}  // namespace WordLevelCreator
