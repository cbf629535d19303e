#pragma once
// A flying letter (or, without a label, any flying sprite such as a star): from a start point it
// glides to a target in world units with a critically damped spring of smoothing time `speed`, while
// the label's maximum font size glides from fromFontSize to toFontSize the same way. Once within 0.05
// units of the target it runs its arrival action and deactivates itself, which hands it back to the
// effects pool. A flight started without an arrival action glides on at the target until moved again.
//
//   TextMoveEffect* e = EffectManager::Instance()->RegisterTextMove();
//   e->SetWord("A", 120, 48);
//   e->Move(cellWorldPos, tileWorldPos, [cell] { cell->VisibleWord(true); });
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "base/MonoHandler.h"

namespace engine {
class Label;
}

class TextMoveEffect : public MonoHandler {
  public:
    static constexpr float ARRIVAL_DISTANCE = 0.05f;  // world units

    float speed = 1;  // smoothing time, seconds
    engine::Label* wordText = nullptr;
    bool isUpdate = false;
    engine::Vector2 target;
    std::function<void()> triggerFinish;
    engine::Vector2 velocity;
    float velocityText = 0;
    float fromFontSize = 0;
    float toFontSize = 0;
    // Copies of the label drawn round it (a halo), following its text and size; may be empty.
    std::vector<engine::Label*> outline;

    // Label text = word; the label's maximum font size starts at fromFontSize.
    void SetWord(const std::string& word, float fromFontSize, float toFontSize);
    // Places the effect at position (world units) and starts the flight to target.
    void Move(engine::Vector2 target, engine::Vector2 position, std::function<void()> action);

    void Update() override;
    std::string TypeName() const override { return "TextMoveEffect"; }

  private:
    uint64_t flight_ = 0;  // bumped by each Move, so an arrival action may start a new flight
};
