#pragma once
// The object tree as JSON, for scripted checks: each object
//   {"name", "path", "active", "rect": [x, y, width, height], "world": [x, y], "scale": [x, y],
//    "rotation", "alpha", "interactable", "text", "color", "fill", "children": [...]}
// with rect in canvas units (x, y the lower-left corner of the axis-aligned bounds), world in world
// units, scale and rotation (degrees) local, alpha effective (canvas groups multiplied). Members that do
// not apply are left out: interactable (buttons, canvas groups), text (labels), color (images, labels),
// fill (filled images). Numbers are rounded to a thousandth so dumps compare across runs.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {

// The whole scene, from its root object.
std::string DumpSceneJson(const engine::Scene& scene, int indent = 1);
std::string DumpObjectJson(const engine::GameObject& object, int indent = 1);

}  // namespace platform
