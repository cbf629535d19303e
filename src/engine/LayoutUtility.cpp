/*
 * Merges the sizes reported by an object's active layout elements into one minimum, preferred and
 * flexible size, and decides which objects layout groups leave out. Size queries go through
 * SizesOf, which collects the elements and passes them to CombineAxis, or asks GetLayoutProperty
 * value by value when there are too many. Both paths apply the same priority rule, so a change to
 * one has to be made in the other. Element values are read as they stand: nothing here calls the
 * CalculateLayoutInput methods, so they have to run first.
 */
#include "engine/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"

namespace engine {

namespace {

// Folds one element's value into the running result (shared by both entry points).
inline void Fold(const ILayoutElement* e, LayoutUtility::Property property, float& value, int& maxPriority) {
    int priority = e->layoutPriority();
    if (priority < maxPriority) return;
    float v = (e->*property)();
    // Leaving before maxPriority is raised keeps a silent element from hiding a lower one: -1 at
    // priority 1, then 120 at priority 0, gives 120.
    if (v < 0) return;  // no opinion
    if (priority > maxPriority) {
        // A higher priority replaces the value even when it is smaller: 120 at priority 0, then 80
        // at priority 1, gives 80.
        value = v;
        maxPriority = priority;
    } else if (v > value) {
        value = v;
    }
}

// Where each layout interface sits inside a component of one dynamic type, as a byte offset from its
// Component part. The offset of a base within an object depends only on the object's dynamic type, so
// one dynamic_cast per type and interface is enough; afterwards finding the roles costs a typeid and a
// table probe instead of several failing dynamic_casts per component.
constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

// One slot of the cache table; a null type marks it free and ends a probe.
struct TypeRoles {
    const std::type_info* type = nullptr;
    std::ptrdiff_t element = kNone;
    std::ptrdiff_t controller = kNone;
    std::ptrdiff_t group = kNone;
    std::ptrdiff_t layoutElement = kNone;
    bool selfController = false;
};

// kNone has to differ from 0, because a base at offset 0 is a valid answer.
template <class T>
std::ptrdiff_t OffsetIn(Component* c, T* part) {
    return part ? reinterpret_cast<char*>(part) - reinterpret_cast<char*>(c) : kNone;
}

// Reverses OffsetIn; the offset must have been measured on an object of the same dynamic type as
// c.
template <class T>
T* PartAt(Component* c, std::ptrdiff_t offset) {
    return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// Hash table with linear probing. The slot count stays a power of two so that the mask works, and
// at most half the slots are used, so a probe always meets a free one. Entries are never removed.
class RolesCache {
  public:
    // The returned reference points into slots_ and dies when a later lookup grows the table;
    // RolesOf copies what it needs at once.
    const TypeRoles& Find(Component* c) {
        const std::type_info* type = &typeid(*c);
        if (slots_.empty()) slots_.resize(64);
        size_t mask = slots_.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == type) return slots_[i];
            if (!slots_[i].type) break;
        }
        // With 64 slots, 32 types fit; the 33rd gives 66 > 64 and doubles the table first. Insert
        // then probes afresh, since growing moves the entries.
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        TypeRoles roles;
        roles.type = type;
        auto* element = dynamic_cast<ILayoutElement*>(c);
        auto* controller = dynamic_cast<ILayoutController*>(c);
        roles.element = OffsetIn(c, element);
        roles.controller = OffsetIn(c, controller);
        roles.group = OffsetIn(c, dynamic_cast<LayoutGroup*>(c));
        roles.layoutElement = OffsetIn(c, dynamic_cast<LayoutElement*>(c));
        roles.selfController = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
        return Insert(roles);
    }

  private:
    static size_t Hash(const std::type_info* t) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    }
    // Expects a type not yet in the table and at least one free slot; it checks neither.
    TypeRoles& Insert(const TypeRoles& roles) {
        size_t mask = slots_.size() - 1;
        size_t i = Hash(roles.type) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = roles;
        ++used_;
        return slots_[i];
    }
    void Grow() {
        std::vector<TypeRoles> old;
        old.swap(slots_);
        slots_.resize(old.size() * 2);
        // Insert counts each entry again while rehashing under the new mask.
        used_ = 0;
        for (const TypeRoles& r : old)
            if (r.type) Insert(r);
    }
    std::vector<TypeRoles> slots_;
    size_t used_ = 0;
};

}  // namespace

LayoutRoles LayoutUtility::RolesOf(Component* component) {
    LayoutRoles out;
    if (!component) return out;
    // One cache per thread, so lookups need no lock.
    thread_local RolesCache cache;
    const TypeRoles& t = cache.Find(component);
    out.element = PartAt<ILayoutElement>(component, t.element);
    out.controller = PartAt<ILayoutController>(component, t.controller);
    out.selfController = t.selfController;
    out.group = PartAt<LayoutGroup>(component, t.group);
    out.layoutElement = PartAt<LayoutElement>(component, t.layoutElement);
    return out;
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
    // Without a rect or an object the answer is 0, not defaultValue.
    if (!rect) return 0;
    GameObject* go = rect->gameObject();
    if (!go) return 0;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == rect || !c->isActiveAndEnabled()) continue;
        if (ILayoutElement* e = RolesOf(c).element) Fold(e, property, value, maxPriority);
    }
    return value;
}

void LayoutUtility::CombineAxis(ILayoutElement* const* elements, size_t count, int axis, float& min,
                                float& preferred, float& flexible) {
    float v[3] = {0, 0, 0};
    int best[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (size_t i = 0; i < count; ++i) {
        const ILayoutElement* e = elements[i];
        int priority = e->layoutPriority();
        float values[3];
        if (axis == 0) {
            values[0] = e->minWidth();
            values[1] = e->preferredWidth();
            values[2] = e->flexibleWidth();
        } else {
            values[0] = e->minHeight();
            values[1] = e->preferredHeight();
            values[2] = e->flexibleHeight();
        }
        // The three values compete separately, so one element can supply the minimum and another
        // the preferred size.
        for (int k = 0; k < 3; ++k) {
            if (priority < best[k] || values[k] < 0) continue;
            if (priority > best[k]) {
                v[k] = values[k];
                best[k] = priority;
            } else if (values[k] > v[k]) {
                v[k] = values[k];
            }
        }
    }
    min = v[0];
    // A minimum of 50 from one element and a preferred 30 from another give a preferred size of
    // 50.
    preferred = std::max(v[0], v[1]);
    flexible = v[2];
}

namespace {

// The three sizes of one axis over the enabled layout elements of rect's object (the same rules layout
// groups apply to their children).
void SizesOf(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    // Set before the early return, so a missing rect or object reports zeros.
    min = preferred = flexible = 0;
    if (!rect || !rect->gameObject()) return;
    GameObject* go = rect->gameObject();
    constexpr int kMax = 16;
    ILayoutElement* elements[kMax];
    int count = 0;
    int n = go->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == rect || !c->isActiveAndEnabled()) continue;
        ILayoutElement* e = LayoutUtility::RolesOf(c).element;
        if (!e) continue;
        // Sixteen elements fit; a seventeenth abandons the gathered list, and each value is found
        // by its own scan of all components.
        if (count == kMax) {
            // More layout elements on one object than anyone uses: take the slow path per value.
            using P = LayoutUtility::Property;
            P minP = axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight;
            P prefP = axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight;
            P flexP = axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight;
            min = LayoutUtility::GetLayoutProperty(rect, minP, 0);
            preferred = std::max(min, LayoutUtility::GetLayoutProperty(rect, prefP, 0));
            flexible = LayoutUtility::GetLayoutProperty(rect, flexP, 0);
            return;
        }
        elements[count++] = e;
    }
    LayoutUtility::CombineAxis(elements, static_cast<size_t>(count), axis, min, preferred, flexible);
}

}  // namespace

// Computes all three sizes to return one. Axis::Horizontal must have the value 0, since
// CombineAxis reads widths for 0 and heights for anything else.
float LayoutUtility::GetMinSize(const RectTransform* rect, Axis axis) {
    float min, preferred, flexible;
    SizesOf(rect, static_cast<int>(axis), min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, Axis axis) {
    float min, preferred, flexible;
    SizesOf(rect, static_cast<int>(axis), min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, Axis axis) {
    float min, preferred, flexible;
    SizesOf(rect, static_cast<int>(axis), min, preferred, flexible);
    return flexible;
}

bool LayoutUtility::IsExcludedFromLayout(const GameObject* object) {
    if (!object || !object->activeInHierarchy() || object->IsDestroyed()) return true;
    bool anyIgnorer = false;
    int n = object->componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = object->GetComponentAt(i);
        // Checking enabled() is enough here, as the object's own activity was tested above.
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (LayoutElement* le = RolesOf(c).layoutElement) {
            // One enabled element that does not ask to be ignored settles it, whatever the others
            // say.
            if (!le->ignoreLayout()) return false;
            anyIgnorer = true;
        }
    }
    // Still false when no enabled LayoutElement was found, so plain objects take part in the
    // layout.
    return anyIgnorer;
}

}  // namespace engine
