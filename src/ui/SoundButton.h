#pragma once
// Put on a button: the click sound plays as soon as the button is pressed (pointer down), before the
// click itself, so the press feels instant.
#include "engine/PointerEvents.h"
#include "base/MonoHandler.h"

class SoundButton : public MonoHandler, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(engine::PointerEventData& e) override;
    std::string TypeName() const override { return "SoundButton"; }
};
