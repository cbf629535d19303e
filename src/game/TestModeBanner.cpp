/*
 * Builds a translucent box with a stretched text child and keeps it at the bottom centre of the
 * screen. Create adds the component to a new object, Awake builds the parts, and LateUpdate
 * repeats Place so that a resized screen is followed.
 */
#include "game/TestModeBanner.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"

TestModeBanner* TestModeBanner::Create() {
    engine::GameObject* object = engine::GameObject::Create("TestModeBanner");
    return object->AddComponent<TestModeBanner>();
}

void TestModeBanner::Awake() {
    engine::GameObject* object = gameObject();
    box = object->GetOrAddComponent<engine::Image>();
    box->SetColor(engine::Color(0, 0, 0, 0.6f));
    box->sprite = "shape:rounded";
    box->cornerRadius = 8;
    box->raycastTarget = false;

    engine::GameObject* text = engine::GameObject::Create("Text", object);
    // Anchors at opposite corners with zero offsets make the text fill the box at whatever size
    // Place gives it.
    text->rectTransform()->SetAnchors({0, 0}, {1, 1});
    text->rectTransform()->SetOffsetMin({0, 0});
    text->rectTransform()->SetOffsetMax({0, 0});
    label = text->AddComponent<engine::Label>();
    label->SetText(TEXT);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label->SetWordWrap(false);
    label->raycastTarget = false;
    Place();
}

void TestModeBanner::LateUpdate() {
    Place();
    engine::GameObject* object = gameObject();
    // The last sibling is drawn on top; the index test avoids reordering when the banner is
    // already there.
    if (object->parent() && object->GetSiblingIndex() != object->parent()->childCount() - 1)
        object->SetAsLastSibling();
}

void TestModeBanner::Place() {
    engine::Engine* e = scene() && scene()->engine() ? scene()->engine() : engine::Engine::Current();
    if (!e) return;
    const float w = static_cast<float>(e->screen().width);
    const float h = static_cast<float>(e->screen().height);
    // Screen pixels, origin top-left: the box spans x = w/2 - 200 .. w/2 + 200, y = h - 100 .. h.
    const engine::Vector2 topLeft = e->ScreenToCanvas({w / 2 - WIDTH / 2, h - HEIGHT});
    const engine::Vector2 bottomRight = e->ScreenToCanvas({w / 2 + WIDTH / 2, h});
    const engine::Vector2 centre{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
    // Canvas y grows upwards, so the top edge has the larger y and this order keeps the height
    // positive.
    const engine::Vector2 size{bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    if (label) label->SetFontSize(FONT_SIZE * e->canvasScale());
}
