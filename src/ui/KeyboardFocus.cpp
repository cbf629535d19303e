#include "ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace {

bool HasClickHandler(const engine::GameObject* o) {
    for (int i = 0; i < o->componentCount(); ++i) {
        engine::Component* c = o->GetComponentAt(i);
        if (c->enabled() && !c->IsDestroyed() && dynamic_cast<engine::IPointerClickHandler*>(c)) return true;
    }
    return false;
}

// The object a tap at p would click: the first one from the hit upwards with a click handler.
engine::GameObject* ClickTarget(engine::Engine& e, engine::Vector2 p) {
    for (engine::GameObject* o = e.eventSystem().Raycast(p); o; o = o->parent())
        if (HasClickHandler(o)) return o;
    return nullptr;
}

engine::Vector2 Centre(const engine::GameObject* o) {
    const engine::Rect r = o->rectTransform()->CanvasBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

std::vector<engine::GameObject*> KeyboardFocus::Reachable() const {
    std::vector<engine::GameObject*> out;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return out;
    for (engine::IPointerClickHandler* handler :
         e->scene().FindObjectsOfType<engine::IPointerClickHandler>()) {
        auto* component = dynamic_cast<engine::Component*>(handler);
        if (!component || !component->enabled()) continue;
        engine::GameObject* o = component->gameObject();
        if (std::find(out.begin(), out.end(), o) != out.end()) continue;
        if (auto* button = o->GetComponent<engine::Button>(); button && !button->IsInteractable()) continue;
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        if (!(r.width > 1 && r.height > 1)) continue;
        // Reachable when a tap on its centre would press it (nothing over it, no popup in front).
        if (ClickTarget(*e, Centre(o)) != o) continue;
        out.push_back(o);
    }
    // Reading order: rows from the top (centres within a third of the smaller height share a row),
    // then from the left.
    std::stable_sort(out.begin(), out.end(), [](engine::GameObject* a, engine::GameObject* b) {
        const engine::Rect ra = a->rectTransform()->CanvasBounds();
        const engine::Rect rb = b->rectTransform()->CanvasBounds();
        const engine::Vector2 ca = Centre(a), cb = Centre(b);
        const float sameRow = std::min(ra.height, rb.height) / 3;
        if (std::abs(ca.y - cb.y) > sameRow) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

engine::GameObject* KeyboardFocus::Focused() const {
    if (!shown_ || !focusedId_) return nullptr;
    for (engine::GameObject* o : Reachable())
        if (o->id() == focusedId_) return o;
    return nullptr;
}

void KeyboardFocus::Update() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    engine::Input& input = e->input();
    if (input.pointerDownThisFrame() && !ownPress_) Hide();
    ownPress_ = false;
    for (engine::Key key : input.keysDown()) {
        switch (key) {
            case engine::Key::Tab: Step(1); break;
            case engine::Key::BackTab: Step(-1); break;
            case engine::Key::Left:
            case engine::Key::Right:
            case engine::Key::Up:
            case engine::Key::Down:
                if (input.arrowKeysClaimed()) {
                    Hide();  // the board's cursor takes over
                } else {
                    const engine::Vector2 d = key == engine::Key::Left    ? engine::Vector2{-1, 0}
                                              : key == engine::Key::Right ? engine::Vector2{1, 0}
                                              : key == engine::Key::Up    ? engine::Vector2{0, 1}
                                                                          : engine::Vector2{0, -1};
                    MoveTowards(d);
                }
                break;
            case engine::Key::Confirm:
                if (engine::GameObject* target = Focused()) {
                    // Pressed as a tap on its centre would press it (sounds, press animations and all).
                    const engine::Vector2 p = Centre(target);
                    input.PointerDown(p);
                    input.PointerUp(p);
                    ownPress_ = true;
                } else if (!input.arrowKeysClaimed()) {
                    Step(1);
                }
                break;
        }
    }
    input.buttonFocus = shown_;
    if (shown_) {
        if (Focused())
            PlaceFrame();
        else if (!ownPress_)
            Step(0);  // the button went (a popup closed, a screen changed): the first one now
    }
}

void KeyboardFocus::Step(int by) {
    const std::vector<engine::GameObject*> buttons = Reachable();
    if (buttons.empty()) {
        Hide();
        return;
    }
    const int n = static_cast<int>(buttons.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (buttons[static_cast<size_t>(i)]->id() == focusedId_) at = i;
    int next = 0;
    if (at >= 0 && shown_)
        next = ((at + by) % n + n) % n;
    else if (by < 0)
        next = n - 1;
    Focus(buttons[static_cast<size_t>(next)]);
}

void KeyboardFocus::MoveTowards(engine::Vector2 direction) {
    engine::GameObject* from = Focused();
    if (!from) {
        Step(1);
        return;
    }
    // The nearest button whose centre lies within 60 degrees of the direction, distance along the
    // direction counted less than distance across it.
    const engine::Vector2 c = Centre(from);
    engine::GameObject* best = nullptr;
    float bestScore = 0;
    for (engine::GameObject* o : Reachable()) {
        if (o == from) continue;
        const engine::Vector2 d = Centre(o) - c;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        if (!(along > 0) || across > along * 1.74f) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void KeyboardFocus::Focus(engine::GameObject* target) {
    focusedId_ = target->id();
    shown_ = frame != nullptr;
    if (!frame) return;
    // Above everything drawn since (popups and overlays made later).
    gameObject()->SetAsLastSibling();
    frame->gameObject()->SetActive(true);
    PlaceFrame();
}

void KeyboardFocus::Hide() {
    shown_ = false;
    if (frame) frame->gameObject()->SetActive(false);
    if (engine::Engine* e = engine::Engine::Current()) e->input().buttonFocus = false;
}

void KeyboardFocus::PlaceFrame() {
    engine::GameObject* target = Focused();
    if (!frame || !target) return;
    const engine::Rect r = target->rectTransform()->CanvasBounds();
    // The layer spans the canvas, so its centre is the canvas origin.
    const engine::Rect layer = rectTransform()->CanvasBounds();
    const engine::Vector2 origin{layer.x + layer.width / 2, layer.y + layer.height / 2};
    frame->SetAnchoredPosition(Centre(target) - origin);
    frame->SetSizeDelta({r.width + 2 * margin, r.height + 2 * margin});
}
