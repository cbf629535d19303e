/*
 * Turns layout marks into layout passes over subtrees. A mark climbs to the outermost group that
 * contains the rect and is queued in the scene; RebuildPending later takes the queue, adds
 * stretched controllers whose size changed, leaves out repeated and nested roots, and lays out the
 * rest. ForceRebuildLayoutImmediate runs a pass at once. Passes run with the scene's
 * layoutDirtySuppress counter raised. The registry and the buffers are static and unlocked, so
 * calls must not overlap from several threads.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutUtility.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// One object of a subtree being laid out, with its enabled layout elements and controllers (self
// controllers first), as ranges of the pass's flat lists.
struct Node {
    uint32_t elementsBegin, elementsEnd;
    uint32_t controllersBegin, controllersEnd;
};

// The flat lists of one pass, kept between passes so that a steady frame allocates nothing.
struct PassBuffers {
    std::vector<Node> nodes;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
};

struct Tracked {
    Component* controller;
    Vector2 lastSize;
};

// Buffers per nesting depth of passes (a pass does not normally start another, but must not break).
std::vector<std::unique_ptr<PassBuffers>>& PassPool() {
    // Held through pointers, so a nested pass that grows the pool does not move the buffers an
    // outer pass is using.
    static auto* pool = new std::vector<std::unique_ptr<PassBuffers>>();
    return *pool;
}
int gPassDepth = 0;

std::vector<Tracked>& Registry() {
    // Never deleted, so a component destroyed during program exit can still untrack itself. The
    // entries are raw pointers and own nothing.
    static auto* registry = new std::vector<Tracked>();
    return *registry;
}

struct PendingBuffers {
    std::vector<RectTransform*> dirty;
    std::vector<RectTransform*> roots;
    // Ordered by address for binary search, while roots keeps the order of marking; done runs
    // parallel to this list.
    std::vector<RectTransform*> sorted;
    std::vector<uint8_t> done;
};

bool IsLive(const GameObject* go) {
    return go && !go->IsDestroyed() && go->activeInHierarchy();
}

bool IsStretched(const RectTransform* rt) {
    Vector2 a = rt->anchorMin(), b = rt->anchorMax();
    return a.x != b.x || a.y != b.y;
}

// Whether an enabled component of the rect's own object plays the given layout role.
template <class Role>
bool HasEnabledRole(const RectTransform* rect, Role role) {
    const GameObject* go = rect->gameObject();
    if (!IsLive(go)) return false;
    int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == rect || c->IsDestroyed() || !c->enabled()) continue;
        if (role(LayoutUtility::RolesOf(c))) return true;
    }
    return false;
}

bool HasEnabledLayoutGroup(const RectTransform* rect) {
    return HasEnabledRole(rect, [](const auto& roles) { return roles.group; });
}

bool HasEnabledController(const RectTransform* rect) {
    return HasEnabledRole(rect, [](const auto& roles) { return roles.controller; });
}

// Appends the live subtree, parent first; an object that is not live cuts off everything below it.
void Collect(GameObject* go, PassBuffers& p) {
    if (!IsLive(go)) return;
    RectTransform* rt = go->rectTransform();
    Node node{static_cast<uint32_t>(p.elements.size()), 0, static_cast<uint32_t>(p.controllers.size()), 0};
    // Insertion point behind the self controllers found so far, which keeps their order:
    // components group, self 1, self 2 end up as self 1, self 2, group.
    size_t selfEnd = p.controllers.size();
    int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == rt || c->IsDestroyed() || !c->enabled()) continue;
        LayoutRoles roles = LayoutUtility::RolesOf(c);
        if (roles.element) p.elements.push_back(roles.element);
        if (roles.controller) {
            if (roles.selfController)
                p.controllers.insert(p.controllers.begin() + static_cast<std::ptrdiff_t>(selfEnd++),
                                     roles.controller);
            else
                p.controllers.push_back(roles.controller);
        }
    }
    // The ranges must be closed before the recursion below, which appends the children's entries
    // to the same lists.
    node.elementsEnd = static_cast<uint32_t>(p.elements.size());
    node.controllersEnd = static_cast<uint32_t>(p.controllers.size());
    if (node.elementsEnd > node.elementsBegin || node.controllersEnd > node.controllersBegin)
        p.nodes.push_back(node);
    int children = go->childCount();
    for (int i = 0; i < children; ++i) Collect(go->GetChild(i), p);
}

// Lays out the subtree of root; the caller has raised the scene's dirty suppression.
void Rebuild(RectTransform* root) {
    auto& pool = PassPool();
    if (static_cast<size_t>(gPassDepth) >= pool.size()) pool.push_back(std::make_unique<PassBuffers>());
    PassBuffers& p = *pool[static_cast<size_t>(gPassDepth)];
    // Raised before any layout code runs, so a Rebuild started from inside takes the next buffers
    // instead of clearing these.
    ++gPassDepth;
    p.nodes.clear();
    p.elements.clear();
    p.controllers.clear();
    Collect(root->gameObject(), p);

    // Nodes are in pre-order: reversed, every child comes before its parent.
    auto calculate = [&p](bool horizontal) {
        for (auto it = p.nodes.rbegin(); it != p.nodes.rend(); ++it)
            for (uint32_t i = it->elementsBegin; i < it->elementsEnd; ++i) {
                if (horizontal)
                    p.elements[i]->CalculateLayoutInputHorizontal();
                else
                    p.elements[i]->CalculateLayoutInputVertical();
            }
    };
    auto control = [&p](bool horizontal) {
        for (const Node& node : p.nodes)
            for (uint32_t i = node.controllersBegin; i < node.controllersEnd; ++i) {
                if (horizontal)
                    p.controllers[i]->SetLayoutHorizontal();
                else
                    p.controllers[i]->SetLayoutVertical();
            }
    };
    // Heights may depend on widths, as with a word-wrapped Label, so widths are set before the
    // vertical inputs are calculated. Inputs run children first because a group builds its sizes
    // from theirs; control runs parents first so that a nested group divides the size it was just
    // given.
    calculate(true);
    control(true);
    calculate(false);
    control(false);
    --gPassDepth;
}

}  // namespace

// The first parent without an enabled group ends the climb. With group A holding group B holding
// C, C leads to A. If B has no group, C itself is returned when it has an enabled controller,
// otherwise null.
RectTransform* LayoutRebuilder::FindLayoutRoot(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !IsLive(rect->gameObject())) return nullptr;
    RectTransform* root = rect;
    for (RectTransform* parent = rect->parentRect(); parent && HasEnabledLayoutGroup(parent);
         parent = parent->parentRect())
        root = parent;
    if (root == rect && !HasEnabledController(rect)) return nullptr;
    return root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    RectTransform* root = FindLayoutRoot(rect);
    if (!root) return;
    if (Scene* scene = root->scene()) scene->MarkLayoutDirty(root);
}

// Unlike a mark, this starts at the given rect without climbing to an outer group, and it leaves
// the scene's queue alone.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) {
        Log::Error("ForceRebuildLayoutImmediate: no rect given");
        return;
    }
    Scene* scene = rect->scene();
    if (!scene || rect->IsDestroyed() || !IsLive(rect->gameObject())) return;
    ++scene->layoutDirtySuppress;
    Rebuild(rect);
    --scene->layoutDirtySuppress;
}

void LayoutRebuilder::RebuildPending(Scene& scene) {
    static PendingBuffers shared;
    static bool sharedInUse = false;
    PendingBuffers local;
    // A call made from inside another works on its own buffers, or it would overwrite the lists
    // the outer one is walking. Only the call that took the shared buffers clears the flag.
    PendingBuffers& b = sharedInUse ? local : shared;
    bool owns = !sharedInUse;
    sharedInUse = true;
    b.roots.clear();

    if (scene.HasLayoutDirty()) {
        scene.TakeLayoutDirty(b.dirty);
        // Roots are looked up afresh, since groups may have been switched on or off after the
        // mark; a rect that no longer leads to a root is dropped.
        for (RectTransform* rect : b.dirty)
            if (RectTransform* root = FindLayoutRoot(rect)) b.roots.push_back(root);
    }
    // Controllers stretched with their parent: re-lay the ones whose size changed since the last pass.
    for (Tracked& t : Registry()) {
        Component* c = t.controller;
        if (c->scene() != &scene || !c->isActiveAndEnabled()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt || !IsStretched(rt)) continue;
        Vector2 size = rt->size();
        if (size == t.lastSize) continue;
        t.lastSize = size;
        if (RectTransform* root = FindLayoutRoot(rt)) b.roots.push_back(root);
    }

    if (!b.roots.empty()) {
        b.sorted.assign(b.roots.begin(), b.roots.end());
        std::sort(b.sorted.begin(), b.sorted.end());
        b.sorted.erase(std::unique(b.sorted.begin(), b.sorted.end()), b.sorted.end());
        b.done.assign(b.sorted.size(), 0);
        auto indexOf = [&b](RectTransform* r) -> std::ptrdiff_t {
            auto it = std::lower_bound(b.sorted.begin(), b.sorted.end(), r);
            return (it != b.sorted.end() && *it == r) ? it - b.sorted.begin() : -1;
        };
        ++scene.layoutDirtySuppress;
        // In the order they were marked; a root inside another root is laid out by the outer one.
        for (RectTransform* root : b.roots) {
            // With B inside A, the roots B, A, B go like this: the first B is skipped as nested, A
            // is laid out with B in it, the last B is skipped as done.
            std::ptrdiff_t index = indexOf(root);
            if (b.done[static_cast<size_t>(index)]) continue;
            b.done[static_cast<size_t>(index)] = 1;
            bool nested = false;
            // Looks at ancestors without a group too, because an outer pass collects its whole
            // live subtree.
            for (RectTransform* p = root->parentRect(); p && !nested; p = p->parentRect())
                nested = indexOf(p) >= 0;
            if (!nested) Rebuild(root);
        }
        --scene.layoutDirtySuppress;
        // What the pass itself resized is laid out already.
        for (Tracked& t : Registry()) {
            Component* c = t.controller;
            if (c->scene() != &scene || !c->isActiveAndEnabled()) continue;
            RectTransform* rt = c->rectTransform();
            if (rt && IsStretched(rt)) t.lastSize = rt->size();
        }
    }
    if (owns) sharedInUse = false;
}

void LayoutRebuilder::TrackController(Component* controller) {
    if (!controller) return;
    auto& r = Registry();
    for (const Tracked& t : r)
        if (t.controller == controller) return;
    // The start size of -1 normally differs from the real one, so a stretched controller is picked
    // up by its first check.
    r.push_back({controller, {-1, -1}});
}

// Fills the gap with the last entry, so the order is not kept. Only addresses are compared and an
// unknown controller is ignored, which lets both OnDisable and a destructor call this.
void LayoutRebuilder::UntrackController(Component* controller) {
    auto& r = Registry();
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i].controller == controller) {
            r[i] = r.back();
            r.pop_back();
            return;
        }
    }
}

}  // namespace engine
