#pragma once
// The live scene singleton of type T, or null when the current scene has none, without the warning
// T::Instance() logs: parts of the game that are optional for the controller (the board in a test of
// the word list, the praise banner, the sound player) are looked up this way.
#include "engine/Engine.h"
#include "engine/Scene.h"

template <class T>
T* LiveInstance() {
    if (T::Exists()) return T::instance;
    engine::Engine* e = engine::Engine::Current();
    if (e && e->scene().template FindObjectOfType<T>(true)) return T::Instance();
    return nullptr;
}
