/*
 * Creates and lays out the pieces templates are built from. The helpers keep no state between
 * calls: each takes an object, works on its RectTransform or adds one component, and those that
 * make something return it, so a caller can create a child, then dress it with an image or a
 * label. AddDoubleFrame instead builds its own children, eight thin bars that stay attached to the
 * object's edges.
 */
#include "ui/TemplateHelpers.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* TemplateHelpers::Child(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                                   Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform()->SetAnchoredRect(anchor, pivot, position, size);
    return o;
}

void TemplateHelpers::Place(GameObject* o, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    o->rectTransform()->SetAnchoredRect(anchor, pivot, position, size);
}

// Offsets at the upper right corner count outwards, so that inset is negated: insetMax {10, 20}
// becomes an offset of {-10, -20}, which pulls the corner inwards.
void TemplateHelpers::Stretch(GameObject* o, Vector2 insetMin, Vector2 insetMax) {
    engine::RectTransform* rt = o->rectTransform();
    rt->StretchToParent();
    rt->SetOffsetMin(insetMin);
    rt->SetOffsetMax({-insetMax.x, -insetMax.y});
}

engine::Image* TemplateHelpers::AddImage(GameObject* o, const std::string& sprite, Color color,
                                         float cornerRadius, bool raycastTarget) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->cornerRadius = cornerRadius;
    image->SetColor(color);
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Label* TemplateHelpers::AddLabel(GameObject* o, Color color, engine::FontStyle style, bool wordWrap) {
    auto* label = o->AddComponent<engine::Label>();
    label->SetFontStyle(style);
    label->SetColor(color);
    label->SetWordWrap(wordWrap);
    label->raycastTarget = false;
    return label;
}

void TemplateHelpers::AddDoubleFrame(engine::GameObject* o, engine::Color outer, engine::Color inner) {
    struct Ring {
        float inset;
        float thickness;
        engine::Color colour;
    };
    for (const Ring& ring : {Ring{0, 8, outer}, Ring{8, 4, inner}}) {
        // Sides 0 and 1 are the bottom and top bars, 2 and 3 the left and right ones; `at` is the
        // parent edge (0 or 1) the bar is anchored to.
        for (int side = 0; side < 4; ++side) {
            engine::GameObject* bar = engine::GameObject::Create("edge", o);
            engine::RectTransform* rt = bar->rectTransform();
            const bool horizontal = side < 2;
            const float at = side % 2 == 0 ? 0.0f : 1.0f;
            const float inward = at == 0 ? ring.inset : -ring.inset;
            rt->SetAnchors(horizontal ? engine::Vector2{0, at} : engine::Vector2{at, 0},
                           horizontal ? engine::Vector2{1, at} : engine::Vector2{at, 1});
            // The pivot sits on the same edge as the anchor, so the thickness grows inwards: the
            // inner ring covers 8 to 12 units from the edge, right after the outer one.
            rt->SetPivot({horizontal ? 0.5f : at, horizontal ? at : 0.5f});
            rt->SetAnchoredPosition(horizontal ? engine::Vector2{0, inward} : engine::Vector2{inward, 0});
            // Along its length the bar is stretched, so this is a difference from the parent's
            // size: in a parent 100 wide, the inner ring's horizontal bars are 100 - 16 = 84 long.
            rt->SetSizeDelta(horizontal ? engine::Vector2{-2 * ring.inset, ring.thickness}
                                        : engine::Vector2{ring.thickness, -2 * ring.inset});
            auto* image = bar->AddComponent<engine::Image>();
            image->SetColor(ring.colour);
            image->raycastTarget = false;
        }
    }
}
