/*
 * Gives the game's components a short type name for log lines and a canvas group lookup whose
 * result is kept in a pointer the caller owns.
 */
#include "base/MonoHandler.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

std::string MonoHandler::TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // __cxa_demangle allocates with malloc, and free accepts the null it returns on failure.
    std::free(demangled);
    // A template name stays whole: its last "::" may sit inside an argument, and the cut would
    // keep only that tail.
    if (name.find('<') == std::string::npos) {
        auto pos = name.rfind("::");
        if (pos != std::string::npos) name = name.substr(pos + 2);
    }
    return name;
}

engine::CanvasGroup* MonoHandler::CachedCanvasGroup(engine::GameObject* object, engine::CanvasGroup*& cache) {
    if (!object) return nullptr;
    if (cache) {
        // Compare pointers only: a group removed from the object may already be freed.
        bool held = false;
        for (int i = 0; i < object->componentCount() && !held; ++i) held = object->GetComponentAt(i) == cache;
        if (held && !cache->IsDestroyed()) return cache;
        cache = nullptr;
    }
    cache = object->GetOrAddComponent<engine::CanvasGroup>();
    return cache;
}
