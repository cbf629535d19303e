#pragma once
// Polls the generator once per frame and hands a finished run's board over on the main thread.
// GridCreator::CreateBoard puts one on a new scene object named "board_creator_behaviour".
#include "engine/Component.h"

namespace WordLevelCreator {

class GridCreatorBehaviour : public engine::Component {
  public:
    static constexpr const char* ObjectName = "board_creator_behaviour";

    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GridCreatorBehaviour"; }
};

}  // namespace WordLevelCreator
