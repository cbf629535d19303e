// One frame of a busy scene: 2,000 objects, 200 running tweens, 50 layout groups re-laid every frame
// and 20 routines. Reported as the time of Engine::Tick (median over repetitions).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui/UIAnimation.h"

namespace {

class Ticker : public engine::Component {
  public:
    int steps = 0;
};

// Without the await the loop would never hand control back to the engine. The routine keeps a bare
// pointer, so the Ticker must outlive it; it is started on that same component.
engine::Routine Loop(Ticker* t) {
    for (;;) {
        ++t->steps;
        co_await engine::NextFrame();
    }
}

struct BusyScene {
    engine::Engine engine;
    std::vector<engine::LayoutElement*> resized;  // one row per group, resized every frame

    BusyScene() {
        engine::Log::SetConsoleEnabled(false);
        engine::GameObject* canvas = engine::GameObject::Create("canvas");
        canvas->rectTransform()->StretchToParent();
        int objects = 1;
        // 50 vertical groups of 19 rows each: 1,000 objects.
        for (int g = 0; g < 50; ++g) {
            engine::GameObject* group = engine::GameObject::Create("group", canvas);
            group->rectTransform()->SetSizeDelta({200, 900});
            auto* layout = group->AddComponent<engine::VerticalLayoutGroup>();
            layout->spacing = 4;
            layout->childControlHeight = true;
            layout->childControlWidth = true;
            ++objects;
            for (int r = 0; r < 19; ++r) {
                engine::GameObject* row = engine::GameObject::Create("row", group);
                row->AddComponent<engine::Image>();
                auto* le = row->AddComponent<engine::LayoutElement>();
                le->SetPreferredHeight(40);
                if (r == 0) resized.push_back(le);
                ++objects;
            }
        }
        // Loose images with tweens: the rest up to 2,000 objects, 200 of them tweening.
        int tweens = 0;
        while (objects < 2000) {
            engine::GameObject* o = engine::GameObject::Create("tile", canvas);
            o->rectTransform()->SetSizeDelta({60, 60});
            o->AddComponent<engine::Image>();
            ++objects;
            if (tweens < 200) {
                UIAnimation* a = (tweens % 2 == 0)
                                     ? UIAnimation::ScaleX(o->rectTransform(), 1.0f, 1.2f, 0.5f)
                                     : UIAnimation::PositionY(o->rectTransform(), 0.0f, 100.0f, 0.7f);
                a->loopType = UIAnimation::LoopType::Reverse;
                a->destroyOnFinish = false;
                a->Play();
                ++tweens;
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto* t = canvas->AddComponent<Ticker>();
            t->StartRoutine(Loop(t));
        }
        engine.Tick(1 / 60.0f);
    }
};

void BM_EngineTick(benchmark::State& state) {
    BusyScene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // A row never gets the same height two frames running: row 0 goes 41, 42, up to 46, then
        // 40.
        for (size_t i = 0; i < scene.resized.size(); ++i)
            scene.resized[i]->SetPreferredHeight(40.0f + static_cast<float>((frame + i) % 7));
        scene.engine.Tick(1 / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(scene.engine.scene().objectCount());
    state.counters["routines"] = static_cast<double>(scene.engine.scene().routines().Count());
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
