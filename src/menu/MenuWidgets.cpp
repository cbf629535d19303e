/*
 * Builds the menu's visual pieces as trees of game objects. Box and Fill place an object, and
 * Picture, Text and Pressable put components on it. The larger builders combine these, creating
 * their layers from back to front: lip or shadow first, then the face, then the text. Handlers are
 * passed in by the caller, and the composite builders hand back pointers to the parts that callers
 * still have to fill or animate.
 */
#include "menu/MenuWidgets.h"

#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "localization/LanguageText.h"
#include "ui/Popup.h"
#include "ui/SoundButton.h"
#include "ui/TemplateHelpers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* MenuWidgets::Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                             Vector2 anchor, Vector2 pivot) {
    // Child takes anchor and pivot ahead of position and size. All four are Vector2, so a swapped
    // pair would still compile and only show up as a misplaced box.
    return TemplateHelpers::Child(name, parent, anchor, pivot, position, size);
}

GameObject* MenuWidgets::Fill(const std::string& name, GameObject* parent, float inset) {
    GameObject* o = GameObject::Create(name, parent);
    TemplateHelpers::Stretch(o, inset);
    return o;
}

engine::Image* MenuWidgets::Picture(GameObject* o, const std::string& sprite, Color color, float radius) {
    engine::Image* image = TemplateHelpers::AddImage(o, sprite, color, radius);
    // The length test comes first because size() - 4 would wrap around for a shorter name. The
    // match is case-sensitive, and built-in shapes such as "shape:capsule" keep stretching to
    // their box.
    if (sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, ".svg") == 0) image->preserveAspect = true;
    return image;
}

engine::Label* MenuWidgets::Text(GameObject* o, Color color, float maxSize, engine::FontStyle style,
                                 bool wrap, const std::string& text) {
    engine::Label* label = TemplateHelpers::AddLabel(o, color, style, wrap);
    // The size floats between 14 and maxSize to fit the object's rectangle, so the box given to
    // the object decides how large the text ends up.
    label->SetAutoSize(true, 14, maxSize);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    if (!text.empty()) label->SetText(text);
    return label;
}

// Returns the label it was given, so the call can be wrapped around Text. The label must not be
// null.
engine::Label* MenuWidgets::Translated(engine::Label* label, LanguageType type) {
    label->gameObject()->AddComponent<LanguageText>()->languageType = type;
    return label;
}

engine::Button* MenuWidgets::Pressable(GameObject* o, std::function<void()> action) {
    // An image already on the object becomes the press target. Otherwise a clear one is added, so
    // add a visible picture to this same object before calling, not after.
    if (engine::Image* image = o->GetComponent<engine::Image>())
        image->raycastTarget = true;
    else
        TemplateHelpers::AddImage(o, "", kClear, 0, true);
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<SoundButton>();
    // An empty std::function throws when called, so it is never registered; the button then only
    // has its sound.
    if (action) button->onClick.AddListener(std::move(action));
    return button;
}

MenuWidgets::CapsuleButton MenuWidgets::MakeCapsuleButton(const std::string& name, GameObject* parent,
                                                          Vector2 position, Vector2 size, Color face,
                                                          Color lip, std::function<void()> action,
                                                          float textSize) {
    // The root stays invisible and takes the presses over the full size, while lip, face and shine
    // are plain pictures below it. The label starts without text, which the caller sets through
    // b.label.
    CapsuleButton b;
    b.root = Box(name, parent, position, size);
    b.button = Pressable(b.root, std::move(action));
    Picture(Box("Lip", b.root, {0, -10}, size), "shape:capsule", lip);
    b.face = Box("Face", b.root, {0, 0}, size);
    Picture(b.face, "shape:capsule", face);
    // The shine scales with the button: at 400 by 100 it is 330 wide, 20 high and sits 22 above
    // the centre.
    Picture(Box("Shine", b.face, {0, size.y * 0.22f}, {size.x - size.y * 0.7f, size.y * 0.2f}),
            "shape:capsule", Color(1, 1, 1, 0.16f));
    // The text may come as close to the round ends as their curve allows at its height.
    GameObject* text = GameObject::Create("Text", b.face);
    // With a height of 100 the side inset is 30, so a 400 wide button leaves the text 340 by 76.
    TemplateHelpers::Stretch(text, {size.y * CAPSULE_TEXT_INSET, 12}, {size.y * CAPSULE_TEXT_INSET, 12});
    b.label = Text(text, Color::White(), textSize);
    return b;
}

engine::Button* MenuWidgets::CloseButton(GameObject* card, std::function<void()> action) {
    // The centre lies 14 in from the card's corner on both axes. With a radius of 56, the button
    // reaches 42 beyond the card's top and right edges.
    GameObject* o = Box("Close", card, {-14, -14}, {112, 112}, {1, 1});
    engine::Button* button = Pressable(o, std::move(action));
    Picture(Box("Lip", o, {0, -7}, {112, 112}), "shape:circle", kCloseLip);
    Picture(Box("Face", o, {0, 0}, {112, 112}), "shape:circle", kClose);
    Picture(Box("Cross", o, {0, 0}, {56, 56}), "close.svg");
    return button;
}

MenuWidgets::Window MenuWidgets::MakeWindow(const std::string& name, GameObject* parent, Vector2 cardSize,
                                            float cardY, bool withTitle) {
    Window w;
    w.root = GameObject::Create(name, parent);
    // Switched off before any child is added and left that way, so the window stays hidden until
    // something shows it.
    w.root->SetActive(false);
    w.root->rectTransform()->StretchToParent();
    TemplateHelpers::AddImage(Fill("Dim", w.root), "", kDim, 0, true);
    w.card = Box("Card", w.root, {0, cardY}, cardSize);
    Picture(Box("Shadow", w.card, {0, -18}, cardSize), "shape:rounded", kShadow, 56);
    // The card takes presses itself, so they don't fall through to the dim backdrop behind it.
    Picture(Fill("Edge", w.card), "shape:rounded", kCardEdge, 56)->raycastTarget = true;
    // The inset of 8 leaves a rim of the edge colour visible around the face.
    w.face = Fill("Face", w.card, 8);
    Picture(w.face, "shape:rounded", kCard, 50);
    if (withTitle) {
        // Centred on the card's top edge, so half its height, 62, stands above the card.
        GameObject* ribbon = Box("Ribbon", w.card, {0, 0}, {660, 124}, {0.5f, 1});
        Picture(Box("Lip", ribbon, {0, -9}, {660, 124}), "shape:capsule", kRibbonLip);
        Picture(Box("Face", ribbon, {0, 0}, {660, 124}), "shape:capsule", kRibbon);
        GameObject* title = GameObject::Create("Title", ribbon);
        TemplateHelpers::Stretch(title, {34, 16}, {34, 16});
        w.title = Text(title, Color::White(), 62);
    }
    return w;
}

void MenuWidgets::ZoomIn(Popup* popup, const Window& window) {
    popup->animType = Popup::AnimType::Zoom;
    // Only the card is animated; the dim backdrop lies outside it and keeps its full size. The
    // window must come from MakeWindow, since card is used unchecked.
    popup->animContainer = window.card->rectTransform();
    popup->animDuration = 0.3f;
}

engine::Label* MenuWidgets::Badge(GameObject* parent, Vector2 position, const std::string& text,
                                  GameObject** badge) {
    GameObject* o = Box("Badge", parent, position, {78, 78}, {1, 1});
    // The white disc of 78 under the red one of 64 leaves a ring 7 wide.
    Picture(Box("Ring", o, {0, 0}, {78, 78}), "shape:circle", Color::White());
    Picture(Box("Dot", o, {0, 0}, {64, 64}), "shape:circle", kBadge);
    engine::Label* label =
        Text(Box("Text", o, {0, 1}, {54, 46}), Color::White(), 40, engine::FontStyle::Bold, false, text);
    // Pass null for `badge` when only the label is needed; the object itself is the handle for
    // hiding the whole badge.
    if (badge) *badge = o;
    return label;
}
