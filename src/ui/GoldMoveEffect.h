#pragma once
// One flying gold coin: from where it stands to a target along a quadratic Bezier curve whose control
// point sits above the target at the start's height (times 1.03), so the coin swings out and drops in.
// The flight lasts 1/speed seconds; on landing the coin sits exactly on the target, deactivates itself
// (back to the effects pool) and raises updateGold with the gold it carries.
#include "engine/Event.h"
#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class RectTransform;
}

class GoldMoveEffect : public MonoHandler {
  public:
    float speed = 1;        // flight progress per second
    float elapsedTime = 0;  // flight progress t, 0..1
    bool isUpdate = false;
    engine::Vector2 p0, p1, p2;  // start, control and end point, world units
    int value = 0;
    engine::Event<int> updateGold;

    // The coin's rect (looked up once).
    engine::RectTransform* GetRect();
    // Starts the flight from the current world position to target, carrying valueGold.
    void Move(engine::Vector2 target, int valueGold);

    void Update() override;
    std::string TypeName() const override { return "GoldMoveEffect"; }

  private:
    engine::RectTransform* rect_ = nullptr;
};
