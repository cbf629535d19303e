#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"

namespace engine {

namespace {

GameObject* LiveObject(Scene* scene, uint64_t id) {
    if (!scene || id == 0) return nullptr;
    GameObject* o = scene->ObjectById(id);
    if (!o || !o->activeInHierarchy()) return nullptr;
    for (GameObject* a = o; a; a = a->parent())
        if (a->IsDestroyed()) return nullptr;
    return o;
}

uint64_t IdOf(const GameObject* o) {
    return o ? o->id() : 0;
}

template <class I>
I* FirstHandler(const GameObject* o) {
    for (int i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) return h;
    }
    return nullptr;
}

// The first object from o upwards with an enabled component implementing I.
template <class I>
GameObject* FindHandlerUpwards(GameObject* o) {
    for (; o; o = o->parent())
        if (FirstHandler<I>(o)) return o;
    return nullptr;
}

// Calls every enabled I of the object, re-checking after each call that the object is still live (a
// handler may deactivate or destroy it, or disable the components after it).
template <class I, class F>
void Execute(Scene* scene, uint64_t id, F&& call) {
    for (int i = 0;; ++i) {
        GameObject* o = LiveObject(scene, id);
        if (!o || i >= o->componentCount()) return;
        Component* c = o->GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) call(*h);
    }
}

// Reverse pre-order walk: children last to first, then the object itself, so the first hit found is the
// one drawn last. `blocking` is whether the canvas groups above allow hits; `clip` the mask rect so far.
GameObject* RaycastWalk(GameObject* o, Vector2 p, bool blocking, const Rect* clip) {
    if (!o->activeSelf() || o->IsDestroyed()) return nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask2D* mask = nullptr;
    bool hasTarget = false;
    for (int i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c)) {
            hasTarget |= g->raycastTarget;
        } else if (auto* cg = dynamic_cast<const CanvasGroup*>(c)) {
            if (!group) group = cg;
        } else if (auto* m = dynamic_cast<const RectMask2D*>(c)) {
            if (!mask) mask = m;
        }
    }
    if (group)
        blocking = group->ignoreParentGroups ? group->blocksRaycasts : (blocking && group->blocksRaycasts);
    Rect clipped;
    if (mask) {
        Rect bounds = o->rectTransform()->CanvasBounds();
        clipped = clip ? Rect::Intersect(*clip, bounds) : bounds;
        // Nothing under a mask that misses the point can be hit.
        if (clipped.width <= 0 || clipped.height <= 0 || !clipped.Contains(p)) return nullptr;
        clip = &clipped;
    }
    for (int i = o->childCount() - 1; i >= 0; --i)
        if (GameObject* hit = RaycastWalk(o->GetChild(i), p, blocking, clip)) return hit;
    if (!blocking || !hasTarget) return nullptr;
    if (!o->rectTransform()->ContainsCanvasPoint(p)) return nullptr;
    return o;
}

}  // namespace

GameObject* EventSystem::Live(uint64_t id) const {
    return LiveObject(scene_, id);
}

GameObject* EventSystem::Raycast(Vector2 canvasPoint) const {
    if (!scene_ || !scene_->root()) return nullptr;
    if (!std::isfinite(canvasPoint.x) || !std::isfinite(canvasPoint.y)) return nullptr;
    return RaycastWalk(scene_->root(), canvasPoint, true, nullptr);
}

void EventSystem::Process(const std::vector<PointerInput>& events) {
    for (const PointerInput& e : events) {
        switch (e.type) {
            case PointerEventType::Down: Down(e.position); break;
            case PointerEventType::Move: Move(e.position); break;
            case PointerEventType::Up: Up(e.position, false); break;
            case PointerEventType::Cancel: Up(e.position, true); break;
        }
    }
}

void EventSystem::Refresh(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    data_.pointerPress = Live(pressId_);
    data_.pointerDrag = Live(dragId_);
    data_.pointerEnter = pointerEnter();
    data_.used = false;
}

void EventSystem::UpdateEnter(GameObject* hit) {
    std::vector<uint64_t> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o->id());
    if (chain == enterChain_) return;
    std::vector<uint64_t> old;
    old.swap(enterChain_);
    enterChain_ = chain;
    data_.pointerEnter = Live(IdOf(hit));
    for (uint64_t id : old) {
        if (std::find(chain.begin(), chain.end(), id) != chain.end()) continue;
        Execute<IPointerExitHandler>(scene_, id, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (uint64_t id : chain) {
        if (std::find(old.begin(), old.end(), id) != old.end()) continue;
        Execute<IPointerEnterHandler>(scene_, id, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

void EventSystem::Down(Vector2 p) {
    if (held_) Up(data_.position, true);  // a lost up: close the old gesture without a click
    held_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = p;
    data_.eligibleForClick = true;
    pressId_ = clickId_ = dragId_ = 0;
    useDragThreshold_ = true;

    GameObject* hit = Raycast(p);
    uint64_t hitId = IdOf(hit);
    UpdateEnter(hit);
    Refresh(p);

    // Handlers may change the tree (an enter handler may hide or destroy the hit): every step looks
    // the hit up again and goes on only while it lives.
    uint64_t downId = IdOf(FindHandlerUpwards<IPointerDownHandler>(Live(hitId)));
    if (downId)
        Execute<IPointerDownHandler>(scene_, downId, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    hit = Live(hitId);
    clickId_ = IdOf(FindHandlerUpwards<IPointerClickHandler>(hit));
    pressId_ = downId ? downId : clickId_;
    if (!Live(pressId_)) pressId_ = 0;

    GameObject* drag = FindHandlerUpwards<IDragHandler>(hit);
    dragId_ = IdOf(drag);
    if (drag) {
        auto* potential = FirstHandler<IInitializePotentialDragHandler>(drag);
        data_.useDragThreshold = potential == nullptr;
        Refresh(p);
        Execute<IInitializePotentialDragHandler>(
            scene_, dragId_, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
        useDragThreshold_ = data_.useDragThreshold;
    }
}

void EventSystem::Move(Vector2 p) {
    if (!held_) {
        // Hover (a mouse with no button down).
        data_.position = p;
        UpdateEnter(Raycast(p));
        return;
    }
    Vector2 delta = p - data_.position;
    UpdateEnter(Raycast(p));
    Refresh(p);

    if (!data_.dragging && Live(dragId_)) {
        bool far = Vector2::Distance(p, data_.pressPosition) > dragThreshold;
        bool moved = delta.x != 0 || delta.y != 0;
        if (far || (!useDragThreshold_ && moved)) {
            data_.dragging = true;
            Execute<IBeginDragHandler>(scene_, dragId_, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            if (pressId_ != 0 && pressId_ != dragId_) {
                // The drag belongs to someone else (a scroll view over a button): the press is over.
                uint64_t press = pressId_;
                pressId_ = 0;
                data_.eligibleForClick = false;
                Refresh(p);
                data_.delta = delta;
                data_.pointerPress = Live(press);
                Execute<IPointerUpHandler>(scene_, press,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            }
        }
    }
    if (data_.dragging && (delta.x != 0 || delta.y != 0)) {
        Refresh(p);
        data_.delta = delta;
        Execute<IDragHandler>(scene_, dragId_, [&](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::Up(Vector2 p, bool cancelled) {
    if (!held_) return;
    Refresh(p);
    uint64_t press = pressId_, click = clickId_, drag = dragId_;
    bool wasDragging = data_.dragging;
    // Clear the gesture first: a handler that starts a new gesture or queries state sees it finished.
    held_ = false;
    pressId_ = clickId_ = dragId_ = 0;

    if (press) Execute<IPointerUpHandler>(scene_, press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (!cancelled && click && data_.eligibleForClick && !wasDragging) {
        // Hit-test after the up: a pressed button shrinks, and a tap near its edge must still click.
        GameObject* upClick = FindHandlerUpwards<IPointerClickHandler>(Raycast(p));
        if (upClick && upClick->id() == click)
            Execute<IPointerClickHandler>(scene_, click,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (wasDragging && drag)
        Execute<IEndDragHandler>(scene_, drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.eligibleForClick = false;
    // The finger is lifted: nothing is under it any more.
    UpdateEnter(nullptr);
}

}  // namespace engine
