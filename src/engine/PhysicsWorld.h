#pragma once
// 2D physics of the scene on Box2D (filled in by the physics layer).
namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene) : scene_(scene) {}
    ~PhysicsWorld() = default;
    // One fixed step of dt seconds, then the trigger callbacks.
    void Step(float dt) {}

private:
    Scene* scene_;
};

}  // namespace engine
