/*
 * Feeds scripted steps to the engine as per-frame input, through a small state machine.
 * BeforeFrame works on steps_[index_]: started_ tells whether the step has been announced, and
 * phase_ counts how far it has got across calls. A step that needs a frame returns true and picks
 * up at its phase on the next call, while an instant one moves index_ on and loops within the same
 * call. Resolve turns a step's target into a canvas point at the moment of pressing, and Fail
 * stops the whole run through done_. TakesRealInput reads the same index_, so its answer changes
 * as soon as a step ends.
 */
#include "platform/ScriptRunner.h"

#include <cmath>
#include <fstream>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "platform/SceneDump.h"

namespace platform {

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string scriptName, Hooks hooks)
    : steps_(std::move(steps)), name_(std::move(scriptName)), hooks_(std::move(hooks)) {}

namespace {

// Shown: active in the hierarchy and under no canvas group at alpha 0 (a hidden screen stays active
// with its group at alpha 0). An image's own colour does not count: a clear image is a tap area.
bool Shown(const engine::GameObject* o) {
    return o->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(o) > 0;
}

// The first shown object of that name, depth-first in sibling order; counts the active ones passed.
engine::GameObject* FindShown(engine::GameObject* o, const std::string& name, int& activeHidden) {
    // Tests the children of o but not o itself, so the scene root can't be matched by name.
    for (int i = 0; i < o->childCount(); ++i) {
        engine::GameObject* c = o->GetChild(i);
        // An inactive child is skipped with its whole subtree.
        if (!c->activeInHierarchy()) continue;
        if (c->name == name) {
            if (Shown(c)) return c;
            // A hidden match does not end the search: it goes on below it and among later
            // siblings, so a shown duplicate further on still wins. The count only serves the
            // error message.
            ++activeHidden;
        }
        if (engine::GameObject* found = FindShown(c, name, activeHidden)) return found;
    }
    return nullptr;
}

}  // namespace

// An empty name means a literal point, a name with a slash is a path, and any other name is
// searched for. On failure out keeps its old value and why says which test stopped it.
bool ScriptRunner::Resolve(engine::Engine& engine, const ScriptTarget& t, engine::Vector2& out,
                           std::string& why) {
    if (t.name.empty()) {
        out = t.point;
        return true;
    }
    engine::GameObject* o = nullptr;
    if (t.name.find('/') != std::string::npos) {
        o = engine.scene().FindPath(t.name);
        if (!o) {
            why = "no object at the path @" + t.name;
            return false;
        }
        if (!o->activeInHierarchy()) {
            why = "the object at @" + t.name + " is not active";
            return false;
        }
        if (!Shown(o)) {
            why = "the object at @" + t.name + " is hidden (a canvas group at alpha 0 holds it)";
            return false;
        }
    } else {
        int activeHidden = 0;
        o = engine.scene().root() ? FindShown(engine.scene().root(), t.name, activeHidden) : nullptr;
        if (!o) {
            why = activeHidden == 0
                      ? "no active object named @" + t.name
                      : "no shown object named @" + t.name + ": " + std::to_string(activeHidden) +
                            " active, hidden by a canvas group at alpha 0";
            return false;
        }
    }
    const engine::RectTransform* rt = o->rectTransform();
    // Takes the centre of the rectangle in local space and transforms that, so the point is the
    // visual middle wherever the rect's origin lies.
    out = rt->TransformPoint(rt->rect().center());
    return true;
}

bool ScriptRunner::TakesRealInput() const {
    // After the last step index_ equals the step count, but done_ is set only by the next
    // BeforeFrame; both count as over here.
    if (done_ || index_ >= steps_.size()) return true;
    const StepKind k = steps_[index_].kind;
    return k == StepKind::Wait || k == StepKind::Frames;
}

// Returns false so that BeforeFrame can record the error and end in one statement. The name and
// line prefix keeps error_ from being empty even when why is, which failed() depends on.
bool ScriptRunner::Fail(const ScriptStep& s, const std::string& why) {
    error_ = name_ + ":" + std::to_string(s.line) + ": " + why;
    done_ = true;
    return false;
}

bool ScriptRunner::BeforeFrame(engine::Engine& engine, float frameSeconds) {
    while (!done_) {
        if (index_ >= steps_.size()) {
            done_ = true;
            return false;
        }
        const ScriptStep& s = steps_[index_];
        if (!started_) {
            started_ = true;
            phase_ = 0;
            if (hooks_.print) hooks_.print(name_ + ":" + std::to_string(s.line) + ": " + s.text);
        }
        // Clearing started_ makes the next step announce itself and begin at phase 0. The
        // reference s still points at the finished step.
        auto next = [&] {
            ++index_;
            started_ = false;
        };
        std::string why;
        switch (s.kind) {
            case StepKind::Screenshot:
                if (!hooks_.screenshot) return Fail(s, "screenshots are not available here");
                if (!hooks_.screenshot(s.file, why)) return Fail(s, why);
                next();
                continue;
            case StepKind::Dump: {
                std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
                if (out) out << DumpSceneJson(engine.scene());
                if (!out) return Fail(s, "cannot write " + s.file);
                next();
                continue;
            }
            case StepKind::Quit:
                quit_ = true;
                done_ = true;
                return false;
            case StepKind::KeyBack:
                engine.input().BackKey();
                next();
                return true;
            case StepKind::Tap:
                if (phase_ == 0) {
                    if (!Resolve(engine, s.from, a_, why)) return Fail(s, why);
                    // Called after the target is resolved, so a step that fails leaves a real
                    // press alone.
                    if (hooks_.takePointer) hooks_.takePointer();
                    engine.input().PointerDown(a_);
                    phase_ = 1;
                } else {
                    // Releases at the point stored on the press, even if the object has moved
                    // since.
                    engine.input().PointerUp(a_);
                    next();
                }
                return true;
            case StepKind::Drag:
                if (phase_ == 0) {
                    // Both ends are resolved before the press, so a missing end fails the step
                    // with no pointer left down.
                    if (!Resolve(engine, s.from, a_, why) || !Resolve(engine, s.to, b_, why))
                        return Fail(s, why);
                    if (hooks_.takePointer) hooks_.takePointer();
                    engine.input().PointerDown(a_);
                    // One move a frame; a frame rate far above any screen's keeps the count in range.
                    moves_ = std::max<int64_t>(
                        1, std::llround(static_cast<double>(s.seconds) / std::max(frameSeconds, 1e-4f)));
                    phase_ = 1;
                } else if (phase_ <= moves_) {
                    // phase_ runs from 1 to moves_, so the last move lands on b_ before the
                    // release there. Half a second at 60 frames a second gives 30 moves, and 32
                    // frames with the press and release.
                    engine.input().PointerMove(engine::Vector2::Lerp(
                        a_, b_,
                        static_cast<float>(static_cast<double>(phase_) / static_cast<double>(moves_))));
                    ++phase_;
                } else {
                    engine.input().PointerUp(b_);
                    next();
                }
                return true;
            case StepKind::Wait:
            case StepKind::Frames:
                if (phase_ == 0) {
                    remaining_ = s.kind == StepKind::Wait ? s.seconds : s.frames;
                    phase_ = 1;
                }
                // A wait of zero length ends here without using up a frame.
                if (remaining_ <= 1e-6) {
                    next();
                    continue;
                }
                remaining_ -= s.kind == StepKind::Wait ? frameSeconds : 1.0;
                // The small tolerance absorbs what repeated subtraction leaves over. Ending the
                // step now rather than on the next call makes two frames last exactly two calls: 2
                // to 1, then 1 to 0.
                if (remaining_ <= 1e-6) next();
                return true;
        }
    }
    return false;
}

}  // namespace platform
