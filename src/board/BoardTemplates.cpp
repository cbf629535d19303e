/*
 * Builds the board's objects in code and hands them to the components that run them. CreateBoard
 * makes the fixed layers and gives WordSquareManager two template functions, which the manager
 * calls later whenever its pools of tiles and capsules have no inactive object to reuse. The order
 * in which children are created is their stacking order, and several object names are also
 * animation paths, so neither can be changed freely.
 */
#include "board/BoardTemplates.h"

#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/UiParticles.h"
#include "ui/TemplateHelpers.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A shake of `property` through the given offsets, evenly spaced over `seconds`, back to 0.
AnimationCurve ShakeCurve(std::initializer_list<float> offsets, float seconds) {
    AnimationCurve curve;
    // n offsets split the time into n + 1 steps, which leaves one for the return to 0: six offsets
    // over 0.4 s are about 0.057 s apart.
    const float step = seconds / static_cast<float>(offsets.size() + 1);
    float t = 0;
    curve.AddKey(t, 0);
    for (float v : offsets) curve.AddKey(t += step, v);
    // Uses the exact end time instead of the summed t, so rounding in the additions cannot shift
    // the end of the clip.
    curve.AddKey(seconds, 0);
    return curve;
}

}  // namespace

std::vector<Color> BoardTemplates::HighLightColors() {
    // Level records keep positions in this list (colorIndex, capsuleColorIndex), so reordering it
    // would recolour marks and found words that are already saved.
    return {
        Color::FromBytes(0xE6, 0x39, 0x46),  // red
        Color::FromBytes(0xF7, 0x7F, 0x00),  // orange
        Color::FromBytes(0x2A, 0x9D, 0x8F),  // teal
        Color::FromBytes(0x3A, 0x86, 0xFF),  // blue
        Color::FromBytes(0x83, 0x38, 0xEC),  // violet
        Color::FromBytes(0xFF, 0x00, 0x6E),  // magenta
        Color::FromBytes(0x2D, 0xA4, 0x4E),  // green
        Color::FromBytes(0x00, 0x96, 0xC7),  // cyan
        Color::FromBytes(0xC2, 0x85, 0x00),  // amber
        Color::FromBytes(0x6D, 0x59, 0x7A),  // plum
    };
}

std::vector<Color> BoardTemplates::ColourSafeHighLightColors() {
    // When the palette is switched, SetHighLightColors finds a capsule's colour in the old list by
    // its red, green and blue and takes the same position in the new one. Two equal entries in a
    // list would make that match ambiguous.
    return {
        Color::FromBytes(0xD5, 0x5E, 0x00),  // vermilion
        Color::FromBytes(0x00, 0x72, 0xB2),  // blue
        Color::FromBytes(0x00, 0x9E, 0x73),  // bluish green
        Color::FromBytes(0xCC, 0x79, 0xA7),  // reddish purple
        Color::FromBytes(0xA5, 0x00, 0xFF),  // violet
        Color::FromBytes(0xA5, 0x78, 0xFF),  // lavender
        Color::FromBytes(0xFF, 0x00, 0x5A),  // rose
        Color::FromBytes(0x69, 0x3C, 0xC3),  // indigo
        Color::FromBytes(0xA5, 0x0F, 0x87),  // magenta
        Color::FromBytes(0x69, 0x5A, 0x2D),  // olive
    };
}

GameObject* BoardTemplates::CreateWordSquareObj(GameObject* parent) {
    GameObject* root = GameObject::Create("tile", parent);
    root->rectTransform()->SetSizeDelta({80, 80});

    // The background carries the body: it falls when the letter is thrown, the cell stays.
    GameObject* bg = GameObject::Create("bg", root);
    TemplateHelpers::Stretch(bg, 3);
    engine::Image* image = TemplateHelpers::AddImage(bg, "shape:rounded", kTileColor, 14);
    auto* body = bg->AddComponent<engine::Rigidbody2D>();
    // Kinematic keeps gravity off the tile while it is in play; a dynamic body would start to fall
    // at once.
    body->SetType(engine::RigidbodyType2D::Kinematic);

    // The magnifier mark: a disc of the mark's colour behind the letter.
    GameObject* hint = GameObject::Create("hint", bg);
    TemplateHelpers::Stretch(hint, 5);
    auto* hintImage = hint->AddComponent<engine::Image>();
    hintImage->sprite = "shape:circle";
    hintImage->preserveAspect = true;
    // Presses are for the board's own pointer target, which finds the tile by distance, so the
    // mark must not catch them.
    hintImage->raycastTarget = false;
    hint->SetActive(false);

    // The sparkle of the magnifier: one burst of dots in the mark's colour.
    GameObject* sparkle = GameObject::Create("effectHint", bg);
    sparkle->rectTransform()->SetSizeDelta({10, 10});
    auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 0.8f;
    particles->main.looping = false;
    // Neither looping nor starting by itself: the burst has to be played explicitly when a hint is
    // shown.
    particles->main.playOnAwake = false;
    particles->main.startLifetime = {0.5f, 0.9f};
    particles->main.startSpeed = {70.0f, 190.0f};
    particles->main.startSize = {9.0f, 18.0f};
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    particles->emission.rateOverTime = 0;
    particles->emission.bursts = {engine::ParticleSystem::Burst{0, 22, 1, 0.01f}};
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    particles->shape.radius = 12;
    particles->sizeOverLifetime.enabled = true;
    // Each dot shrinks to a fifth over its life, so one that starts at 18 ends at 3.6.
    particles->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.2f);
    auto* dots = sparkle->AddComponent<engine::UiParticles>();
    dots->sprite = "shape:circle";
    sparkle->SetActive(false);

    // Created after the mark and the sparkle so that the letter is drawn over them.
    GameObject* text = GameObject::Create("text", bg);
    TemplateHelpers::Stretch(text, 2);
    engine::Label* label = TemplateHelpers::AddLabel(text, kLetterColor, engine::FontStyle::Bold);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    // A board character is shown as it is, never read as markup.
    label->SetRichText(false);
    // Cells shrink as the grid gets wider, so the letter fits itself to its tile within these
    // limits.
    label->SetAutoSize(true, 10, 62);

    // A wrong selection: a short wobble of the whole tile.
    auto* shake = root->AddComponent<engine::Animation>();
    AnimationClip wobble("shake");
    wobble.SetCurve(AnimatedProperty::Rotation, ShakeCurve({14, -14, 10, -10, 5, -5}, 0.4f));
    shake->AddClip(std::move(wobble));

    // RegisterWordSquare looks for this component on the returned root and destroys the object
    // when it is not there.
    auto* tile = root->AddComponent<WordSquareObj>();
    tile->wordImage = image;
    tile->rigidbody2D = body;
    tile->wordText = label;
    tile->textColorNormal = kLetterColor;
    tile->textColorSelected = kLetterSelectedColor;
    tile->hintImage = hintImage;
    tile->hintObj = hint;
    tile->effectHint = particles;
    tile->shake = shake;
    return root;
}

GameObject* BoardTemplates::CreateHighLight(GameObject* parent) {
    GameObject* root = GameObject::Create("highLight", parent);
    engine::RectTransform* rt = root->rectTransform();
    // In the tiles' frame: anchored at the top-left corner of the grid, centred on its position.
    rt->SetAnchors({0, 1}, {0, 1});
    // PlaceHighLight puts the capsule at the midpoint of its two end tiles and rotates it there,
    // which needs a central pivot.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({kCapsulePictureHeight, kCapsulePictureHeight});
    auto* image = root->AddComponent<engine::Image>();
    image->sprite = "shape:capsule";
    // PlaceHighLight divides four fifths of a cell by this height to get the capsule's scale: for
    // a cell of 100 that is 80 / 100 = 0.8, before CAPSULE_SCALE_DIVISOR. The width is then
    // stretched to reach both tiles.
    image->spriteWidth = kCapsulePictureHeight;
    image->spriteHeight = kCapsulePictureHeight;
    image->raycastTarget = false;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The transparency sits on the group, so recolouring the image leaves it alone; PulseFoundWord
    // reads it as the value to fade back to.
    group->alpha = kCapsuleAlpha;
    group->blocksRaycasts = false;
    group->interactable = false;
    return root;
}

WordSquareManager* BoardTemplates::CreateBoard(GameObject* parent) {
    GameObject* root = GameObject::Create("WordSquareManager", parent);
    root->rectTransform()->SetSizeDelta({1000, 1000});
    // The board area catches the pointer (an invisible target over the whole area).
    auto* catcher = root->AddComponent<engine::Image>();
    catcher->SetColor(Color::Clear());
    catcher->raycastTarget = true;

    GameObject* bkg = GameObject::Create("bkg", root);
    // No size is set here: RefeshBGContainerWordSize works it out from the board area and the
    // cells.
    TemplateHelpers::AddImage(bkg, "shape:rounded", kBoardColor, 26);

    // Capsules lie under the tiles: a selected or found tile lets its background go, and its
    // letter shows on the capsule.
    GameObject* capsules = GameObject::Create("highLightsContainer", root);
    // Must fill the same rectangle as the tile container, because PlaceHighLight copies the tiles'
    // anchored positions to the capsules unchanged. A different inset would shift every capsule
    // off its word.
    TemplateHelpers::Stretch(capsules);

    GameObject* container = GameObject::Create("wordSquareContainer", root);
    TemplateHelpers::Stretch(container);
    auto* grid = container->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    // The column count and cell size depend on the level, so RefeshBGContainerWordSize sets them
    // once the grid width is known.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;

    // The keyboard cursor: a frame over the tile it is on, above the letters, in the tiles' frame.
    GameObject* cursorLayer = GameObject::Create("cursorContainer", root);
    TemplateHelpers::Stretch(cursorLayer);
    GameObject* cursor = GameObject::Create("keyboardCursor", cursorLayer);
    engine::RectTransform* cursorRt = cursor->rectTransform();
    // The same anchors as the capsules use, since PlaceCursor also copies a tile's anchored
    // position.
    cursorRt->SetAnchors({0, 1}, {0, 1});
    cursorRt->SetPivot({0.5f, 0.5f});
    // A starting size only: PlaceCursor resizes the frame to the current cell plus 8, which gives
    // 88 for a cell of 80.
    cursorRt->SetSizeDelta({88, 88});
    TemplateHelpers::AddDoubleFrame(cursor, kCursorOuterColor, kCursorInnerColor);
    cursor->SetActive(false);

    // Has no picture; GetTouchPosition moves it to the pointer's world position.
    GameObject* touch = GameObject::Create("touchPoint", root);
    touch->rectTransform()->SetSizeDelta({10, 10});

    // The magic wand shakes the board sideways.
    auto* shake = root->AddComponent<engine::Animation>();
    // BoosterMagicWand plays the clip by this name.
    AnimationClip clip("shake");
    const AnimationCurve sideways = ShakeCurve({-16, 16, -12, 12, -6, 6}, 0.45f);
    // The paths are the names of the children created above. All three share one curve, so
    // background, letters and capsules move together and words stay on their capsules.
    for (const char* path : {"bkg", "wordSquareContainer", "highLightsContainer"})
        clip.SetCurve(path, AnimatedProperty::PositionX, sideways);
    shake->AddClip(std::move(clip));

    auto* board = root->AddComponent<WordSquareManager>();
    board->wordSquareContainer = container->rectTransform();
    board->bkg = bkg->rectTransform();
    board->shakeBooster = shake;
    board->touchPoint = touch->rectTransform();
    board->keyboardCursor = cursorRt;
    board->highLightColors = HighLightColors();
    board->gridLayout = grid;
    board->highLightsContainer = capsules->rectTransform();
    board->rectT = root->rectTransform();
    // The template functions are stored here, not called: the first tiles are made when
    // CreateLevel asks the pool for them.
    board->wordSquareObjPrefab = WordSquareObjTemplate();
    board->highLightImage = HighLightTemplate();
    return board;
}
