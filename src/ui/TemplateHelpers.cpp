/*
 * Builds pieces of UI object trees: one part creates or places rects, the other attaches and
 * configures an image or label. The object passed in is used without a null check, and the placing
 * helpers also need it to have a rect transform.
 */
#include "ui/TemplateHelpers.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Pivot comes before position here but last in Place; all are Vector2, so swapped arguments still
// compile.
GameObject* TemplateHelpers::Child(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                                   Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform()->SetAnchoredRect(anchor, pivot, position, size);
    return o;
}

void TemplateHelpers::Place(GameObject* o, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    o->rectTransform()->SetAnchoredRect(anchor, pivot, position, size);
}

void TemplateHelpers::Stretch(GameObject* o, Vector2 insetMin, Vector2 insetMax) {
    engine::RectTransform* rt = o->rectTransform();
    rt->StretchToParent();
    rt->SetOffsetMin(insetMin);
    // Offsets point right and up from the parent's corner, so an inward inset is negated: insetMax
    // {10, 20} becomes {-10, -20}.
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
