/*
 * Turns frame time into particle births, motion and deaths. Update starts a pending automatic play
 * and passes the frame time to Simulate, which moves the living particles before Advance works out
 * how many to add through EmitNow. state_ and emitting_ are separate: a one-shot system that has
 * finished its cycle stays Playing with emitting_ false until its last particle dies. Start values
 * come from rng_ in a fixed order, so adding, removing or moving a draw changes the later ones in
 * a replay.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // world units / s²
// Keeps a burst that repeats without a count finite: with an interval of 0 its due time would
// never move on.
constexpr float kMinBurstInterval = 1e-3f;

// Positive degrees turn counter-clockwise: (0, 1) by 90 becomes (-1, 0).
Vector2 Rotate(Vector2 v, float degrees) {
    float a = degrees * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Randomness

float ParticleSystem::Random01() {
    // 24 random bits: the same numbers on every standard library.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Sample(const MinMaxFloat& v) {
    // Constants use up no random number, so turning one into a range shifts the draws that follow.
    // For 2..6, a draw of 0.25 gives 3.
    if (v.min == v.max) return v.min;
    return v.min + (v.max - v.min) * Random01();
}

Color ParticleSystem::Sample(const MinMaxColor& c) {
    if (c.min == c.max) return c.min;
    // One draw serves all four channels, which keeps the colour on the straight blend between the
    // two ends.
    float t = Random01();
    return {c.min.r + (c.max.r - c.min.r) * t, c.min.g + (c.max.g - c.min.g) * t,
            c.min.b + (c.max.b - c.min.b) * t, c.min.a + (c.max.a - c.min.a) * t};
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void ParticleSystem::Awake() {
    Scene* s = scene();
    // Takes one number from the engine's generator, so the order in which systems wake affects the
    // replay. Without a scene or engine, rng_ keeps its default seed.
    if (s && s->engine()) rng_.seed(static_cast<uint32_t>(s->engine()->random()() >> 32));
}

void ParticleSystem::OnEnable() {
    // Play, Stop and Pause all clear this flag, so an explicit call before the first Update wins
    // over the automatic start.
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    autoPlayPending_ = false;
    state_ = State::Stopped;
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake && state_ == State::Stopped) PlaySelf();
    }
    // Runs in every state, since a stopped system may still have particles to finish.
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // The caller's own system must be in the list even if the search did not return it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::PlaySelf() {
    autoPlayPending_ = false;
    // Playing again does not restart a running system; a paused one resumes with its time, carry
    // and burst counts intact.
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // Must come before the start delay is sampled, so that the delay repeats with the seed as
    // well.
    if (!useAutoRandomSeed) rng_.seed(randomSeed);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    burstFired_.assign(emission.bursts.size(), 0);
    delayLeft_ = std::max(0.0f, Sample(main.startDelay));
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

// Stopping a paused system also unfreezes its particles, because Simulate holds back only the
// Paused state.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending_ = false;
        ps->emitting_ = false;
        // Stopped systems still let their particles live out their lifetime.
        ps->state_ = State::Stopped;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending_ = false;
        // A stopped system is paused only if it has particles to freeze. A later Play then lets
        // them finish without starting a new cycle, as emitting_ is false.
        if (ps->state_ == State::Playing || !ps->particles_.empty()) {
            if (ps->state_ == State::Stopped) ps->emitting_ = false;
            ps->state_ = State::Paused;
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system without particles is not alive, as isEmitting() requires Playing.
    if (isEmitting() || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    // Each system found is asked about itself alone, because this search already reaches down the
    // tree.
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

Vector2 ParticleSystem::CanvasPosition(const Particle& p) const {
    if (main.simulationSpace == SimulationSpace::World || !rectTransform()) return p.position;
    return rectTransform()->LocalToCanvas().Apply(p.position);
}

// ---------------------------------------------------------------------------------------------------
// Simulation

void ParticleSystem::Simulate(float dt) {
    // Written as !(dt > 0) so that a NaN is turned away too.
    if (state_ == State::Paused || !(dt > 0)) return;
    dt *= std::max(0.0f, main.simulationSpeed);
    if (dt <= 0) return;
    // Comes before emission so that new particles are not aged or moved in the frame that creates
    // them.
    UpdateParticles(dt);
    if (state_ == State::Playing && emitting_) Advance(dt);
    // A finished cycle of a one-shot system ends its play once its particles are gone.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Advance(float dt) {
    if (delayLeft_ > 0) {
        // Time left over from the delay goes into the first cycle: a delay of 0.03 in a 0.05 frame
        // leaves 0.02 to emit with.
        float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
        if (dt <= 0) return;
    }
    // The minimum makes the loop below advance; a looping system of duration 0 would otherwise
    // take steps of 0 forever.
    float duration = std::max(main.duration, 1e-3f);
    // Bursts may be added while playing. Counts are matched by index, and new entries start with
    // none fired.
    if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
    while (dt > 0 && emitting_) {
        // Cuts the frame at the cycle's end: with duration 1, time_ 0.9 and dt 0.3, the slices are
        // 0.1 and then 0.2 of the next cycle.
        float step = std::max(0.0f, std::min(dt, duration - time_));  // the duration may have shrunk
        float t1 = time_ + step;
        bool cycleEnds = t1 >= duration;
        if (emission.enabled) {
            // Carries fractions from frame to frame: a rate of 10 at 0.016 s adds 0.16, so the
            // seventh frame reaches 1.12, emits one and keeps 0.12. The carry survives cycle ends.
            rateCarry_ += std::max(0.0f, emission.rateOverTime) * step;
            int n = static_cast<int>(std::floor(rateCarry_));
            rateCarry_ -= static_cast<float>(n);
            EmitNow(n);
            for (size_t i = 0; i < emission.bursts.size(); ++i) {
                const Burst& b = emission.bursts[i];
                float interval = std::max(b.interval, kMinBurstInterval);
                // Every repeat due by the end of this slice; one at the cycle's very end still counts.
                while (b.cycles <= 0 || burstFired_[i] < b.cycles) {
                    float at = b.time + interval * static_cast<float>(burstFired_[i]);
                    // A repeat falling exactly on t1 waits for the next slice, except at the
                    // cycle's end, where no later slice of this cycle could fire it.
                    bool due = at < t1 || (cycleEnds && at <= duration);
                    if (!due) break;
                    EmitNow(std::max(0, b.count));
                    // Counted even when nothing was emitted; this is what moves the due time on
                    // and ends the loop.
                    ++burstFired_[i];
                }
            }
        }
        time_ = t1;
        dt -= step;
        if (cycleEnds) {
            if (main.looping) {
                time_ = 0;
                std::fill(burstFired_.begin(), burstFired_.end(), 0);
            } else {
                // Clearing emitting_ ends the outer loop and drops the rest of dt; state_ stays
                // Playing for Simulate to close.
                time_ = duration;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
    // Lowering maxParticles below the living count makes room negative: nothing is emitted and
    // nothing is removed. Particles that do not fit are dropped, not postponed: 995 of 1000 with
    // 10 asked gives 5.
    int room = std::max(0, main.maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    RectTransform* rt = rectTransform();
    bool world = main.simulationSpace == SimulationSpace::World && rt;
    for (int i = 0; i < count; ++i) {
        Vector2 pos{};
        Vector2 dir{0, 1};
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ShapeType::Circle: {
                    float a = Random01() * shape.arc * kDeg2Rad;
                    // The square root spreads particles evenly over the area: a draw of 0.25 gives
                    // half the radius, which encloses a quarter of the disc. A plain draw would
                    // crowd the centre.
                    float r = shape.emitFromShell ? shape.radius : shape.radius * std::sqrt(Random01());
                    dir = {std::cos(a), std::sin(a)};
                    pos = dir * r;
                    break;
                }
                case ShapeType::Cone: {
                    // u runs from -1 at the left end to 1 at the right. The angle is negated below
                    // so that u = 1 leans right and the cone opens outwards.
                    float u = shape.emitFromShell ? (Random01() < 0.5f ? -1.0f : 1.0f) : Random01() * 2 - 1;
                    if (shape.radius <= 0) {
                        dir = Rotate({0, 1}, -u * shape.angle);
                    } else {
                        pos = {u * shape.radius, 0};
                        dir = Rotate({0, 1}, -u * shape.angle);
                    }
                    break;
                }
                case ShapeType::Box: {
                    Vector2 h = shape.boxSize * 0.5f;
                    if (shape.emitFromShell) {
                        // A point on the outline, edges weighted by their length.
                        float perimeter = 2 * (shape.boxSize.x + shape.boxSize.y);
                        float d = Random01() * perimeter;
                        // Walks the outline from the bottom left: bottom, right, top, left, taking
                        // each passed edge off d. For a 100 x 50 box, d = 120 leaves 20 on the
                        // right edge, at (50, -5).
                        if (d < shape.boxSize.x)
                            pos = {-h.x + d, -h.y};
                        else if ((d -= shape.boxSize.x) < shape.boxSize.y)
                            pos = {h.x, -h.y + d};
                        else if ((d -= shape.boxSize.y) < shape.boxSize.x)
                            pos = {h.x - d, h.y};
                        else
                            pos = {-h.x, h.y - (d - shape.boxSize.x)};
                    } else {
                        // Braces evaluate left to right, so x is drawn before y on every compiler.
                        pos = {(Random01() * 2 - 1) * h.x, (Random01() * 2 - 1) * h.y};
                    }
                    break;
                }
                case ShapeType::Edge: pos = {(Random01() * 2 - 1) * shape.radius, 0}; break;
            }
            if (shape.randomDirectionAmount > 0) {
                float a = Random01() * 2 * kPi;
                Vector2 any{std::cos(a), std::sin(a)};
                Vector2 mixed = Vector2::Lerp(dir, any, shape.randomDirectionAmount);
                // Opposite directions can cancel out in the blend; the random one is then used, as
                // a zero direction would leave the particle standing still.
                dir = mixed.SqrMagnitude() > 1e-8f ? mixed.Normalized() : any;
            }
            // Turning before adding the position keeps the rotation about the shape's own origin.
            pos = Rotate(pos, shape.rotation) + shape.position;
            dir = Rotate(dir, shape.rotation);
        }
        Particle p;
        p.startLifetime = Sample(main.startLifetime);
        float speed = Sample(main.startSpeed);
        p.startSize = Sample(main.startSize);
        p.rotation = Sample(main.startRotation);
        p.startColor = Sample(main.startColor);
        p.angularVelocity = rotationOverLifetime.enabled ? Sample(rotationOverLifetime.angularVelocity) : 0;
        float startFrame = textureSheetAnimation.enabled ? Sample(textureSheetAnimation.startFrame) : 0;
        // Checked after the draws, so a skipped particle uses as many random numbers as a kept
        // one.
        if (!(p.startLifetime > 0)) continue;  // would die before it is seen
        p.remainingLifetime = p.startLifetime;
        if (world) {
            const Affine2D& m = rt->LocalToCanvas();
            pos = m.Apply(pos);
            // Normalized so that the object's scale changes where particles start but not their
            // speed.
            dir = m.ApplyVector(dir).Normalized();
        }
        p.position = pos;
        p.velocity = dir * speed;
        p.sheetStartFrame = static_cast<int>(std::max(0.0f, startFrame));
        ApplyLifetimeModules(p);
        particles_.push_back(p);
    }
}

void ParticleSystem::ApplyLifetimeModules(Particle& p) const {
    // Everything below is worked out afresh from the start values and this age, so nothing
    // accumulates between frames. A lifetime of 5 with 4 remaining gives 0.2.
    float age = p.startLifetime > 0 ? Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
    p.color = p.startColor;
    if (colorOverLifetime.enabled) {
        Color g = colorOverLifetime.color.Evaluate(age);
        p.color = {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
    }
    p.size = p.startSize;
    if (sizeOverLifetime.enabled && !sizeOverLifetime.size.empty())
        p.size = p.startSize * sizeOverLifetime.size.Evaluate(age);
    if (textureSheetAnimation.enabled) {
        const TextureSheetAnimationModule& t = textureSheetAnimation;
        int frames = std::max(1, t.numTilesX) * std::max(1, t.numTilesY);
        float x =
            Mathf::Clamp01(t.frameOverTime.Evaluate(age)) * static_cast<float>(std::max(1, t.cycleCount));
        // With 8 frames, 2 cycles and a curve value of 0.75, x is 1.5, frac 0.5 and the frame 4; a
        // start frame of 6 wraps it to 2.
        float frac = x - std::floor(x);
        if (x > 0 && frac == 0) frac = 1;  // the very end shows the last frame, not the first again
        // The cap is needed when frac is 1, which would otherwise give a frame one past the last.
        int frame = std::min(frames - 1, static_cast<int>(frac * static_cast<float>(frames)));
        p.sheetFrame = (frame + p.sheetStartFrame) % frames;
    }
}

void ParticleSystem::UpdateParticles(float dt) {
    if (particles_.empty()) return;
    RectTransform* rt = rectTransform();
    float upw = scene() ? scene()->UnitsPerWorld() : 192.0f;
    Vector2 gravity{0, -kGravity * main.gravityModifier * upw};
    // Local particles need gravity in local axes, so that they still fall straight down the canvas
    // when the object is turned.
    if (main.simulationSpace == SimulationSpace::Local && rt && main.gravityModifier != 0)
        gravity = rt->CanvasToLocal().ApplyVector(gravity);
    const LimitVelocityOverLifetimeModule& lim = limitVelocityOverLifetime;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Dead particles are skipped here and erased together after the loop, so the vector does
        // not change while it is being walked.
        if (p.remainingLifetime <= 0) continue;
        p.velocity += gravity * dt;
        if (lim.enabled) {
            // The floor of 0 stops a long frame from reversing the motion: drag 2 over 0.6 s would
            // give -0.2.
            if (lim.drag > 0) p.velocity *= std::max(0.0f, 1.0f - lim.drag * dt);
            float speed = p.velocity.Magnitude();
            float limit = std::max(0.0f, lim.limit);
            if (speed > limit) {
                // The power makes damping independent of frame rate: dampen 0.5 over 1/30 s keeps
                // 0.25 of the excess, as two 1/60 s frames would. Speed 1400 with limit 1000 drops
                // to 1100.
                float keep = std::pow(1.0f - Mathf::Clamp01(lim.dampen), dt * 60.0f);
                p.velocity = p.velocity * ((limit + (speed - limit) * keep) / speed);
            }
        }
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ApplyLifetimeModules(p);
    }
    // Survivors keep their order, so particles() stays sorted from oldest to newest.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

}  // namespace engine
