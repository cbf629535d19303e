#pragma once
// The test-mode banner: a box 400 x 100 screen pixels whose left edge is at half the screen width
// minus 200 and whose top is 100 pixels above the bottom of the screen, with the centred text
// "This is Test Mode ." at 30 pixels. It is placed again every frame (the screen may change) and
// kept above everything else; it never catches the pointer.
#include "base/MonoHandler.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class TestModeBanner : public MonoHandler {
  public:
    static constexpr const char* TEXT = "This is Test Mode .";
    static constexpr float WIDTH = 400, HEIGHT = 100, FONT_SIZE = 30;

    // A banner object under the scene root.
    static TestModeBanner* Create();

    void Awake() override;
    void LateUpdate() override;
    // Places the box for the current screen.
    void Place();

    engine::Image* box = nullptr;
    engine::Label* label = nullptr;

    std::string TypeName() const override { return "TestModeBanner"; }
};
