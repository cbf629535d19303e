#pragma once
// The home screen "menu" of a scene whose menu area is not built: the game's title and a big play
// button that starts the player's level. Header elements 1 and 2 show with it. Back: the top popup
// closes (the free-gold window through its own close action); with none open the game quits.
#include <string>

#include "ui/ScreenObj.h"

class FirstHomeScreenObj : public ScreenObj {
  public:
    void Show(bool back, bool immediate) override;
    void Back() override;
    std::string TypeName() const override { return "FirstHomeScreenObj"; }
};
