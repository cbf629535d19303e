// Random create / destroy / activate / reparent / enable sequences, where the components' own
// callbacks (and their routines and pointer handlers) do the same, frame after frame. Under the asan
// preset a use after free fails the run; the ledger checks the calls themselves: Awake at most once,
// OnDestroy only after Awake, OnEnable and OnDisable alternating, Update only while enabled, every
// object agreeing with its parent about being active, and everything closed once the engine is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LifecycleLedger.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;
using testsupport::Hooks;
using testsupport::Ledger;

namespace {

// Picks and runs random operations on the scene. Callbacks run it too, nested up to a small depth.
class Chaos {
  public:
    Chaos(Engine& engine, Ledger& ledger, uint32_t seed) : engine_(engine), ledger_(ledger), rng_(seed) {}

    void Op() {
        if (depth_ >= 3) return;
        ++depth_;
        ++ops;
        // Weighted so that the tree grows to a hundred objects or so and stays busy.
        switch (Pick(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                if (ids_.size() < 150) Create();
                break;
            case 5:
                if (GameObject* o = AnyObject()) AddHooks(o);
                break;
            case 6:
            case 7:
            case 8:
                if (GameObject* o = AnyObject()) o->SetActive(Chance(60));
                break;
            case 9:
            case 10:
                if (GameObject* o = AnyObject()) o->SetParent(Chance(20) ? nullptr : AnyObject(), Chance(50));
                break;
            case 11:
                if (GameObject* o = AnyObject()) GameObject::Destroy(o);
                break;
            case 12:
                if (GameObject* o = AnyObject()) GameObject::DestroyImmediate(o);
                break;
            case 13:
                if (Hooks* h = AnyHooks()) GameObject::Destroy(h);
                break;
            case 14:
            case 15:
                if (Hooks* h = AnyHooks()) h->SetEnabled(Chance(60));
                break;
            case 16:
                if (Hooks* h = AnyHooks()) h->StartRoutine(Later(this, Pick(3)));
                break;
            case 17:
                if (GameObject* o = AnyObject()) o->SetSiblingIndex(Pick(4));
                break;
            case 18:
                if (GameObject* o = AnyObject()) {
                    if (Chance(50))
                        o->GetOrAddComponent<LayoutElement>()->SetPreferredHeight(
                            static_cast<float>(Pick(200)));
                    else
                        o->GetOrAddComponent<VerticalLayoutGroup>();
                }
                break;
            case 19:
                if (GameObject* o = AnyObject())
                    o->rectTransform()->SetSizeDelta({static_cast<float>(Pick(500)), 100});
                break;
        }
        --depth_;
    }

    // A few pointer events at random places (objects with images catch them).
    void Pointer() {
        Vector2 p{static_cast<float>(Pick(400)) - 200, static_cast<float>(Pick(400)) - 200};
        if (Chance(50)) engine_.input().PointerDown(p);
        if (Chance(50)) engine_.input().PointerMove(p + Vector2{30, 0});
        if (Chance(50)) engine_.input().PointerUp(p);
    }

    int ops = 0;
    bool quiet = false;  // no more chaos from callbacks (the engine is going)

  private:
    static Routine Later(Chaos* chaos, int frames) {
        co_await Frames(frames + 1);
        chaos->Op();
        co_await Wait(0.02f);
        chaos->Op();
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void Create() {
        GameObject* parent = Chance(30) ? nullptr : AnyObject();
        GameObject* o = GameObject::Create("o" + std::to_string(ids_.size()), parent);
        if (!o) return;
        ids_.push_back(o->id());
        o->rectTransform()->SetSizeDelta(
            {static_cast<float>(50 + Pick(300)), static_cast<float>(50 + Pick(300))});
        if (Chance(30)) o->AddComponent<Image>();
        if (Chance(20)) o->SetActive(false);
        for (int i = Pick(3); i > 0; --i) AddHooks(o);
    }

    void AddHooks(GameObject* o) {
        Hooks::Fn chaos = [this](Hooks&) {
            if (!quiet && Chance(25)) Op();
        };
        Hooks* h = o->AddComponent<Hooks>(&ledger_, Chance(30) ? chaos : nullptr);
        for (Hooks::Fn* f : {&h->onEnable, &h->onStart, &h->onUpdate, &h->onDisable, &h->onDestroy,
                             &h->onPointerEnter, &h->onPointerDown})
            if (Chance(30)) *f = chaos;
    }

    GameObject* AnyObject() {
        for (int tries = 0; tries < 4 && !ids_.empty(); ++tries) {
            size_t i = static_cast<size_t>(Pick(static_cast<int>(ids_.size())));
            if (GameObject* o = engine_.scene().ObjectById(ids_[i])) return o;
            ids_[i] = ids_.back();
            ids_.pop_back();
        }
        return nullptr;
    }

    Hooks* AnyHooks() {
        GameObject* o = AnyObject();
        if (!o) return nullptr;
        std::vector<Hooks*> all = o->GetComponents<Hooks>();
        return all.empty() ? nullptr : all[static_cast<size_t>(Pick(static_cast<int>(all.size())))];
    }

    Engine& engine_;
    Ledger& ledger_;
    std::mt19937 rng_;
    std::vector<uint64_t> ids_;
    int depth_ = 0;
};

class LifecycleStressTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LifecycleStressTest, CallbacksStayBalancedAndTheTreeConsistent) {
    Ledger ledger;
    LogCapture log;  // refused operations (cycles, destroyed parents) log errors; they are expected
    auto engine = std::make_unique<Engine>();
    Chaos chaos(*engine, ledger, GetParam());  // outlives the engine: teardown callbacks still use it
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 6; ++i) chaos.Op();
        if (frame % 3 == 0) chaos.Pointer();
        engine->Tick(1 / 60.f);
        ledger.ExpectConsistent(engine->scene().root());
        if (::testing::Test::HasFailure()) break;
    }
    // Half the seeds let the teardown's own callbacks carry on (bounded by the nesting depth).
    if (GetParam() % 2) chaos.quiet = true;
    engine.reset();
    ledger.ExpectBalanced();
    EXPECT_GT(chaos.ops, 2400);
    EXPECT_GT(ledger.size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LifecycleStressTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
