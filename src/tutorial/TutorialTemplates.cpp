#include "tutorial/TutorialTemplates.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "tutorial/TutorialManager.h"
#include "ui/TemplateHelpers.h"

using engine::Color;
using engine::GameObject;

namespace {

const Color kBubble = Color::FromBytes(255, 255, 255, 250);
const Color kBubbleEdge = Color::FromBytes(255, 200, 60);
const Color kInk = Color::FromBytes(38, 50, 86);

}  // namespace

TutorialManager* TutorialTemplates::CreateTutorial(GameObject* parent) {
    GameObject* root = GameObject::Create("Tutorial", parent);
    TemplateHelpers::Stretch(root);

    // The tip panel: a speech bubble that scales in from its middle. Everything in it follows its
    // size, which the manager fits to the screen.
    GameObject* panel =
        TemplateHelpers::Child("TipPanel", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {920, 124});
    GameObject* edge = GameObject::Create("Edge", panel);
    TemplateHelpers::Stretch(edge);
    TemplateHelpers::AddImage(edge, "shape:rounded", kBubbleEdge, 36);
    // The pointer's tip reaches 11 below the panel's edge.
    GameObject* pointer = TemplateHelpers::Child("Pointer", panel, {0.5f, 0}, {0.5f, 0.5f}, {0, 5}, {22, 22});
    pointer->rectTransform()->SetLocalRotation(45);
    TemplateHelpers::AddImage(pointer, "shape:rounded", kBubbleEdge, 6);
    GameObject* face = GameObject::Create("Face", panel);
    TemplateHelpers::Stretch(face, 5);
    TemplateHelpers::AddImage(face, "shape:rounded", kBubble, 30);
    GameObject* point = TemplateHelpers::Child("Hand", face, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {52, 52});
    TemplateHelpers::AddImage(point, "hand.svg", Color::White())->preserveAspect = true;
    // One line when the tip fits it at a good size, two when the panel is tall enough for them.
    GameObject* text = GameObject::Create("Text", face);
    TemplateHelpers::Stretch(text, {78, 2}, {26, 2});
    engine::Label* label = TemplateHelpers::AddLabel(text, kInk, engine::FontStyle::Bold, true);
    label->SetAutoSize(true, 20, 50);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    // The hand, pivoted at its fingertip; its own group fades it and lets every press through.
    GameObject* hand = TemplateHelpers::Child("TutorialHand", root, {0.5f, 0.5f}, {kFingertipX, kFingertipY},
                                              {0, 0}, {190, 190});
    TemplateHelpers::AddImage(hand, "hand.svg", Color::White())->preserveAspect = true;
    auto* group = hand->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;

    auto* manager = root->AddComponent<TutorialManager>();
    manager->handObj = hand;
    manager->boardTutorial = panel->rectTransform();
    manager->tipInforText = label;
    // Created before its fields were set: start hidden now.
    panel->rectTransform()->SetLocalScale(0);
    group->alpha = 0;
    hand->SetActive(false);
    return manager;
}
