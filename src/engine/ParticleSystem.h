#pragma once
// A particle system simulated on the CPU in Update with the frame time (Time::deltaTime(), or the
// unscaled time when main.useUnscaledTime); the front end draws particles() through its particle
// graphic. Every length is in canvas units, speeds in canvas units per second, angles in degrees,
// and times in seconds.
//
// Simulation space: Local keeps particle positions in the object's own rect space (they move, turn and
// scale with it: draw them through LocalToCanvas, or CanvasPosition()); World keeps them in canvas space
// where they were emitted.
//
// Each frame: live particles age, die, fall and move (in that order), then the emission of the frame
// runs (rate over time and bursts, cut at every cycle end of a looping system). New particles start at
// age 0 where the shape placed them.
//
// Randomness comes from a generator of the system's own, seeded from the engine's seeded generator when
// the component is created (useAutoRandomSeed) or from randomSeed at each Play from a stop, so a run
// replays with the engine's seed.
//
// playOnAwake starts the system at its first Update after it is enabled (not inside AddComponent, so
// the settings written after adding it count); deactivating the object stops and clears it.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Gradient.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem final : public Component {
  public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Circle, Cone, Box, Edge };

    // A constant, or a value drawn between min and max for each particle.
    struct MinMaxFloat {
        float min = 0;
        float max = 0;
        MinMaxFloat() = default;
        MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as one
        MinMaxFloat(float a, float b) : min(a), max(b) {}
    };
    // A constant colour, or a blend between two drawn for each particle.
    struct MinMaxColor {
        Color min = Color::White();
        Color max = Color::White();
        MinMaxColor() = default;
        MinMaxColor(Color constant) : min(constant), max(constant) {}  // NOLINT
        MinMaxColor(Color a, Color b) : min(a), max(b) {}
    };

    struct MainModule {
        float duration = 5;  // one cycle
        bool looping = true;
        MinMaxFloat startDelay = 0;  // before the first cycle, drawn at each Play
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 200;
        MinMaxFloat startSize = 40;
        MinMaxFloat startRotation = 0;
        MinMaxColor startColor;
        // Times the world's gravity (9.81 world units/s² downwards, in canvas units).
        float gravityModifier = 0;
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
    };

    struct Burst {
        float time = 0;  // into the cycle
        int count = 10;
        int cycles = 1;  // 0: repeat every interval until the cycle ends
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };

    // Where particles start and where they head. Circle: out from the centre within `arc` degrees
    // counter-clockwise from +x. Cone: up (+y) from a base line of half-width `radius`, spreading to
    // `angle` degrees at its ends (random within ±angle when the radius is 0). Box: up from inside (or
    // the outline of) boxSize. Edge: up from a line of half-length `radius` along x. Then the shape is
    // turned by `rotation` and moved by `position`.
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 0;
        float arc = 360;
        float angle = 25;
        Vector2 boxSize{100, 100};
        bool emitFromShell = false;  // on the circle / box outline (or the cone's base ends) only
        Vector2 position{};
        float rotation = 0;
        float randomDirectionAmount = 0;  // 0: the shape's direction, 1: any direction
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over the normalized age 0..1
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0, 1, 1);  // multiplier over the normalized age
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxFloat angularVelocity = 45;  // degrees per second, drawn per particle
    };
    // Speeds above `limit` lose the fraction `dampen` of their excess every 1/60 s; `drag` takes the
    // fraction drag·dt of every speed.
    struct LimitVelocityOverLifetimeModule {
        bool enabled = false;
        float limit = 1000;
        float dampen = 0;
        float drag = 0;
    };
    // Tiles of a sprite sheet, row by row from the top left: frame over the normalized age (0..1 of all
    // frames), repeated cycleCount times over the lifetime, starting at startFrame.
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1;
        int numTilesY = 1;
        AnimationCurve frameOverTime = AnimationCurve::Linear(0, 0, 1, 1);
        MinMaxFloat startFrame = 0;
        int cycleCount = 1;
    };

    struct Particle {
        Vector2 position{};  // local or canvas space (simulationSpace)
        Vector2 velocity{};
        float startSize = 0;
        float size = 0;
        float rotation = 0;         // degrees
        float angularVelocity = 0;  // degrees per second
        Color startColor;
        Color color;
        float remainingLifetime = 0;
        float startLifetime = 0;
        int sheetFrame = 0;       // tile of the texture sheet to draw
        int sheetStartFrame = 0;  // drawn at emission
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    TextureSheetAnimationModule textureSheetAnimation;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Starts from time 0, or resumes a paused system. Children: the systems of the descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not (they live out their lifetime unless paused).
    void Emit(int count);
    // Advances the simulation by dt seconds (what Update does with the frame time).
    void Simulate(float dt);

    // Playing until the last cycle has ended and its particles have died.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Emitting or with particles left.
    bool IsAlive(bool withChildren = true) const;
    bool isAlive() const { return IsAlive(true); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Where a particle is on the canvas.
    Vector2 CanvasPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "ParticleSystem"; }

  private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void Advance(float dt);
    void UpdateParticles(float dt);
    void EmitNow(int count);
    void ApplyLifetimeModules(Particle& p) const;
    float Random01();
    float Sample(const MinMaxFloat& v);
    Color Sample(const MinMaxColor& c);

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstFired_;  // cycles fired per burst in the current cycle
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
};

}  // namespace engine
