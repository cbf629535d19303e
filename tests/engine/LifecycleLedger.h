/*
 * Each Hooks registers with a Ledger when it is built and keeps the serial it gets, so its counts
 * outlive it and can still be judged after it is freed. Its callbacks test the counts, raise them
 * and then run the test's hook, while Walk compares the same counts with the live tree from
 * outside. Problems are gathered as text and turned into one gtest failure by ExpectNoViolations.
 * The Ledger must outlive every Hooks that points to it, because the destructor still writes
 * there.
 */
#pragma once
// Lifecycle checks for tests: Hooks is a component whose every callback can run a hook, and Ledger counts
// the calls of every Hooks so that a test can check that they come in their order and pair up (Awake at
// most once, OnDestroy only after Awake, OnEnable and OnDisable alternating, Update only while enabled).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PointerEvents.h"

namespace testsupport {

struct CallCounts {
    int awake = 0, enable = 0, disable = 0, start = 0, destroy = 0;
    bool freed = false;
};

class Ledger {
  public:
    // The serial is an index into counts_. Entries are never removed, so it stays valid for the
    // ledger's whole life.
    int Add() {
        counts_.emplace_back();
        return static_cast<int>(counts_.size()) - 1;
    }
    // The reference points into a vector, so a later Add can invalidate it. The callbacks below
    // therefore finish with it before running a hook, which may create more Hooks.
    CallCounts& at(int serial) { return counts_[static_cast<size_t>(serial)]; }
    size_t size() const { return counts_.size(); }

    // Only the first 20 texts are kept, while the count goes on rising. Walk passes serial -1 when
    // the fault lies with an object and not with a Hooks.
    void Violation(int serial, const std::string& what) {
        if (violations_.size() < 20) violations_.push_back("#" + std::to_string(serial) + ": " + what);
        ++violationCount_;
    }

    // Every object agrees with its parent about being active, and every Hooks of the tree has had the
    // calls its state asks for.
    void ExpectConsistent(const engine::GameObject* root) {
        Walk(root, true);
        ExpectNoViolations();
    }

    // Once the engine is gone: every Hooks was freed, each Awake got its OnDestroy and each OnEnable
    // its OnDisable.
    void ExpectBalanced() {
        for (size_t i = 0; i < counts_.size(); ++i) {
            const CallCounts& c = counts_[i];
            int s = static_cast<int>(i);
            if (!c.freed) Violation(s, "never freed");
            // A Hooks whose object was never active passes with 0 and 0.
            if (c.awake != c.destroy)
                Violation(s, "Awake " + std::to_string(c.awake) + ", OnDestroy " + std::to_string(c.destroy));
            if (c.enable != c.disable)
                Violation(
                    s, "OnEnable " + std::to_string(c.enable) + ", OnDisable " + std::to_string(c.disable));
        }
        ExpectNoViolations();
    }

    // EXPECT_EQ does not stop the function, so the list is emptied even on failure and the next
    // check reports only new violations.
    void ExpectNoViolations() {
        std::string all;
        for (const std::string& v : violations_) all += v + "\n";
        EXPECT_EQ(violationCount_, 0) << all;
        violations_.clear();
        violationCount_ = 0;
    }

  private:
    void Walk(const engine::GameObject* o, bool isRoot);

    std::vector<CallCounts> counts_;
    std::vector<std::string> violations_;
    int violationCount_ = 0;
};

class Hooks : public engine::Component,
              public engine::IPointerEnterHandler,
              public engine::IPointerDownHandler {
  public:
    using Fn = std::function<void(Hooks&)>;
    Fn onEnable, onStart, onUpdate, onDisable, onDestroy, onPointerEnter, onPointerDown;

    // Awake runs inside AddComponent on an active object, before the caller holds the pointer, so
    // its hook has to come in through the constructor.
    explicit Hooks(Ledger* ledger, Fn onAwake = nullptr)
        : ledger_(ledger), serial_(ledger->Add()), onAwake_(std::move(onAwake)) {}
    ~Hooks() override { counts().freed = true; }
    int serial() const { return serial_; }
    CallCounts& counts() { return ledger_->at(serial_); }

    void Awake() override {
        CallCounts& c = counts();
        if (c.awake != 0) Bad("a second Awake");
        // Raised before the hook runs, so callbacks that the hook sets off already see this Awake
        // as made.
        ++c.awake;
        Run(onAwake_);
    }
    void OnEnable() override {
        CallCounts& c = counts();
        if (c.awake != 1 || c.destroy != 0) Bad("OnEnable outside Awake..OnDestroy");
        if (c.enable != c.disable) Bad("OnEnable twice");
        if (!isActiveAndEnabled()) Bad("OnEnable while not active and enabled");
        ++c.enable;
        Run(onEnable);
    }
    void Start() override {
        CallCounts& c = counts();
        if (c.awake != 1 || c.start != 0 || c.destroy != 0) Bad("Start out of place");
        // One more OnEnable than OnDisable means enabled now; equal counts mean disabled.
        if (c.enable != c.disable + 1) Bad("Start while disabled");
        ++c.start;
        Run(onStart);
    }
    void Update() override {
        CallCounts& c = counts();
        if (c.start != 1 || c.enable != c.disable + 1 || c.destroy != 0) Bad("Update out of place");
        Run(onUpdate);
    }
    void OnDisable() override {
        CallCounts& c = counts();
        if (c.enable != c.disable + 1) Bad("OnDisable without OnEnable");
        ++c.disable;
        Run(onDisable);
    }
    void OnDestroy() override {
        CallCounts& c = counts();
        if (c.awake != 1 || c.destroy != 0) Bad("OnDestroy without Awake, or twice");
        if (c.enable != c.disable) Bad("OnDestroy while enabled");
        ++c.destroy;
        Run(onDestroy);
    }
    void OnPointerEnter(engine::PointerEventData&) override { Run(onPointerEnter); }
    void OnPointerDown(engine::PointerEventData&) override { Run(onPointerDown); }

  private:
    void Bad(const std::string& what) { ledger_->Violation(serial_, what); }
    // Calling an empty std::function throws, hence the early return. No member is read after the
    // hook returns, since it may have destroyed this component.
    void Run(const Fn& f) {
        if (!f) return;
        Fn copy = f;  // the hook may replace itself
        copy(*this);
    }
    Ledger* ledger_;
    int serial_;
    Fn onAwake_;
};

// Defined down here because the dynamic_cast needs the complete Hooks type.
inline void Ledger::Walk(const engine::GameObject* o, bool isRoot) {
    const engine::GameObject* p = o->parent();
    bool expected = isRoot ? true : (p && p->activeInHierarchy() && o->activeSelf());
    if (o->activeInHierarchy() != expected)
        Violation(-1, o->Path() + " activeInHierarchy " + std::to_string(o->activeInHierarchy()));
    for (int i = 0; i < o->componentCount(); ++i) {
        auto* h = dynamic_cast<Hooks*>(o->GetComponentAt(i));
        if (!h || h->IsDestroyed()) continue;
        const CallCounts& c = counts_[static_cast<size_t>(h->serial())];
        // Checked one way only: an inactive object may hold a Hooks that was awoken earlier or one
        // that never was.
        if (o->activeInHierarchy() && c.awake != 1)
            Violation(h->serial(), o->Path() + " active but not awoken");
        // Three OnEnable and two OnDisable give 1, which fits only a component that is active and
        // enabled.
        int open = c.enable - c.disable;
        int want = h->isActiveAndEnabled() ? 1 : 0;
        if (open != want)
            Violation(h->serial(), o->Path() + " OnEnable-OnDisable " + std::to_string(open) + ", want " +
                                       std::to_string(want));
    }
    for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), false);
}

}  // namespace testsupport
