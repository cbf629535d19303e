// Rigidbodies on Box2D: gravity, impulses, type changes, pose write-back, and trigger contacts with
// destroy / deactivate inside the callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"

using namespace engine;

namespace {

// The length of one tick in most tests, and the step that a force acts over.
constexpr float kFrame = 1.0f / 60.0f;
// World units per second squared. Rects use canvas units, 192 to one world unit, so the tests
// multiply or divide by 192 whenever they compare a body with its rect.
constexpr float kG = 9.81f;

// Records the trigger calls its object receives as "enter peg1 SpinWheel".
class TriggerLog : public Component {
  public:
    void OnTriggerEnter2D(Collider2D* other) override { Record("enter", other, true); }
    void OnTriggerExit2D(Collider2D* other) override { Record("exit", other, false); }
    std::vector<std::string> events;
    // Optional hook for tests that act from inside the callback; the bool is true for an enter and
    // false for an exit.
    std::function<void(Collider2D*, bool)> react;

  private:
    void Record(const char* what, Collider2D* other, bool enter) {
        // Logged before react runs, for two reasons: react may destroy other, whose name and tag
        // are read here, and a nested exit caused by react must come after its enter in the list.
        events.push_back(std::string(what) + " " + other->gameObject()->name + " " +
                         other->gameObject()->tag);
        if (react) react(other, enter);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The default 96 canvas units are half a world unit. The position is relative to the parent
    // when one is given.
    GameObject* Box(const std::string& name, Vector2 canvasPos, Vector2 size = {96, 96},
                    GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->rectTransform()->SetSizeDelta(size);
        o->rectTransform()->SetAnchoredPosition(canvasPos);
        return o;
    }
    Rigidbody2D* Body(GameObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetType(type);
        return rb;
    }
    template <class C>
    C* Trigger(GameObject* o, const std::string& tag) {
        // The tag is there for the log: TriggerLog writes it after the name of the object that was
        // met.
        o->tag = tag;
        auto* c = o->AddComponent<C>();
        c->SetIsTrigger(true);
        return c;
    }
    PhysicsWorld& physics() { return engine.physics(); }

    Engine engine;
};

TEST_F(PhysicsTest, DynamicBodyFallsWithItsGravityScaleAndWritesBack) {
    struct Case {
        float scale;
    };
    for (Case c : {Case{1}, Case{4}, Case{0}}) {
        GameObject* o = Box("tile", {0, 0});
        Rigidbody2D* rb = Body(o);
        rb->SetGravityScale(c.scale);
        o->AddComponent<BoxCollider2D>();
        engine.Advance(1.0f);
        // Half g t squared for t = 1: scale 1 gives 4.905 world units, about 942 on the canvas.
        float expected = 0.5f * kG * c.scale;  // world units after 1 s
        // Falling makes y negative, so the sign is turned to get a distance, then canvas units
        // become world units.
        float fallen = -o->rectTransform()->anchoredPosition().y / 192.0f;
        // Box2D integrates semi-implicitly: n(n+1)/2 steps of h²g, 1.7 % more than the exact fall.
        EXPECT_NEAR(fallen, expected, expected * 0.03f + 1e-4f) << "scale " << c.scale;
        EXPECT_NEAR(rb->position().y * 192.0f, o->rectTransform()->CanvasPosition().y, 0.01f);
        // Speed grows by the same amount each step, so it needs no allowance for the integration
        // error that the distance has.
        EXPECT_NEAR(rb->velocity().y, -kG * c.scale, 0.01f);
        // Gone before the next case, so each falls through an empty world.
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, ChildOfARotatedParentWritesBackInCanvasSpace) {
    GameObject* parent = Box("parent", {100, 50}, {400, 400});
    // The quarter turn makes canvas and local axes differ, so writing the body's pose straight
    // into the local one would fail the checks.
    parent->rectTransform()->SetLocalRotation(90);
    GameObject* tile = Box("tile", {0, 0}, {96, 96}, parent);
    Rigidbody2D* rb = Body(tile);
    rb->SetVelocity({1, 0});  // one world unit per second to the right on the canvas
    rb->SetAngularVelocity(90);
    // With drag the spin would decay and the angle after half a second would fall short of 45.
    rb->SetAngularDrag(0);
    rb->SetGravityScale(0);
    engine.Advance(0.5f);
    Vector2 p = tile->rectTransform()->CanvasPosition();
    // The tile starts at its parent's centre (100, 50) and travels 1 * 0.5 * 192 = 96 to the
    // right.
    EXPECT_NEAR(p.x, 100 + 96, 0.5f);
    EXPECT_NEAR(p.y, 50, 0.5f);
    // On the canvas the turn of 45 is added to the parent's 90; the local rotation holds the 45
    // alone.
    EXPECT_NEAR(tile->rectTransform()->CanvasRotation(), 135, 0.05f);
    EXPECT_NEAR(tile->rectTransform()->localRotation(), 45, 0.05f);
}

TEST_F(PhysicsTest, ImpulsesForcesAndTorqueChangeVelocityAndRotation) {
    GameObject* o = Box("tile", {0, 0});
    Rigidbody2D* rb = Body(o);
    o->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    // A 0.5 x 0.5 box of mass 2: inertia m(w² + h²)/12.
    EXPECT_NEAR(rb->inertia(), 2 * (0.25f + 0.25f) / 12, 1e-4f);

    // An impulse changes velocity at once, before any tick: 4 / 2 = 2.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    // Angular speed is in degrees per second here, so inertia times 90 is the impulse for exactly
    // 90.
    rb->AddTorque(rb->inertia() * 90, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);

    engine.Advance(0.5f);
    EXPECT_NEAR(o->rectTransform()->anchoredPosition().x, 2 * 0.5f * 192, 0.5f);
    EXPECT_NEAR(o->rectTransform()->localRotation(), 45, 0.1f);

    // A force acts over one step: dv = F / m · dt.
    rb->AddForce({0, 12}, ForceMode2D::Force);
    // One step of force 12 on mass 2 gives 6 / 60 = 0.1.
    engine.Tick(kFrame);
    EXPECT_NEAR(rb->velocity().y, 12 / 2.0f * kFrame, 1e-4f);
    // A second tick without a new AddForce() leaves the speed as it was: a force is used up by its
    // step.
    engine.Tick(kFrame);
    EXPECT_NEAR(rb->velocity().y, 12 / 2.0f * kFrame, 1e-4f);
}

TEST_F(PhysicsTest, GameCodeMovesTeleportBodiesAndKinematicBodiesFollowTheirRect) {
    GameObject* d = Box("dynamic", {0, 0});
    Rigidbody2D* dyn = Body(d);
    dyn->SetGravityScale(0);
    dyn->SetVelocity({1, 0});
    GameObject* k = Box("kinematic", {0, 300});
    Rigidbody2D* kin = Body(k, RigidbodyType2D::Kinematic);
    engine.Tick(kFrame);

    // The rects are moved between ticks, as game code would do it. The next step must take the new
    // pose over into the bodies and not overwrite it with the old one.
    d->rectTransform()->SetAnchoredPosition({-300, -300});
    k->rectTransform()->SetAnchoredPosition({200, 300});
    engine.Tick(kFrame);
    // One frame at 1 world unit per second adds 3.2 canvas units to -300.
    EXPECT_NEAR(dyn->position().x * 192, -300 + 192 * kFrame, 0.01f);  // moved there, velocity kept
    EXPECT_NEAR(dyn->velocity().x, 1, 1e-5f);
    EXPECT_NEAR(kin->position().x * 192, 200, 0.01f);
    EXPECT_NEAR(k->rectTransform()->anchoredPosition().y, 300, 1e-3f);  // no gravity on kinematic bodies

    // A kinematic body with a velocity moves by itself and writes back.
    kin->SetVelocity({0, -1});
    engine.Advance(0.5f);
    // Half a second at 1 world unit per second is 96 canvas units down.
    EXPECT_NEAR(k->rectTransform()->anchoredPosition().y, 300 - 96, 0.5f);

    // MovePosition sweeps a kinematic body there within one step and keeps its own velocity.
    kin->SetVelocity({});
    // The target is in world units, so (1, 1) is (192, 192) on the canvas.
    kin->MovePosition({1, 1});
    engine.Tick(kFrame);
    EXPECT_NEAR(k->rectTransform()->CanvasPosition().x, 192, 0.01f);
    EXPECT_NEAR(k->rectTransform()->CanvasPosition().y, 192, 0.01f);
    // The speed needed for the sweep must not remain on the body, or it would drift on afterwards.
    EXPECT_NEAR(kin->velocity().y, 0, 1e-5f);
}

TEST_F(PhysicsTest, ThrownTileTurnsKinematicAndStops) {
    GameObject* o = Box("tile", {0, 0});
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Kinematic);
    o->AddComponent<BoxCollider2D>();
    // The body is still kinematic, so gravity must not move it.
    engine.Advance(0.2f);
    EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition().y, 0);

    rb->SetType(RigidbodyType2D::Dynamic);
    rb->SetGravityScale(4);
    rb->AddForce({1, 3}, ForceMode2D::Impulse);
    rb->AddTorque(200, ForceMode2D::Impulse);
    engine.Advance(0.5f);
    EXPECT_NE(o->rectTransform()->anchoredPosition().x, 0);
    EXPECT_NE(o->rectTransform()->localRotation(), 0);

    rb->SetType(RigidbodyType2D::Kinematic);
    // Changing the type isn't enough to stop the tile: a kinematic body goes on moving with
    // whatever velocity it has, so both velocities are cleared.
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
    Vector2 at = o->rectTransform()->anchoredPosition();
    engine.Advance(0.5f);
    // Exact equality: a body at rest must not alter its rect even by rounding.
    EXPECT_EQ(o->rectTransform()->anchoredPosition(), at);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(PhysicsTest, ColliderAndRigidbodyShareOneBodyWhateverTheOrder) {
    GameObject* a = Box("a", {0, 0});
    a->AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics().bodyCount(), 1);  // a lone static collider
    Rigidbody2D* rb = Body(a);
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    // Destroy() is deferred, so the tick below is needed before the rigidbody is gone.
    GameObject::Destroy(rb);
    engine.Tick(kFrame);
    // The collider outlives the rigidbody: it must again have a body of its own, with its fixture
    // on it.
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(a->GetComponent<BoxCollider2D>()->hasFixture());
    a->SetActive(false);
    // Activation changes create and remove the body at once, without a tick.
    EXPECT_EQ(physics().bodyCount(), 0);
    a->SetActive(true);
    EXPECT_EQ(physics().bodyCount(), 1);
}

TEST_F(PhysicsTest, CollidersFollowTheRectSizeAndScale) {
    GameObject* o = Box("o", {0, 0}, {100, 50});
    auto* box = o->AddComponent<BoxCollider2D>();
    GameObject* c = Box("c", {300, 0}, {100, 100});
    auto* circle = c->AddComponent<CircleCollider2D>();
    // The box reaches 50 to each side and 25 up and down, so y = 20 is inside and y = 30 outside.
    EXPECT_TRUE(box->OverlapPoint({45, 20}));
    EXPECT_FALSE(box->OverlapPoint({45, 30}));
    EXPECT_TRUE(circle->OverlapPoint({340, 0}));
    // 40 across and 40 up is about 56.6 from the centre, outside the radius of 50 though still
    // inside the rect.
    EXPECT_FALSE(circle->OverlapPoint({340, 40}));

    o->rectTransform()->SetLocalScale(2);
    o->rectTransform()->SetLocalRotation(90);
    c->rectTransform()->SetSizeDelta({200, 200});
    // Rect changes are picked up by the tick, so the queries come after it.
    engine.Tick(kFrame);
    EXPECT_TRUE(box->OverlapPoint({45, 90}));  // now 100 wide and 200 tall
    EXPECT_FALSE(box->OverlapPoint({55, 0}));
    // The circle's radius is now 100, and the point is 90 from its centre.
    EXPECT_TRUE(circle->OverlapPoint({390, 0}));

    box->SetSize({10, 10});
    box->SetOffset({100, 0});  // local x is canvas y after the quarter turn, twice as long
    // No tick is needed after SetSize() and SetOffset(). The offset of 100 is doubled by the scale
    // and turned onto canvas y, which puts the box around (0, 200).
    EXPECT_TRUE(box->OverlapPoint({0, 200}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
}

// A kinematic pointer sweeps across three static trigger pegs.
class TriggerTest : public PhysicsTest {
  protected:
    void SetUp() override {
        pointer = Box("pointer", {-400, 0}, {20, 20});
        // The pegs have no rigidbody, so the pointer must have one for any contact to be reported.
        Body(pointer, RigidbodyType2D::Kinematic);
        Trigger<BoxCollider2D>(pointer, "Pointer");
        pointerLog = pointer->AddComponent<TriggerLog>();
        for (int i = 0; i < 3; ++i) {
            // Centres at x = -200, 0 and 200. The pointer is 10 and a peg 20 from centre to edge,
            // so they touch within 30 units of each other and the pointer leaves one peg long
            // before the next.
            GameObject* peg = Box("peg" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {40, 40});
            Trigger<CircleCollider2D>(peg, "SpinWheel");
            pegLogs.push_back(peg->AddComponent<TriggerLog>());
            pegs.push_back(peg);
        }
    }
    // Moves to the right only; a target at or left of the pointer does nothing. At the default
    // speed a frame covers 10 units, far less than the 60 over which a peg is touched, so none is
    // jumped over.
    void Sweep(float toX, float speed = 600) {  // canvas units per second
        float x = pointer->rectTransform()->anchoredPosition().x;
        while (x < toX) {
            // The last step is cut short so the pointer ends exactly at toX.
            x = std::min(toX, x + speed * kFrame);
            pointer->rectTransform()->SetAnchoredPositionX(x);
            engine.Tick(kFrame);
        }
    }
    GameObject* pointer = nullptr;
    TriggerLog* pointerLog = nullptr;
    std::vector<GameObject*> pegs;
    std::vector<TriggerLog*> pegLogs;
};

TEST_F(TriggerTest, KinematicPointerEntersAndExitsEachPegOnce) {
    Sweep(400);
    using V = std::vector<std::string>;
    EXPECT_EQ(pointerLog->events, (V{"enter peg0 SpinWheel", "exit peg0 SpinWheel", "enter peg1 SpinWheel",
                                     "exit peg1 SpinWheel", "enter peg2 SpinWheel", "exit peg2 SpinWheel"}));
    for (TriggerLog* log : pegLogs)
        EXPECT_EQ(log->events, (V{"enter pointer Pointer", "exit pointer Pointer"}));
    // Each pair must be dropped along with its exit.
    EXPECT_EQ(physics().triggerPairCount(), 0);
}

TEST_F(TriggerTest, PegsOnATurningWheelPassAFixedPointer) {
    // The pegs on a wheel of radius 200 around the origin; the pointer sits at the top.
    GameObject* wheel = Box("wheel", {0, 0}, {400, 400});
    for (int i = 0; i < 3; ++i) {
        // The pegs start at 120, 160 and 200 degrees and so reach the top after turns of 30, 70
        // and 110 degrees, in the order of their index.
        float a = (90.0f + 30.0f + 40.0f * i) * kDeg2Rad;  // left of the top, in the turning direction
        pegs[i]->SetParent(wheel);
        // Set after SetParent(), so the position is relative to the wheel's centre.
        pegs[i]->rectTransform()->SetAnchoredPosition({200 * std::cos(a), 200 * std::sin(a)});
    }
    // No tick has run since SetUp(), so moving the pointer and pegs now leaves no contacts from
    // their first places in the logs.
    pointer->rectTransform()->SetAnchoredPosition({0, 200});
    for (int frame = 0; frame < 90; ++frame) {  // 180 degrees clockwise
        // Two degrees move a peg about 7 units per frame, small enough for the pointer to meet
        // each one. At the end the last peg is far down the right side.
        wheel->rectTransform()->SetLocalRotation(-2.0f * frame);
        engine.Tick(kFrame);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(pointerLog->events, (V{"enter peg0 SpinWheel", "exit peg0 SpinWheel", "enter peg1 SpinWheel",
                                     "exit peg1 SpinWheel", "enter peg2 SpinWheel", "exit peg2 SpinWheel"}));
}

TEST_F(TriggerTest, TwoCollidersWithoutRigidbodiesNeverMeet) {
    GameObject* lone = Box("lone", {-200, 0}, {40, 40});
    Trigger<BoxCollider2D>(lone, "Lone");
    auto* log = lone->AddComponent<TriggerLog>();
    engine.Advance(0.1f);
    EXPECT_TRUE(log->events.empty());  // it overlaps peg0, both static
    EXPECT_EQ(physics().triggerPairCount(), 0);
}

TEST_F(TriggerTest, FallingDynamicTilePassesThroughATriggerZone) {
    GameObject* tile = Box("tile", {200, 300}, {40, 40});
    tile->tag = "Tile";
    // With four times gravity the tile reaches the peg at roughly 2100 units per second, about 35
    // per frame. The two touch over about 80 units, so a step can't carry it past unseen.
    Body(tile)->SetGravityScale(4);
    // Not a trigger itself: it is enough that the peg is one.
    tile->AddComponent<BoxCollider2D>();
    engine.Advance(1.0f);  // falls far past peg2 at (200, 0)
    using V = std::vector<std::string>;
    EXPECT_EQ(pegLogs[2]->events, (V{"enter tile Tile", "exit tile Tile"}));
}

TEST_F(TriggerTest, SetTypeInsideATriggerCallbackIsAppliedAfterTheStep) {
    GameObject* tile = Box("tile", {200, 100}, {40, 40});
    Rigidbody2D* rb = Body(tile);
    tile->AddComponent<BoxCollider2D>();
    bool steppingInCallback = false;
    pegLogs[2]->react = [&](Collider2D* other, bool enter) {
        if (!enter) return;
        steppingInCallback = physics().isStepping();
        // The world is in the middle of a step and can't change the body yet, but bodyType() must
        // already answer with the new type.
        other->attachedRigidbody()->SetType(RigidbodyType2D::Kinematic);
        other->attachedRigidbody()->SetVelocity({});
        EXPECT_EQ(other->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    };
    engine.Advance(1.0f);
    // The lambda refers to locals of this test, while the peg lives until the fixture is torn
    // down.
    pegLogs[2]->react = nullptr;
    EXPECT_TRUE(steppingInCallback);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    float y = tile->rectTransform()->anchoredPosition().y;
    EXPECT_LT(y, 100);
    // Contact starts at about y = 40, so a tile that stopped on its enter lies between there and
    // the peg's centre.
    EXPECT_GT(y, 0);  // stopped while overlapping the peg
    engine.Advance(0.5f);
    EXPECT_FLOAT_EQ(tile->rectTransform()->anchoredPosition().y, y);
    EXPECT_EQ(pegLogs[2]->events.size(), 1u);  // still inside, no exit
}

TEST_F(TriggerTest, ObjectDestroyedInsideATriggerCallbackLeavesSafely) {
    struct Case {
        bool immediate;
        float frame;
    };  // a long frame runs several physics steps
    for (Case c :
         {Case{false, kFrame}, Case{false, 3 * kFrame}, Case{true, kFrame}, Case{true, 3 * kFrame}}) {
        GameObject* tile = Box("tile", {0, 60}, {20, 20});
        tile->tag = "Tile";
        Body(tile)->SetGravityScale(4);
        tile->AddComponent<BoxCollider2D>();
        // The dying object listens too, so contact calls to it are also part of the case.
        tile->AddComponent<TriggerLog>();
        // Kept because the pointer can't be used once the tile is destroyed; the scene is asked by
        // id instead.
        uint64_t id = tile->id();
        // Counted with the tile's body included, so exactly one fewer is expected afterwards.
        int bodies = physics().bodyCount();
        int calls = 0;
        pegLogs[1]->react = [&, c](Collider2D* other, bool enter) {
            ++calls;
            if (!enter) return;
            if (c.immediate)
                GameObject::DestroyImmediate(other->gameObject());
            else
                GameObject::Destroy(other->gameObject());
        };
        // Ends as soon as the tile is gone; 60 ticks is only a bound so that a failure can't loop
        // for ever.
        for (int i = 0; i < 60 && engine.scene().ObjectById(id); ++i) engine.Tick(c.frame);
        pegLogs[1]->react = nullptr;
        EXPECT_EQ(engine.scene().ObjectById(id), nullptr);
        EXPECT_EQ(physics().bodyCount(), bodies - 1);
        EXPECT_EQ(physics().triggerPairCount(), 0);
        // The peg hears the tile leave (at once when destroyed at once, within the call of its enter).
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(pegLogs[1]->events, (std::vector<std::string>{"enter tile Tile", "exit tile Tile"}));
        // The peg is used again by the next case, which expects a log with only its own two
        // events.
        pegLogs[1]->events.clear();
    }
}

TEST_F(TriggerTest, DeactivatingOrDisablingEndsContactsAtOnce) {
    // Jumps straight over peg0: a teleport reports only what overlaps at the new place.
    pointer->rectTransform()->SetAnchoredPositionX(0);  // on peg1
    engine.Tick(kFrame);
    using V = std::vector<std::string>;
    ASSERT_EQ(pointerLog->events, (V{"enter peg1 SpinWheel"}));

    pegs[1]->SetActive(false);
    // The exit comes from within SetActive(), with no tick in between.
    EXPECT_EQ(pointerLog->events.back(), "exit peg1 SpinWheel");
    EXPECT_EQ(pegLogs[1]->events, (V{"enter pointer Pointer"}));  // inactive: no call
    EXPECT_EQ(physics().triggerPairCount(), 0);
    engine.Tick(kFrame);
    // The tick must not report the same exit a second time.
    EXPECT_EQ(pointerLog->events.size(), 2u);

    pegs[1]->SetActive(true);
    // Unlike the exit, a new enter waits for the next tick.
    engine.Tick(kFrame);
    EXPECT_EQ(pointerLog->events.back(), "enter peg1 SpinWheel");

    // The pointer's collider alone switched off (the wheel stopping): both sides hear the exit.
    pointer->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(pointerLog->events.back(), "exit peg1 SpinWheel");
    EXPECT_EQ(pegLogs[1]->events.back(), "exit pointer Pointer");
    // The pointer still moves and crosses peg2, but with its collider off nothing is added to its
    // two enters and two exits.
    Sweep(400);
    EXPECT_EQ(pointerLog->events.size(), 4u);
}

TEST(PhysicsTeardown, TearingTheSceneDownSendsNoExits) {
    int calls = 0;  // outlives the engine
    {
        Engine engine;
        GameObject* p = GameObject::Create("p");
        // Both objects stay at the default position and so overlap from the first tick; p brings
        // the rigidbody that the pair needs.
        p->AddComponent<Rigidbody2D>()->SetType(RigidbodyType2D::Kinematic);
        p->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        GameObject* q = GameObject::Create("q");
        q->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        // Only q listens, so the one contact counts as a single call.
        q->AddComponent<TriggerLog>()->react = [&calls](Collider2D*, bool) { ++calls; };
        engine.Tick(kFrame);
        EXPECT_EQ(calls, 1);
    }
    // The engine was destroyed at the closing brace with the pair still touching; an exit sent
    // during teardown would make this 2.
    EXPECT_EQ(calls, 1);
}

}  // namespace
