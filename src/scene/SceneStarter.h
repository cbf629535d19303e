#pragma once
// Runs the scene's after-start steps once, in order, when it starts: in the first frame, after the
// Start of every component made before it (the game controller's included, so the saved language is
// applied by then). The scene adds it last.
#include <functional>
#include <string>
#include <vector>

#include "base/MonoHandler.h"

class SceneStarter : public MonoHandler {
  public:
    std::vector<std::function<void()>> actions;
    bool started() const { return started_; }

    void Start() override;
    std::string TypeName() const override { return "SceneStarter"; }

  private:
    bool started_ = false;
};
