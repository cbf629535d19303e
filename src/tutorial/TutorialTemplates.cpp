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

    // The tip panel: a speech bubble that scales in from its middle.
    GameObject* panel = TemplateHelpers::Child("TipPanel", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {920, 124});
    GameObject* edge = TemplateHelpers::Child("Edge", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 124});
    TemplateHelpers::AddImage(edge, "shape:rounded", kBubbleEdge, 44);
    GameObject* pointer = TemplateHelpers::Child("Pointer", panel, {0.5f, 0}, {0.5f, 0.5f}, {0, -2}, {40, 40});
    pointer->rectTransform()->SetLocalRotation(45);
    TemplateHelpers::AddImage(pointer, "shape:rounded", kBubbleEdge, 8);
    GameObject* face = GameObject::Create("Face", panel);
    TemplateHelpers::Stretch(face, 7);
    TemplateHelpers::AddImage(face, "shape:rounded", kBubble, 38);
    GameObject* point = TemplateHelpers::Child("Hand", face, {0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {74, 74});
    TemplateHelpers::AddImage(point, "hand.svg", Color::White())->preserveAspect = true;
    GameObject* text = GameObject::Create("Text", face);
    TemplateHelpers::Stretch(text, {120, 10}, {40, 10});
    engine::Label* label = TemplateHelpers::AddLabel(text, kInk, engine::FontStyle::Bold);
    label->SetAutoSize(true, 20, 50);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    // The hand, pivoted at its fingertip; its own group fades it and lets every press through.
    GameObject* hand = TemplateHelpers::Child("TutorialHand", root, {0.5f, 0.5f}, {kFingertipX, kFingertipY}, {0, 0},
                                              {190, 190});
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
