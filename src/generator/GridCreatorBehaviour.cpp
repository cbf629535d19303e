/*
 * Forwards two engine callbacks to GridCreator's static functions and keeps no state of its own
 * between frames.
 */
#include "generator/GridCreatorBehaviour.h"

#include "generator/GridCreator.h"

namespace WordLevelCreator {

void GridCreatorBehaviour::Update() {
    if (GridCreator::IsFinished()) GridCreator::OnBoardWorkerFinished();
}

void GridCreatorBehaviour::OnDestroy() {
    GridCreator::OnBehaviourDestroyed(this);
}

}  // namespace WordLevelCreator
