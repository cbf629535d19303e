/*
 * Links a component to its object and scene, switches it on and off, and names its type. The scene
 * is looked up through the owning object, and its scheduler holds the routines with this component
 * as their owner. SetEnabled uses enabledCalled_ to keep OnEnable and OnDisable alternating.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace engine {

RectTransform* Component::rectTransform() const {
    return gameObject_ ? gameObject_->rectTransform() : nullptr;
}

Scene* Component::scene() const {
    return gameObject_ ? gameObject_->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new state is already stored here; an unattached, destroyed or closing component gets no
    // hook and no layout work.
    if (!gameObject_ || destroyed_ || closed_) return;
    // A layout element switched on or off changes the layout of the group it sits in.
    if (gameObject_->activeInHierarchy() && LayoutUtility::RolesOf(this).element)
        if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        // Cleared before the hook, so an OnDisable that calls SetEnabled(true) gets its OnEnable.
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_ || destroyed_ || closed_ || !gameObject_->activeInHierarchy()) return 0;
    return scene()->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Scene* s = scene()) s->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Scene* s = scene()) s->routines().StopAll(this);
}

int Component::RunningRoutineCount() const {
    Scene* s = scene();
    return s ? s->routines().CountFor(this) : 0;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler's buffer comes from malloc and name holds its own copy; free accepts the null
    // of a failed call.
    std::free(demangled);
    // Drop namespaces: "engine::Image" reads as "Image" in log lines.
    auto pos = name.rfind("::");
    // Names with template arguments stay whole, since the last :: may lie inside the brackets.
    if (pos != std::string::npos && name.find('<') == std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
