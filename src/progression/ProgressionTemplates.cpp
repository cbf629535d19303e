/*
 * Builds the object trees of the levels and themes screens, their list rows, and the win and
 * reward popups. Helpers in the anonymous namespace make the repeated parts, such as cards, bars,
 * labels and capsule buttons. Each builder adds the component that will run the tree and stores
 * pointers to the parts in its fields, so the component can later fill in texts, amounts and
 * visibility. Siblings made later lie on top, which makes the order of creation part of the look.
 * Click handlers capture the component as a raw pointer; it lives in the same tree as its button.
 */
#include "progression/ProgressionTemplates.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "ads/ButtonWatchAds.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/ParticleSystem.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiParticles.h"
#include "engine/VerticalLayoutGroup.h"
#include "localization/LanguageText.h"
#include "localization/LanguageType.h"
#include "progression/LevelItem.h"
#include "progression/LevelsScreenObj.h"
#include "progression/PackItem.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeItem.h"
#include "progression/ThemeScreenObj.h"
#include "progression/WinPopup.h"
#include "ui/BoxGift.h"
#include "ui/EffectTemplates.h"
#include "ui/SoundButton.h"
#include "ui/TemplateHelpers.h"

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::HorizontalAlign;
using engine::Image;
using engine::Label;
using engine::Vector2;
using engine::VerticalAlign;

namespace {

// ---- The look: white cards with navy ink over the theme picture; navy cards in the popups.
const Color kCard = Color::FromBytes(255, 255, 255);
const Color kInk = Color::FromBytes(29, 43, 83);
const Color kInkSoft = Color::FromBytes(107, 119, 150);
const Color kLockedBadge = Color::FromBytes(170, 178, 201);
const Color kGreen = Color::FromBytes(67, 190, 96);
const Color kGreenShadow = Color::FromBytes(34, 120, 60);
const Color kGold = Color::FromBytes(255, 214, 64);
const Color kGoldFill = Color::FromBytes(255, 193, 55);
const Color kOrange = Color::FromBytes(246, 166, 35);
// The fourth value is opacity: 36 of 255 is about 14 percent, so the track is a faint navy tint on
// the white card.
const Color kTrack = Color::FromBytes(29, 43, 83, 36);
const Color kDim = Color::FromBytes(6, 10, 28, 190);
// The win popup stands on a backdrop the game screen does not show through.
const Color kWinBackdrop = Color::FromBytes(14, 22, 52, 255);
// 215 of 255 is about 84 percent opaque: what lies under the reward popup stays faintly visible,
// unlike under kWinBackdrop.
const Color kDimReward = Color::FromBytes(6, 10, 28, 215);
const Color kPopupCard = Color::FromBytes(40, 60, 112);
const Color kPopupCardEdge = Color::FromBytes(92, 122, 196);
const Color kPopupTrack = Color::FromBytes(21, 29, 64);
const Color kBlue = Color::FromBytes(57, 111, 246);
const Color kBlueShadow = Color::FromBytes(34, 70, 170);
const Color kTitleShadow = Color::FromBytes(10, 18, 48, 110);

// Takes position and size first because most callers want the centred defaults. With another
// anchor the position counts from that point of the parent, so {-56, 0} with anchor {1, 0.5} lies
// 56 inside the right edge.
GameObject* Child(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                  Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    return TemplateHelpers::Child(name, parent, anchor, pivot, position, size);
}

// Follows the parent's size, less the inset on each side, so the part still fits when a layout or
// an animation resizes the parent.
GameObject* Fill(const std::string& name, GameObject* parent, float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    TemplateHelpers::Stretch(o, inset);
    return o;
}

// A band across the parent's width, `fromTop` below its top edge.
GameObject* TopBand(const std::string& name, GameObject* parent, float fromTop, float height, float side) {
    GameObject* o = GameObject::Create(name, parent);
    engine::RectTransform* rt = o->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -fromTop});
    // With the anchors on both side edges, the width is given as a difference from the parent's:
    // side 60 gives -120, so the band ends 60 short of each edge. The height is absolute, since
    // both anchors share the top edge.
    rt->SetSizeDelta({-2 * side, height});
    return o;
}

// Raycast is off unless asked for, so decorations laid over a button do not take its taps. An
// empty sprite name serves for flat colour, for invisible touch areas and for pictures that the
// component supplies later.
Image* Img(GameObject* o, const std::string& sprite, Color color, float radius = 0, bool raycast = false) {
    return TemplateHelpers::AddImage(o, sprite, color, radius, raycast);
}

Image* Picture(GameObject* o, const std::string& sprite) {
    Image* image = Img(o, sprite, Color::White());
    image->preserveAspect = true;
    return image;
}

Label* Text(GameObject* o, Color color, float maxSize, FontStyle style = FontStyle::Bold,
            HorizontalAlign align = HorizontalAlign::Center, bool wrap = false) {
    Label* label = TemplateHelpers::AddLabel(o, color, style, wrap);
    // The size adapts between 14 and maxSize, so a longer translation shrinks to its box. The box
    // given by the caller is therefore the real limit, and maxSize only the upper bound.
    label->SetAutoSize(true, 14, maxSize);
    label->SetAlignment(align, VerticalAlign::Middle);
    return label;
}

// Puts the language component on the label's own object. Labels that are not passed through here,
// such as level names and counts, get their text from the component that owns them.
void Localize(Label* label, LanguageType type) {
    label->gameObject()->AddComponent<LanguageText>()->languageType = type;
}

// Adds the click sound along with the button. PackRow adds a bare engine::Button instead, because
// PackItem plays the sound itself and a second one would double it.
engine::Button* MakeButton(GameObject* o) {
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<SoundButton>();
    return button;
}

// A capsule button with a darker lip under it; returns the root (the button) and its face.
std::pair<GameObject*, GameObject*> CapsuleButton(const std::string& name, GameObject* parent,
                                                  Vector2 position, Vector2 size, Color face, Color lip) {
    GameObject* root = Child(name, parent, position, size);
    Img(root, "shape:capsule", lip, 0, true);
    // The face is 8 shorter and sits 8 higher. For a height of 170 it spans -73 to 89 around the
    // root's centre, against -85 to 85 for the lip, so 12 of the lip shows below and the face
    // stands 4 above. Only the root takes taps, and the press area stays the full capsule.
    GameObject* top = Child("Face", root, {0, 8}, {size.x, size.y - 8});
    Img(top, "shape:capsule", face);
    MakeButton(root);
    return {root, top};
}

// Pairs are time in seconds and value, in rising time. Values above 1 followed by ones just below
// it give the pop curves their overshoot and settling.
AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// The same curve drives both axes, so the part keeps its proportions. The path names a child of
// the object that carries the Animation; an empty path means that object itself.
void ScaleCurves(engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
    clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// A scrolling list area (the viewport clips) with its content, laid out top to bottom.
struct Scroll {
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

Scroll MakeScroll(GameObject* parent, float top, float bottom, float side, float spacing) {
    Scroll out;
    GameObject* view = GameObject::Create("Scroll", parent);
    // The insets go in as left and bottom, then right and top. Callers must put the top inset
    // below the title, since the clipping starts at this edge.
    TemplateHelpers::Stretch(view, {side, bottom}, {side, top});
    Img(view, "", Color(0, 0, 0, 0), 0, true);  // catches drags between the rows
    view->AddComponent<engine::RectMask2D>();
    GameObject* content = GameObject::Create("Content", view);
    engine::RectTransform* rt = content->rectTransform();
    // The content hangs from the viewport's top edge and takes its width, with the pivot at the
    // top, so added height extends it downwards and leaves the first row where it is.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->padding.top = 10;
    group->padding.bottom = 60;
    // The group sets the rows' width and height but does not stretch heights to fill spare room.
    // Rows must therefore state their own height; a short list stays packed at the top.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    out.scroll = view->AddComponent<engine::ScrollRect>();
    out.scroll->content = rt;
    out.scroll->viewport = view->rectTransform();
    out.scroll->horizontal = false;
    out.scroll->vertical = true;
    out.content = rt;
    return out;
}

// The screen title under the header: a language text with a soft shadow and an accent bar.
Image* ScreenTitle(GameObject* screen, LanguageType text) {
    GameObject* band = TopBand("Title", screen, ProgressionTemplates::SCREEN_TOP, 110, 60);
    // The shadow is the same text made first and shifted 5 down, so it lies beneath the white
    // label. Both carry the same language type and size limit; changing one alone would pull the
    // two apart.
    GameObject* shadow = Fill("Shadow", band);
    shadow->rectTransform()->SetAnchoredPosition({0, -5});
    Localize(Text(shadow, kTitleShadow, 80), text);
    GameObject* label = Fill("Label", band);
    Localize(Text(label, Color::White(), 80), text);
    GameObject* accent = Child("Accent", band, {0, -6}, {120, 12}, {0.5f, 0});
    // Only the accent bar is returned, for a caller that recolours it with the theme. ThemesScreen
    // registers it and LevelsScreen leaves it orange.
    return Img(accent, "shape:capsule", kOrange);
}

// Gives both screens the same timing, 0.25 s in and 0.2 s out, and hands back the screen it was
// given.
ScreenObj* ScreenRoot(ScreenObj* screen) {
    screen->showTransition.animate = true;
    screen->showTransition.animationDuration = 0.25f;
    screen->hideTransition.animate = true;
    screen->hideTransition.animationDuration = 0.2f;
    return screen;
}

// A burst of confetti for the popups.
engine::ParticleSystem* Confetti(GameObject* o, int count, float speedMin, float speedMax, float gravity) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {1.4f, 2.4f};
    ps->main.startSpeed = {speedMin, speedMax};
    ps->main.startSize = {24, 44};
    ps->main.startRotation = {0, 360};
    ps->main.startColor = {Color::FromBytes(255, 214, 74), Color::FromBytes(255, 111, 168)};
    ps->main.gravityModifier = gravity;
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    // Two bursts and no steady stream: a count of 70 gives 70 pieces at once and 35 more after
    // 0.25 s. The second must start within the 0.6 s duration. Halving is in whole numbers, so an
    // odd count loses the fraction.
    ps->emission.bursts = {{0.0f, count, 1, 0.01f}, {0.25f, count / 2, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 40;
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 1.4f;
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-360, 360};
    ps->colorOverLifetime.enabled = true;
    // Pieces stay opaque for the first three quarters of their life and fade out over the last
    // quarter, so they do not vanish abruptly. White leaves the start colour unchanged.
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.75f}, {0, 1}});
    o->AddComponent<engine::UiParticles>()->sprite = "confetti.svg";
    // Starts inactive and with playOnAwake off, so nothing is thrown while the popup is being
    // built; whoever plays the effect has to activate the object too.
    o->SetActive(false);
    return ps;
}

// A progress bar: a track and a horizontal fill over it, both capsules.
Image* Bar(GameObject* parent, Vector2 position, Vector2 size, Color track, Color fill) {
    GameObject* back = Child("Track", parent, position, size);
    Img(back, "shape:capsule", track);
    GameObject* bar = Fill("Fill", back, 6);
    Image* image = Img(bar, "shape:capsule", fill);
    // The filled type lets the amount cut the capsule from one side instead of resizing it, which
    // keeps the rounded end in shape. The bar starts empty, so no stale progress shows before the
    // popup sets a value.
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->SetFillAmount(0);
    return image;
}

// The navy popup card with its lighter edge.
GameObject* PopupCard(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* card = Child(name, parent, position, size);
    Img(card, "shape:rounded", kPopupCardEdge, 48);
    // The edge is simply the larger shape behind showing through: an inset of 6 leaves a 6 wide
    // border, and the smaller corner radius, 44 against 48, keeps it even around the corners. The
    // outer card is returned, so contents added later lie over the face.
    GameObject* face = Fill("Face", card, 6);
    Img(face, "shape:rounded", kPopupCard, 44);
    return card;
}

GameObject* Ribbon(GameObject* parent, Vector2 position, Vector2 size, Label** labelOut) {
    GameObject* ribbon = Child("Ribbon", parent, position, size);
    Img(ribbon, "shape:capsule", kOrange);
    GameObject* text = GameObject::Create("Text", ribbon);
    // Insets of 12 below and 16 above leave 112 of a 140 high ribbon for the text, set slightly
    // low. The label goes out through labelOut, which is written without a check and must not be
    // null.
    TemplateHelpers::Stretch(text, {48, 12}, {48, 16});
    *labelOut = Text(text, Color::White(), 72);
    return ribbon;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Levels screen.

GameObject* ProgressionTemplates::LevelButton(GameObject* parent) {
    // The 900 width is only a starting value, because the row's list group controls the width of
    // its children. The height comes from the LayoutElement, whose minimum and preferred values
    // are equal so that the group neither squeezes nor stretches a button.
    GameObject* root = Child("LevelItem", parent, {0, 0}, {900, LEVEL_BUTTON_HEIGHT});
    auto* layout = root->AddComponent<engine::LayoutElement>();
    layout->SetMinHeight(LEVEL_BUTTON_HEIGHT);
    layout->SetPreferredHeight(LEVEL_BUTTON_HEIGHT);
    auto* item = root->AddComponent<LevelItem>();

    GameObject* face = Fill("Face", root);
    // The face takes the taps for the button on the root. It is also the part that
    // LevelItem::SetUp tints, so the colour given here lasts only until the first set-up.
    item->levelIcon = Img(face, "shape:capsule", Color::FromBytes(76, 141, 246), 0, true);

    // Made after the face and before the text: the shade darkens the capsule but not the level
    // number, which has its own locked colour.
    GameObject* locked = Fill("Locked", root);
    Img(Fill("Shade", locked), "shape:capsule", Color::FromBytes(12, 20, 50, 96));
    Img(Child("Lock", locked, {-56, 0}, {46, 46}, {1, 0.5f}), "lock.svg", Color(1, 1, 1, 0.8f))
        ->preserveAspect = true;
    item->lockedObj = locked;

    GameObject* text = GameObject::Create("Text", root);
    // The right inset of 120 keeps long names clear of the marks there. The lock reaches 79 in
    // from the edge and the play badge 84.
    TemplateHelpers::Stretch(text, {44, 10}, {120, 10});
    item->levelText = Text(text, Color::White(), 44, FontStyle::Bold, HorizontalAlign::Left);
    item->textColorNormal = Color::White();
    item->textColorLocked = Color(1, 1, 1, 0.62f);

    GameObject* current = Fill("HighLight", root);
    GameObject* badge = Child("Badge", current, {-48, 0}, {72, 72}, {1, 0.5f});
    Img(badge, "shape:circle", kGold);
    Img(Child("Play", badge, {4, 0}, {34, 34}), "play.svg", kInk)->preserveAspect = true;
    item->highLightObj = current;

    // The handler is attached for locked levels as well; OnEventClicked is what turns those taps
    // away.
    MakeButton(root)->onClick += [item] { item->OnEventClicked(); };
    return root;
}

GameObject* ProgressionTemplates::PackRow(GameObject* parent) {
    GameObject* root = Child("PackItem", parent, {0, 0}, {1000, PACK_ROW_HEIGHT});
    root->AddComponent<engine::RectMask2D>();  // a closed row shows none of its levels
    auto* item = root->AddComponent<PackItem>();

    // The card fills the whole row, not just the header, so it grows with the row and backs the
    // level buttons when the row opens.
    GameObject* card = Fill("Card", root);
    Img(card, "shape:rounded", kCard, 44);

    GameObject* header = TopBand("Header", root, 0, PACK_ROW_HEIGHT, 0);
    // An invisible image gives the header a surface to tap. It covers only the closed height, so
    // taps on the opened part reach the level buttons and do not close the row.
    Img(header, "", Color(0, 0, 0, 0), 0, true);
    // The row plays its click sound itself (not on a locked row, not while the list animates).
    header->AddComponent<engine::Button>()->onClick += [item] { item->OnEventClicked(); };

    GameObject* badge = Child("Badge", header, {110, 0}, {128, 128}, {0, 0.5f});
    // The three badges share one spot, and PackItem::Setup shows exactly one of them. They are
    // left active here, so a row that has not been set up would show them stacked.
    GameObject* current = Fill("Current", badge);
    Img(current, "shape:circle", kBlue);
    Img(Child("Play", current, {6, 0}, {58, 58}), "play.svg", Color::White())->preserveAspect = true;
    GameObject* locked = Fill("Locked", badge);
    Img(locked, "shape:circle", kLockedBadge);
    Img(Child("Lock", locked, {0, 2}, {62, 62}), "lock.svg", Color::White())->preserveAspect = true;
    GameObject* complete = Fill("Complete", badge);
    Img(complete, "shape:circle", kGreen);
    Img(Child("Check", complete, {0, 0}, {66, 66}), "check.svg", Color::White())->preserveAspect = true;
    item->currentObj = current;
    item->lockedObj = locked;
    item->completeObj = complete;

    GameObject* name = GameObject::Create("Name", header);
    // The badge is 128 wide around x = 110 and so ends at 174; the name starts at 206 and the
    // range at 208. The vertical insets put the name in the upper part and the range in the lower.
    TemplateHelpers::Stretch(name, {206, 96}, {40, 26});
    item->packNameText = Text(name, kInk, 60, FontStyle::Bold, HorizontalAlign::Left);
    GameObject* range = GameObject::Create("Levels", header);
    TemplateHelpers::Stretch(range, {208, 30}, {40, 110});
    item->levelsText = Text(range, kInkSoft, 44, FontStyle::Normal, HorizontalAlign::Left);
    item->textColorNormal = kInk;
    item->textColorLocked = Color::FromBytes(150, 158, 182);

    // Ten buttons need nine gaps between them, and the tenth spacing is the bottom padding set
    // below. PackItem reads this height from the grid when it opens, so it has to change together
    // with the number of levels in a pack, the button height or the spacing.
    const float levels =
        10 * LEVEL_BUTTON_HEIGHT + 10 * LEVEL_BUTTON_SPACING;  // the extra height of an open row
    GameObject* list = TopBand("LevelList", root, PACK_ROW_HEIGHT, levels, 36);
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = LEVEL_BUTTON_SPACING;
    group->padding.bottom = static_cast<int>(LEVEL_BUTTON_SPACING);
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    // One object serves as both the parent of the buttons and the measured grid, so the height
    // given to the list is the height of the object that holds them.
    item->levelContainer = list->rectTransform();
    item->levelListContent = list->rectTransform();
    return root;
}

LevelsScreenObj* ProgressionTemplates::LevelsScreen(GameObject* parent) {
    GameObject* root = GameObject::Create("LevelsScreen", parent);
    root->SetActive(false);
    root->rectTransform()->StretchToParent();
    auto* screen = root->AddComponent<LevelsScreenObj>();
    // The id is the name under which the screen is asked for, just as LevelsScreenObj::Back asks
    // for "menu". A change here must be made at the callers too.
    screen->id = "levels";
    ScreenRoot(screen);
    ScreenTitle(root, LanguageType::titleLevel);
    // The chapters scroll inside a frosted sheet: a card that leaves the view goes under the sheet's
    // rim, never cut off flat against the background under the title.
    constexpr float kSheetRim = 14;
    GameObject* sheet = GameObject::Create("Sheet", root);
    // The sheet reaches 14 beyond the scroll area on each side: 26 instead of 40 at the sides, 16
    // instead of 30 at the bottom. It is made before the scroll area so that it lies behind the
    // rows.
    TemplateHelpers::Stretch(sheet, {40 - kSheetRim, 30 - kSheetRim},
                             {40 - kSheetRim, SCREEN_TOP + 140 - kSheetRim});
    Img(sheet, "shape:rounded", Color(1, 1, 1, 0.5f), 56);
    Scroll list = MakeScroll(root, SCREEN_TOP + 140, 30, 40, 24);
    screen->packListContainer = list.content;
    screen->packScrollRect = list.scroll;
    // The template is a function that builds a fresh row under the parent it is given, so no
    // hidden master row has to be kept in the scene.
    screen->packItemPrefab = [](GameObject* p) { return PackRow(p); };
    return screen;
}

// ---------------------------------------------------------------------------------------------------
// Themes screen.

GameObject* ProgressionTemplates::ThemeRow(GameObject* parent) {
    GameObject* root = Child("ThemeItem", parent, {0, 0}, {1000, THEME_ROW_HEIGHT});
    auto* item = root->AddComponent<ThemeItem>();
    // The whole row is one button. The invisible image catches taps anywhere on it, since the
    // pictures and labels above leave raycast off.
    Img(root, "", Color(0, 0, 0, 0), 0, true);
    MakeButton(root)->onClick += [item] { item->OnEventThemeClicked(); };

    // The gold plate is inset by 2 and the white card over it by 14, so a 12 wide frame shows
    // around the card when the highlight is on. Made after the card, it would cover it.
    GameObject* highlight = Fill("HighLight", root, 2);
    Img(highlight, "shape:rounded", kGold, 50);
    item->highLightObj = highlight;
    GameObject* card = Fill("Card", root, 14);
    Img(card, "shape:rounded", kCard, 40);

    const Vector2 pictureSize{246, 328};
    GameObject* picture = Child("Picture", root, {40, 0}, pictureSize, {0, 0.5f}, {0, 0.5f});
    item->bkg = Img(picture, "", Color::White(), 28);
    // Same place and size as the picture and made after it, so the locked plate hides the picture
    // completely while it is active.
    GameObject* locked = Child("Locked", root, {40, 0}, pictureSize, {0, 0.5f}, {0, 0.5f});
    Img(locked, "shape:rounded", Color::FromBytes(48, 62, 104), 28);
    Img(Child("Lock", locked, {0, 8}, {110, 110}), "lock.svg", Color(1, 1, 1, 0.9f))->preserveAspect = true;
    item->lockedObj = locked;
    // The selected theme: a check over the picture's upper right corner, besides the gold frame.
    GameObject* mark = Child("Selected", root, {40 + pictureSize.x - 24, pictureSize.y / 2 - 24}, {88, 88},
                             {0, 0.5f}, {0.5f, 0.5f});
    // The mark's centre works out at x = 40 + 246 - 24 = 262 and y = 164 - 24 = 140 above the
    // middle, which is 24 inside the picture's corner. The face is 6 smaller and lifted 3, so the
    // darker circle shows as a rim of 6 at the bottom and none at the top.
    Img(mark, "shape:circle", kGreenShadow);
    Img(Child("Face", mark, {0, 3}, {82, 82}), "shape:circle", kGreen);
    Img(Child("Check", mark, {0, 3}, {50, 50}), "check.svg", Color::White())->preserveAspect = true;
    mark->SetActive(false);
    item->selectedMark = mark;

    // Text and progress start at 40 + 246 + 40 = 326, which leaves the same 40 after the picture
    // as before it.
    const float left = 40 + pictureSize.x + 40;
    GameObject* unlocked = GameObject::Create("NameUnlocked", root);
    TemplateHelpers::Stretch(unlocked, {left, 150}, {40, 100});
    item->themeNameText = Text(unlocked, kInk, 62, FontStyle::Bold, HorizontalAlign::Left);
    item->themeNameUnLockObj = unlocked;

    // The locked name and the level request share one parent, so ThemeItem can swap the whole
    // block against the unlocked name with a single object each.
    GameObject* lockedName = GameObject::Create("NameLocked", root);
    TemplateHelpers::Stretch(lockedName, {left, 60}, {40, 60});
    GameObject* lockedLabel = TopBand("Name", lockedName, 40, 100, 0);
    item->themeNameLockedText = Text(lockedLabel, kInkSoft, 58, FontStyle::Bold, HorizontalAlign::Left);
    GameObject* request = Child("Request", lockedName, {0, -30}, {440, 84}, {0, 0.5f}, {0, 0.5f});
    Img(request, "shape:capsule", kOrange);
    GameObject* requestText = Fill("Text", request, 14);
    item->levelRequestText = Text(requestText, Color::White(), 38);
    item->levelRequestContainer = request->rectTransform();
    item->themeNameLockedObj = lockedName;

    // The theme in use says so, besides its border.
    GameObject* inUse = Child("InUse", root, {-40, -34}, {250, 70}, {1, 1}, {1, 1});
    Img(inUse, "shape:capsule", kGreen);
    Img(Child("Check", inUse, {36, 0}, {40, 40}, {0, 0.5f}), "check.svg", Color::White())->preserveAspect =
        true;
    GameObject* inUseText = GameObject::Create("Text", inUse);
    // The check ends 56 in from the left, so the text begins at 66 and keeps a gap of 10. The
    // smaller right inset leaves more room for the longer translations.
    TemplateHelpers::Stretch(inUseText, {66, 8}, {22, 8});
    item->inUseText = Text(inUseText, Color::White(), 36, FontStyle::Bold, HorizontalAlign::Center);
    item->inUseTexts = {"IN USE", "EN USO", "EM USO", "AKTIV", "UTILISÉ"};
    item->inUseObj = inUse;
    inUse->SetActive(false);

    GameObject* progress = GameObject::Create("Progress", root);
    // The top inset is the row height less 104 and the bottom one is 64, so the bar is 40 high
    // whatever THEME_ROW_HEIGHT is.
    TemplateHelpers::Stretch(progress, {left, 64}, {60, THEME_ROW_HEIGHT - 64 - 40});
    GameObject* track = Fill("Track", progress);
    Img(track, "shape:capsule", kTrack);
    GameObject* fill = Fill("Fill", track, 5);
    item->progressTheme = Img(fill, "shape:capsule", kBlue);
    item->progressTheme->type = engine::ImageType::Filled;
    item->progressTheme->fillMethod = engine::FillMethod::Horizontal;
    item->progressThemeObj = progress;
    return root;
}

ThemeScreenObj* ProgressionTemplates::ThemesScreen(GameObject* parent) {
    GameObject* root = GameObject::Create("ThemesScreen", parent);
    root->SetActive(false);
    root->rectTransform()->StretchToParent();
    auto* screen = root->AddComponent<ThemeScreenObj>();
    screen->id = "themes";
    ScreenRoot(screen);
    screen->imagesChangeColorTheme.push_back(ScreenTitle(root, LanguageType::theme));
    Scroll list = MakeScroll(root, SCREEN_TOP + 140, 30, 40, 24);
    // Two different objects are handed over: the container is the clipping viewport, and the list
    // container is the content inside it that holds the rows.
    screen->themeContainer = list.scroll->gameObject();
    screen->themeListContainer = list.content;
    screen->themeScrollRect = list.scroll;
    return screen;
}

// ---------------------------------------------------------------------------------------------------
// Win popup.

WinPopup* ProgressionTemplates::Win(GameObject* parent) {
    GameObject* root = GameObject::Create("WinPopup", parent);
    root->SetActive(false);
    root->rectTransform()->StretchToParent();
    auto* popup = root->AddComponent<WinPopup>();
    popup->animType = Popup::AnimType::Fade;
    popup->animDuration = 0.3f;
    popup->canBackClosePopup = false;  // the player leaves through the next or calendar button

    // The backdrop fills the root and takes raycasts, so taps beside the buttons do not reach the
    // game screen underneath.
    Img(Fill("Dim", root), "", kWinBackdrop, 0, true);

    // ---- The celebration: the trophy in its glow, until the panels come.
    GameObject* celebration = Child("Celebration", root, {0, 120}, {10, 10});
    GameObject* celebrationGlow = Child("Glow", celebration, {0, 0}, {760, 760});
    Img(celebrationGlow, "glow.svg", Color(1, 0.86f, 0.4f, 0.9f))->preserveAspect = true;
    auto* glowSpin = celebrationGlow->AddComponent<engine::Animation>();
    engine::AnimationClip glowTurn("Glow_Turn", engine::WrapMode::Loop);
    // A full turn in 12 s is 30 degrees a second. The end angle equals the start, so the loop has
    // no visible jump.
    glowTurn.SetCurve(AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 12, -360));
    glowSpin->AddClip(std::move(glowTurn));
    glowSpin->playAutomatically = true;
    GameObject* cup = Child("Trophy", celebration, {0, 40}, {380, 380});
    Picture(cup, "trophy.svg");
    auto* cupPop = cup->AddComponent<engine::Animation>();
    engine::AnimationClip pop("Trophy_Pop");
    // The trophy grows from 0.3 to 1.12, dips to 0.96 and settles at 1 after 0.55 s. It ends at
    // exactly 1 so the trophy keeps its laid-out size when the clip is over.
    ScaleCurves(pop, "", Smooth({{0, 0.3f}, {0.25f, 1.12f}, {0.4f, 0.96f}, {0.55f, 1}}));
    cupPop->AddClip(std::move(pop));
    cupPop->playAutomatically = true;
    GameObject* celebrationTitle = Child("Completed", celebration, {0, -250}, {820, 130});
    Localize(Text(celebrationTitle, kGold, 96), LanguageType::complete);
    popup->celebrationObj = celebration;

    // ---- The normal panel.
    GameObject* normal = Fill("NormalWin", root);
    popup->normalWinObj = normal;
    Label* title = nullptr;
    Ribbon(normal, {0, 600}, {780, 140}, &title);
    Localize(title, LanguageType::congratulation);

    GameObject* chapter = PopupCard("ChapterProgress", normal, {0, 290}, {840, 330});
    // The CanvasGroup lets the popup fade this card with its contents as one; the theme card below
    // has its own, so the two can appear separately.
    popup->progressLevelObj = chapter->AddComponent<engine::CanvasGroup>();
    GameObject* chapterTitle = Child("Title", chapter, {-100, 92}, {560, 80});
    Localize(Text(chapterTitle, Color::White(), 50, FontStyle::Bold, HorizontalAlign::Left),
             LanguageType::chapterReward);
    // The bar spans -380 to 180 across the card, which leaves the right side for the gift at 285.
    // The count is made after it at the same place, so the numbers lie over the fill.
    popup->progressLevelSlider = Bar(chapter, {-100, -30}, {560, 76}, kPopupTrack, kGoldFill);
    GameObject* chapterCount = Child("Count", chapter, {-100, -30}, {520, 64});
    popup->progressText = Text(chapterCount, Color::White(), 46);
    GameObject* light = Child("LightGold", chapter, {285, 10}, {360, 360});
    Img(light, "glow.svg", Color(1, 0.86f, 0.35f, 0.9f))->preserveAspect = true;
    popup->lightGoldObj = light;
    GameObject* gift = EffectTemplates::GiftBox(chapter);
    gift->rectTransform()->SetAnchoredPosition({285, 0});
    // The shared gift box is scaled down for this card. The scale sits on the box's root, so a
    // clip that animates the root's scale would override it.
    gift->rectTransform()->SetLocalScale(0.58f);
    popup->winGift = gift->GetComponent<BoxGift>();

    GameObject* theme = PopupCard("ThemeProgress", normal, {0, -100}, {840, 330});
    popup->progressThemeObj = theme->AddComponent<engine::CanvasGroup>();
    GameObject* themeLight = Child("LightTheme", theme, {-295, 0}, {380, 380});
    Img(themeLight, "glow.svg", Color(1, 1, 1, 0.85f))->preserveAspect = true;
    popup->lightThemeObj = themeLight;
    GameObject* next = Child("NextTheme", theme, {-295, 0}, {186, 248});
    popup->bkgNext = Img(next, "", Color::White(), 22);
    auto* nextAnim = next->AddComponent<engine::Animation>();
    engine::AnimationClip unlock("Theme_Unlock");
    // Begins and ends at 1, so the picture looks the same before and after. The clip does not play
    // by itself, unlike the glow and the trophy; the popup has to start it.
    ScaleCurves(unlock, "", Smooth({{0, 1}, {0.15f, 1.18f}, {0.35f, 0.95f}, {0.55f, 1.05f}, {0.75f, 1}}));
    nextAnim->AddClip(std::move(unlock));
    GameObject* themeBurst = Child("EffEarnTheme", theme, {-295, 0}, {20, 20});
    popup->effEarnTheme = Confetti(themeBurst, 36, 380, 820, 0.3f);
    GameObject* themeTitle = Child("Title", theme, {105, 100}, {570, 70});
    Localize(Text(themeTitle, Color(1, 1, 1, 0.8f), 42, FontStyle::Normal, HorizontalAlign::Left),
             LanguageType::themeBonus);
    GameObject* themeName = Child("Name", theme, {105, 30}, {570, 80});
    popup->themeNameText = Text(themeName, Color::White(), 56, FontStyle::Bold, HorizontalAlign::Left);
    popup->progressSliderTheme = Bar(theme, {105, -80}, {570, 76}, kPopupTrack, kBlue);
    GameObject* themeCount = Child("Count", theme, {105, -80}, {530, 64});
    popup->progressTextTheme = Text(themeCount, Color::White(), 46);

    // The next level, and beside it the way home (both appear at the end of the sequence).
    auto [nextButton, nextFace] =
        CapsuleButton("ButtonNext", normal, {90, -510}, {600, 170}, kGreen, kGreenShadow);
    // Icon and text are children of the face, not of the button's root, so they are centred on the
    // raised surface and not on the lip.
    GameObject* play = Child("Play", nextFace, {-205, 0}, {70, 70});
    Img(play, "play.svg", Color::White())->preserveAspect = true;
    GameObject* nextText = Child("Text", nextFace, {40, 0}, {400, 110});
    auto [homeButton, homeFace] =
        CapsuleButton("ButtonHome", normal, {-310, -510}, {170, 170}, kBlue, kBlueShadow);
    Picture(Child("Icon", homeFace, {0, 0}, {92, 92}), "home.svg");
    homeButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventHome(); };
    // Hidden from the start, because the button's place beside the next button is visible as soon
    // as the panel is. The two span -395 to -225 and -210 to 390, a gap of 15.
    homeButton->SetActive(false);
    popup->homeButton = homeButton;
    popup->nextLevelText = Text(nextText, Color::White(), 70);
    nextButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventNextLevel(); };
    auto* buttonAnim = nextButton->AddComponent<engine::Animation>();
    // The clips are named by WinPopup's constants, so that the popup can play them by the same
    // names. The first ends at scale 1 and the second begins there, so one can follow the other
    // without a jump.
    engine::AnimationClip appear(WinPopup::BTN_NEXT_EFFECT);
    ScaleCurves(appear, "", Smooth({{0, 0}, {0.22f, 1.15f}, {0.36f, 0.95f}, {0.5f, 1}}));
    buttonAnim->AddClip(std::move(appear));
    engine::AnimationClip pulse(WinPopup::BTN_PLAY_EFFECT, engine::WrapMode::Loop);
    // The beat itself takes 0.9 s; the last key holds the scale at 1 until 1.6 s, a rest of 0.7 s
    // before the loop repeats.
    ScaleCurves(pulse, "", Smooth({{0, 1}, {0.45f, 1.07f}, {0.9f, 1}, {1.6f, 1}}));
    buttonAnim->AddClip(std::move(pulse));
    popup->buttonAnimationNext = buttonAnim;

    // ---- The daily panel.
    GameObject* daily = Fill("DailyWin", root);
    popup->dailyNormalObj = daily;
    // The ribbon writes its label straight into the popup's field. No language component is added,
    // so the title stays free for the popup to set.
    Ribbon(daily, {0, 600}, {820, 140}, &popup->titleInfor);
    GameObject* quote = PopupCard("Quote", daily, {0, 110}, {840, 700});
    popup->quoteRect = quote->rectTransform();
    GameObject* mark = Child("Mark", quote, {0, 270}, {120, 120});
    Img(mark, "star_complete.svg", Color::White())->preserveAspect = true;
    GameObject* quoteText = GameObject::Create("Text", quote);
    // The insets fit the neighbours: the star's lower edge is 210 above the centre, just where the
    // text box ends (350 - 140), and the author line takes 60 to 140 from the bottom, under the
    // text's 150.
    TemplateHelpers::Stretch(quoteText, {60, 150}, {60, 140});
    popup->quoteInfor = Text(quoteText, Color::White(), 62, FontStyle::Normal, HorizontalAlign::Center, true);
    GameObject* author = Child("Author", quote, {-60, 60}, {720, 80}, {1, 0}, {1, 0});
    popup->authorInfor = Text(author, kGold, 46, FontStyle::Bold, HorizontalAlign::Right);
    auto [calendarButton, calendarFace] =
        CapsuleButton("ButtonCalendar", daily, {0, -440}, {640, 170}, kGreen, kGreenShadow);
    GameObject* calendarText = Child("Text", calendarFace, {0, 0}, {520, 110});
    Localize(Text(calendarText, Color::White(), 70), LanguageType::continue_);
    calendarButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventReturnCalendar(); };
    popup->buttonNextDaily = calendarButton->rectTransform();

    // ---- The celebration, over both panels.
    GameObject* confetti = Child("EffWin", root, {0, -80}, {20, 20}, {0.5f, 1});
    popup->effWin = Confetti(confetti, 70, 500, 1300, 0.55f);
    // Confetti sets up a round burst for small effects; these lines replace its shape and lifetime
    // so that pieces start along a line near the top of the screen. They must come after the call,
    // which would otherwise overwrite them.
    popup->effWin->shape.shapeType = engine::ParticleSystem::ShapeType::Edge;
    popup->effWin->shape.radius = 480;
    popup->effWin->shape.rotation = 180;
    popup->effWin->shape.randomDirectionAmount = 0.35f;
    popup->effWin->main.startLifetime = {2.2f, 3.4f};
    return popup;
}

// ---------------------------------------------------------------------------------------------------
// Reward popup.

RewardPopup* ProgressionTemplates::Reward(GameObject* parent) {
    GameObject* root = GameObject::Create("RewardPopup", parent);
    root->SetActive(false);
    root->rectTransform()->StretchToParent();
    auto* popup = root->AddComponent<RewardPopup>();
    popup->canBackClosePopup = false;  // the reward is taken through its buttons

    Img(Fill("Dim", root), "", kDimReward, 0, true);
    GameObject* card = PopupCard("Card", root, {0, 40}, {840, 1080});
    popup->animType = Popup::AnimType::Zoom;
    // Only the card is zoomed. The dim layer is its sibling, so it keeps covering the screen while
    // the card grows.
    popup->animContainer = card->rectTransform();
    popup->animDuration = 0.3f;

    // The title ribbon lies exactly over the win popup's, which it opens over.
    Label* title = nullptr;
    // The card's centre is 40 up and the ribbon 560 above that, which gives 600, the height of the
    // win popup's ribbon. Moving the card or either ribbon means adjusting the other.
    Ribbon(card, {0, 560}, {780, 140}, &title);
    Localize(title, LanguageType::congratulation);

    // The prize parts share this parent because the show animation below reaches them by child
    // name. Its 10 by 10 size is only a centre point; the children are larger.
    GameObject* prize = Child("Prize", card, {0, 190}, {10, 10});
    GameObject* glow = Child("Glow", prize, {0, 0}, {560, 560});
    Img(glow, "glow.svg", Color(1, 0.86f, 0.4f, 0.85f))->preserveAspect = true;
    auto* spin = glow->AddComponent<engine::Animation>();
    engine::AnimationClip turn("Glow_Turn", engine::WrapMode::Loop);
    turn.SetCurve(AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 12, -360));
    spin->AddClip(std::move(turn));
    spin->playAutomatically = true;

    GameObject* iconObject = Child("Icon", prize, {0, 0}, {300, 300});
    popup->icon = Picture(iconObject, "coin.svg");
    GameObject* point = Child("EarnGoldPoint", prize, {0, 0}, {10, 10});
    popup->earnGoldPoint = point->rectTransform();

    GameObject* themeBlock = Child("Theme", prize, {0, 10}, {10, 10});
    GameObject* themePicture = Child("Picture", themeBlock, {0, 0}, {246, 328});
    popup->themeImage = Img(themePicture, "", Color::White(), 26);
    popup->themeObj = themeBlock;
    GameObject* themeName = Child("ThemeName", card, {0, -55}, {720, 90});
    popup->themeInfor = Text(themeName, Color::White(), 60);
    // Placed in the card's coordinates first, then moved under the theme block with its position
    // on screen kept. From there the name is shown, hidden and scaled together with the theme
    // picture.
    themeName->SetParent(themeBlock, true);

    GameObject* burst = Child("EffectReward", prize, {0, 0}, {20, 20});
    popup->effect_reward = Confetti(burst, 44, 420, 980, 0.35f);

    GameObject* amount = Child("RewardInfor", card, {0, -140}, {760, 120});
    popup->rewardInfor = Text(amount, kGold, 100);

    auto* show = prize->AddComponent<engine::Animation>();
    engine::AnimationClip pop("Reward_Show");
    // The paths are the names of the prize's children. Renaming "Icon", "Theme" or "Glow" above
    // without changing them here would leave that part out of the animation.
    ScaleCurves(pop, "Icon", Smooth({{0, 0}, {0.25f, 1.18f}, {0.4f, 0.94f}, {0.55f, 1}}));
    ScaleCurves(pop, "Theme", Smooth({{0, 0.2f}, {0.25f, 1.1f}, {0.4f, 0.97f}, {0.55f, 1}}));
    ScaleCurves(pop, "Glow", Smooth({{0, 0.4f}, {0.5f, 1}}));
    // The glow's opacity ends at 0.85, the value its image was given, so the clip fades in to the
    // designed look. Change both together.
    pop.SetCurve("Glow", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.4f, 0.85f}}));
    show->AddClip(std::move(pop));
    popup->giftAnimation = show;

    // Reward buttons: double with a video, or (a moment later) take the prize as it is.
    GameObject* rewardButtons = Child("RewardButtons", card, {0, -300}, {600, 150});
    popup->rewardButtonsObj = rewardButtons;
    // The group fades the double button alone. The claim button hangs on the card with a
    // CanvasGroup of its own, because it appears later.
    popup->rewardButtonsGroup = rewardButtons->AddComponent<engine::CanvasGroup>();
    auto [doubleButton, doubleFace] =
        CapsuleButton("ButtonDouble", rewardButtons, {0, 0}, {600, 150}, kGreen, kGreenShadow);
    GameObject* videoIcon = Child("Video", doubleFace, {-210, 0}, {64, 64});
    Img(videoIcon, "play.svg", Color::White())->preserveAspect = true;
    GameObject* doubleText = Child("Text", doubleFace, {40, 0}, {440, 100});
    Localize(Text(doubleText, Color::White(), 62), LanguageType::x2Reward);
    doubleButton->AddComponent<ButtonWatchAds>();
    // Both reward buttons end in the same handler; true asks for the doubled reward by video and
    // false takes it as it is.
    doubleButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventReward(true); };

    auto [claimButton, claimFace] =
        CapsuleButton("ButtonClaim", card, {0, -450}, {420, 116}, kBlue, kBlueShadow);
    GameObject* claimText = Child("Text", claimFace, {0, 0}, {360, 80});
    Localize(Text(claimText, Color::White(), 52), LanguageType::claim);
    claimButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventReward(false); };
    popup->buttonClaim = claimButton->AddComponent<engine::CanvasGroup>();

    // Theme buttons: use the new theme now, or keep the current one.
    GameObject* themeButtons = Child("ThemeButtons", card, {0, -370}, {600, 300});
    popup->themeButtonsObj = themeButtons;
    popup->themeButtonsGroup = themeButtons->AddComponent<engine::CanvasGroup>();
    auto [useButton, useFace] =
        CapsuleButton("ButtonUse", themeButtons, {0, 70}, {600, 150}, kGreen, kGreenShadow);
    GameObject* useText = Child("Text", useFace, {0, 0}, {520, 100});
    // This label gets no language component, unlike the one on the keep button, so its text has to
    // come from the popup.
    popup->useThemeText = Text(useText, Color::White(), 66);
    useButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventChangeTheme(true); };
    auto [keepButton, keepFace] =
        CapsuleButton("ButtonKeep", themeButtons, {0, -80}, {420, 116}, kBlue, kBlueShadow);
    GameObject* keepText = Child("Text", keepFace, {0, 0}, {360, 80});
    Localize(Text(keepText, Color::White(), 52), LanguageType::close);
    keepButton->GetComponent<engine::Button>()->onClick += [popup] { popup->OnEventChangeTheme(false); };
    return popup;
}
