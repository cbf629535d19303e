#pragma once
// The common base of the game's own components.
#include <string>
#include <typeinfo>

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class MonoHandler : public engine::Component {
  public:
    // Hook for editor-style debug panels; nothing by default.
    virtual void GUIEditor() {}

    // Readable name of a C++ type for log lines ("GameManager"), namespaces dropped.
    static std::string TypeNameOf(const std::type_info& type);

  protected:
    // The canvas group of `object` behind a cache: the cached pointer is trusted only while the object
    // still holds it (a group may be removed by a tween that added it), else the object's group is
    // looked up, and one is added when it has none.
    static engine::CanvasGroup* CachedCanvasGroup(engine::GameObject* object, engine::CanvasGroup*& cache);
};
