#pragma once
// Small builders shared by the object templates: a child placed by anchors, a child stretched over its
// parent, a picture (plain, rounded, capsule...) and a label that take no pointer hits.
#include <string>

#include "engine/Label.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class TemplateHelpers {
  public:
    // A new child `name` of `parent`, anchored at `anchor` with the given pivot, position and size.
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                                     engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                                     engine::Vector2 size);
    // Anchors `o` at one point of its parent with the given position, size and pivot.
    static void Place(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 position,
                      engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
    // Stretches `o` over its parent, inset by `insetMin` at the lower left and `insetMax` at the upper right.
    static void Stretch(engine::GameObject* o, engine::Vector2 insetMin = {0, 0},
                        engine::Vector2 insetMax = {0, 0});
    // Stretches `o` over its parent, inset by `inset` on every side.
    static void Stretch(engine::GameObject* o, float inset) { Stretch(o, {inset, inset}, {inset, inset}); }
    // An Image of `sprite` in `color` with the given corner radius; not a pointer target unless asked.
    static engine::Image* AddImage(engine::GameObject* o, const std::string& sprite, engine::Color color,
                                   float cornerRadius = 0, bool raycastTarget = false);
    // A Label in `color` and `style`, wrapping as asked, that is not a pointer target.
    // A frame of two rings along the edges of o (which it follows in size): `outer` 8 units thick at
    // the edge and `inner` 4 units thick inside it, so that it shows on light and dark alike.
    static void AddDoubleFrame(engine::GameObject* o, engine::Color outer, engine::Color inner);
    static engine::Label* AddLabel(engine::GameObject* o, engine::Color color, engine::FontStyle style,
                                   bool wordWrap = false);
};
