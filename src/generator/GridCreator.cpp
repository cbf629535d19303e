#include "generator/GridCreator.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "generator/GridCreatorAction.h"
#include "generator/GridCreatorBehaviour.h"

namespace WordLevelCreator {

namespace {

struct CreatorState {
    CreatorState() {
        // Touch the log first so that it outlives this state at exit: the destructor below may wait
        // for a worker that still logs.
        engine::Log::ConsoleEnabled();
    }
    ~CreatorState() {
        if (gridCreatorAction) gridCreatorAction->Stop();
        gridCreatorAction.reset();  // joins its thread
        abandoned.clear();          // joins theirs
    }

    std::shared_ptr<GridCreatorAction> gridCreatorAction;
    GridCreatorBehaviour* boardCreatorBehaviour = nullptr;
    GridCreator::FinishedCallback onFinishedCallback;
    // Runs given up on whose threads may still be going; dropped once they have stopped.
    std::vector<std::shared_ptr<GridCreatorAction>> abandoned;
};

CreatorState& State() {
    static CreatorState state;
    return state;
}

void ReapAbandoned(CreatorState& s) {
    std::erase_if(s.abandoned, [](const std::shared_ptr<GridCreatorAction>& action) {
        if (!action->Stopped()) return false;
        action->Join();
        return true;
    });
}

}  // namespace

void GridCreator::CreateBoard(BoardConfig boardConfig, FinishedCallback callback) {
    Stop();
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("GridCreator.CreateBoard needs a running engine to poll the generator from");
        return;
    }
    CreatorState& s = State();
    s.onFinishedCallback = std::move(callback);
    s.gridCreatorAction = std::make_shared<GridCreatorAction>(std::move(boardConfig));
    engine::GameObject* object = engine::GameObject::Create(GridCreatorBehaviour::ObjectName);
    s.boardCreatorBehaviour = object->AddComponent<GridCreatorBehaviour>();
    s.gridCreatorAction->StartWorker();
}

bool GridCreator::IsRunning() {
    return State().gridCreatorAction != nullptr;
}

bool GridCreator::IsFinished() {
    CreatorState& s = State();
    return s.gridCreatorAction && s.gridCreatorAction->Stopped();
}

void GridCreator::OnBoardWorkerFinished() {
    CreatorState& s = State();
    if (!s.gridCreatorAction) return;
    std::shared_ptr<GridCreatorAction> action = s.gridCreatorAction;
    // Seen stopped under the worker's lock: its result fields are complete.
    std::optional<Grid> board = std::move(action->CompletedBoard);
    action->CompletedBoard.reset();
    if (!action->Error.empty()) engine::Log::Error(action->Error);
    Stop();
    // The callback may start the next run, which replaces the stored one.
    FinishedCallback callback = s.onFinishedCallback;
    if (callback) callback(std::move(board));
}

void GridCreator::Stop() {
    CreatorState& s = State();
    if (s.gridCreatorAction) {
        s.gridCreatorAction->Stop();
        s.abandoned.push_back(std::move(s.gridCreatorAction));
        s.gridCreatorAction.reset();
    }
    if (s.boardCreatorBehaviour) {
        GridCreatorBehaviour* behaviour = s.boardCreatorBehaviour;
        s.boardCreatorBehaviour = nullptr;
        if (behaviour->gameObject() && !behaviour->gameObject()->IsDestroyed())
            engine::GameObject::Destroy(behaviour->gameObject());
    }
    ReapAbandoned(s);
}

GridCreatorBehaviour* GridCreator::BoardCreatorBehaviour() {
    return State().boardCreatorBehaviour;
}

void GridCreator::OnBehaviourDestroyed(GridCreatorBehaviour* behaviour) {
    CreatorState& s = State();
    if (s.boardCreatorBehaviour != behaviour) return;
    // Nothing polls the run any more (its scene went away): give it up.
    s.boardCreatorBehaviour = nullptr;
    Stop();
}

void GridCreator::WaitForAbandonedRuns() {
    CreatorState& s = State();
    for (auto& action : s.abandoned) action->Join();
    s.abandoned.clear();
}

}  // namespace WordLevelCreator
