#pragma once
// A headless engine and drawing target for the platform tests: the canvas is the 1080 x 1920 screen at
// one pixel a canvas unit (unless a test picks another size), measured and drawn with the bundled fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"

namespace platform_test {

inline std::filesystem::path AssetsDir() {
    return WS_ASSETS_DIR;
}
inline std::filesystem::path ScreenshotDir() {
    return std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
}

class RenderFixture : public ::testing::Test {
  protected:
    explicit RenderFixture(int width = 1080, int height = 1920) : canvas(width, height) {
        engine.SetScreenSize(width, height);
        engine.textMeasurer = platform::TtfTextMeasurer::Create(AssetsDir() / "fonts");
        renderer = std::make_unique<platform::Renderer>(canvas.renderer(), AssetsDir(), canvas.surface());
        renderer->clearColor = engine::Color::Black();
    }

    // An object of the given canvas-space centre and size under parent (the root when null).
    engine::GameObject* Object(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        return o;
    }

    // Ticks one frame, draws it and keeps the picture as build/.../screenshots/NAME.png.
    void Draw(const std::string& name) {
        engine.Tick(1.0f / 60.0f);
        renderer->Render(engine);
        canvas.Flush();
        std::string error;
        std::filesystem::create_directories(ScreenshotDir());
        ASSERT_TRUE(canvas.SavePng((ScreenshotDir() / (name + ".png")).string(), error)) << error;
    }

    // The pixel under a canvas point.
    engine::Color At(engine::Vector2 canvasPoint) const {
        engine::Vector2 px = engine.CanvasToScreen(canvasPoint);
        return canvas.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    engine::Engine engine;
    platform::HeadlessCanvas canvas;
    std::unique_ptr<platform::Renderer> renderer;
};

// Colours compared per channel within a tolerance (0..1).
inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace platform_test
