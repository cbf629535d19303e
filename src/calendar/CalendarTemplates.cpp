/*
 * Builds the calendar's interface in code, as trees of game objects with their components already
 * wired. CreateScreen lays out the whole screen and calls the reward and effect builders for its
 * parts, while CalendarItemPrefab is handed over as a function pointer for making day cells. The
 * cell, reward and screen builders store pointers to the parts that change at run time in a
 * CalendarItem, CalendarReward or CalendarScreenObj, and taps are routed back to the cell and
 * screen components. Siblings are drawn in creation order, later ones on top, so reordering the
 * calls changes what covers what.
 */
#include "calendar/CalendarTemplates.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calendar/CalendarContentFit.h"
#include "calendar/CalendarItem.h"
#include "calendar/CalendarReward.h"
#include "calendar/CalendarScreenObj.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Gradient.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/UiParticles.h"
#include "localization/LanguageData.h"
#include "localization/LanguageText.h"
#include "localization/LanguageType.h"
#include "ui/SoundButton.h"
#include "ui/TemplateHelpers.h"

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::Vector2;

namespace {

// A child centred on its parent at `position`.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    // Anchor and pivot are both the middle, so `position` is the offset between the two centres,
    // with y pointing up. A box of height 112 at y 785 therefore spans 729 to 841 in its parent.
    return TemplateHelpers::Child(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Label* Text(GameObject* o, const std::string& text, float size, Color color,
            FontStyle style = FontStyle::Bold) {
    // The label fills the object it is added to, so the caller chooses the text area through the
    // size of `o`.
    Label* label = TemplateHelpers::AddLabel(o, color, style);
    label->SetFontSize(size);
    label->SetText(text);
    return label;
}

// A label that shows one text of the current language (`fallback` until a language is loaded).
Label* LanguageLabel(GameObject* o, LanguageType type, const std::string& fallback, float size, Color color) {
    Label* label = Text(o, fallback, size, color);
    // Auto-sizing lets a long translation shrink to half the given size before it overflows its
    // box: a weekday name asked for at 34 may go down to 17.
    label->SetAutoSize(true, size * 0.5f, size);
    auto* text = o->AddComponent<LanguageText>();
    text->languageType = type;
    return label;
}

// A pressable image with the click sound; `onClick` runs on the click.
engine::Button* MakeButton(GameObject* o, std::function<void()> onClick) {
    // The button needs something on `o` that receives taps, so callers add an image that takes
    // them before or beside this call. The returned button lets them adjust details such as
    // pressedScale.
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    o->AddComponent<SoundButton>();
    return button;
}

// The colour with its red, green and blue scaled by `k`.
Color Darker(Color c, float k) {
    // Alpha is kept as it is, so a translucent colour stays equally translucent. With k = 0.72 a
    // green of 0.753 becomes about 0.542. Nothing is clamped, so k should stay between 0 and 1.
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// Keys eased in and out at every key (flat tangents).
AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
    // Keys are given as (time, value) in rising time. Because the tangents are flat, two
    // neighbouring keys with equal values hold that value between them, which the clips below use
    // for their pauses.
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// Children side by side, centred, at their preferred widths.
void Row(GameObject* o, float spacing) {
    auto* row = o->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Widths come from the children's preferred sizes, so the box width a child was created with
    // doesn't decide its place in the row. Heights are left alone and must be right when the child
    // is created.
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
}

// An icon of fixed size inside a Row.
Image* RowIcon(GameObject* row, const std::string& name, const std::string& sprite, float size) {
    GameObject* o = Box(name, row, {0, 0}, {size, size});
    Image* image = TemplateHelpers::AddImage(o, sprite, Color::White());
    image->preserveAspect = true;
    // The row asks for a preferred width instead of using the box, so the icon's size is given a
    // second time as the sprite size to keep it at `size`.
    image->spriteWidth = size;
    image->spriteHeight = size;
    return image;
}

// One block of the play button: its own capsule colour and a row of content.
GameObject* PlayBlock(const std::string& name, GameObject* button, Color color) {
    // The block is stretched over the whole button so that several blocks can share one button and
    // be switched by activating one of them. The content row is returned, not the block, so
    // callers reach the block itself through parent().
    GameObject* block = GameObject::Create(name, button);
    TemplateHelpers::Stretch(block);
    // Same size as the face but 8 units lower, so just a darker rim shows under it. It must be
    // created before the face to stay behind it.
    TemplateHelpers::AddImage(Box("Shadow", block, {0, -8}, {600, 150}), "shape:capsule",
                              Darker(color, 0.72f));
    Image* face = TemplateHelpers::AddImage(Box("Face", block, {0, 0}, {600, 150}), "shape:capsule", color);
    (void)face;
    TemplateHelpers::AddImage(Box("Shine", block, {0, 38}, {520, 40}), "shape:capsule",
                              Color::White().WithAlpha(0.16f));
    GameObject* content = Box("Content", block, {0, 2}, {560, 120});
    Row(content, 16);
    return content;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Day cell.

GameObject* CalendarTemplates::CalendarItemPrefab(GameObject* parent) {
    // Layers are built from back to front: selection, shadow, tile, completed tile, today mark,
    // number. The number comes after the completed tile so that the day stays readable on gold.
    GameObject* o = Box("CalendarItem", parent, {0, 0}, {CELL_SIZE, CELL_SIZE});
    // The whole cell takes the tap.
    TemplateHelpers::AddImage(o, "", Color::Clear(), 0, true);
    auto* group = o->AddComponent<engine::CanvasGroup>();

    // The selection is a 128-unit plate behind the 112-unit tile, so it shows as a ring: 8 units
    // at the sides, 6 at the top and 4 below the shadow. Making the tile larger would thin or hide
    // it.
    GameObject* current = Box("Current", o, {0, -2}, {CELL_SIZE, CELL_SIZE});
    TemplateHelpers::AddImage(current, "shape:rounded", kSelectColor, 36);
    // Equal in size to the tile and 6 units lower, which gives the tile its visible lower edge.
    // The same object serves as the item's lockedObj.
    GameObject* shadow = Box("Locked", o, {0, -6}, {112, 112});
    TemplateHelpers::AddImage(shadow, "shape:rounded", kTileShadowColor, 28);
    GameObject* tile = Box("CanPress", o, {0, 0}, {112, 112});
    TemplateHelpers::AddImage(tile, "shape:rounded", kTileColor, 28);
    GameObject* complete = Box("Complete", o, {0, 0}, {112, 112});
    TemplateHelpers::AddImage(complete, "shape:rounded", kCompleteColor, 28);
    TemplateHelpers::AddImage(Box("Shine", complete, {0, 30}, {92, 36}), "shape:capsule",
                              Color::White().WithAlpha(0.28f));
    // The badge is a child of the completed tile, so it appears and disappears with it. Its edge
    // reaches 36 + 25 = 61 units from the centre, past the tile's 56 but inside the cell's 64.
    GameObject* badge = Box("Star", complete, {36, 36}, {50, 50});
    TemplateHelpers::AddImage(badge, "star_complete.svg", Color::White())->preserveAspect = true;
    GameObject* today = Box("Today", o, {0, -38}, {30, 9});
    TemplateHelpers::AddImage(today, "shape:capsule", kTodayColor);
    GameObject* number = Box("DayInMonth", o, {0, 2}, {112, 80});
    Label* label = Text(number, "1", 50, kNumberColor);
    // Has no image: it only marks a position, which the item receives as starPoint.
    GameObject* starPoint = Box("StarPoint", o, {0, 0}, {10, 10});

    // The item must exist before the button below, whose listener captures its pointer. Both live
    // on the same object.
    auto* item = o->AddComponent<CalendarItem>();
    item->completeObj = complete;
    item->canPressObj = tile;
    item->currentObj = current;
    item->lockedObj = shadow;
    item->colorNormal = kNumberColor;
    item->colorSelected = kNumberSelectedColor;
    item->colorLocked = kNumberLockedColor;
    item->dayInMonth = label;
    item->canvasGroup = group;
    item->starPoint = starPoint->rectTransform();
    item->todayObj = today;
    // A new cell starts as a plain day: the selection, the completed tile and the today mark stay
    // hidden until they are activated.
    current->SetActive(false);
    complete->SetActive(false);
    today->SetActive(false);

    auto* button = o->AddComponent<engine::Button>();
    button->pressedScale = 0.92f;
    button->onClick.AddListener([item] { item->OnEventPlayClicked(); });
    o->AddComponent<SoundButton>();
    return o;
}

// ---------------------------------------------------------------------------------------------------
// Reward marker.

CalendarReward* CalendarTemplates::CreateReward(GameObject* parent) {
    // The root is centred on its parent, with the star at its origin. Moving the root along the
    // bar therefore puts the star itself on the chosen point, with the gold above and the count
    // below.
    GameObject* o = Box("CalendarReward", parent, {0, 0}, {90, 190});
    // Above the star: the tier's gold with a coin.
    GameObject* gold = Box("Gold", o, {0, 62}, {120, 44});
    Row(gold, 4);
    RowIcon(gold, "Coin", "coin.svg", 38);
    GameObject* amount = Box("Amount", gold, {0, 0}, {60, 44});
    Label* rewardText = Text(amount, "0", 32, Color::White());
    // Placed at the gold row's centre but as its sibling, so the row layout doesn't shift it and
    // deactivating the gold row leaves it in place.
    GameObject* goldPoint = Box("GoldPoint", o, {0, 62}, {10, 10});
    // The star on the bar, the count under it.
    GameObject* starObject = Box("Star", o, {0, 0}, {74, 74});
    Image* star = TemplateHelpers::AddImage(starObject, "star_open.svg", Color::White());
    star->preserveAspect = true;
    GameObject* count = Box("DayComplete", o, {0, -58}, {90, 40});
    Label* dayCompleteText = Text(count, "0", 30, kWeekdayColor);

    auto* reward = o->AddComponent<CalendarReward>();
    reward->rewardText = rewardText;
    reward->dayCompleteText = dayCompleteText;
    reward->star = star;
    reward->goldPoint = goldPoint->rectTransform();
    // The star's image and its rect are both handed over, so the marker can change the picture and
    // also be measured or animated by its transform.
    reward->starRect = starObject->rectTransform();
    reward->colorCompleted = kFillColor;
    reward->colorLocked = kWeekdayColor;
    reward->rectT = o->rectTransform();
    reward->rewardObj = gold;
    return reward;
}

// ---------------------------------------------------------------------------------------------------
// Effects.

GameObject* CalendarTemplates::DailyCompleteAnimation(GameObject* parent) {
    GameObject* o = Box("DailyCompleteAnimation", parent, {0, 0}, {300, 300});
    // The group applies one alpha to the star and the glow together, which the clip's Alpha curve
    // fades. It also lets taps through, as the 300-unit square would otherwise cover day cells.
    o->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    GameObject* glow = Box("Glow", o, {0, 0}, {320, 320});
    TemplateHelpers::AddImage(glow, "glow.svg", kFillColor.WithAlpha(0.9f));
    GameObject* star = Box("Star", o, {0, 0}, {180, 180});
    TemplateHelpers::AddImage(star, "star_complete.svg", Color::White())->preserveAspect = true;

    // Sparkles and confetti thrown out as the star lands.
    GameObject* burst = Box("Burst", o, {0, 0}, {20, 20});
    // With rateOverTime at 0, the particles come from the burst alone. They are simulated in world
    // space, so those already thrown don't follow the parent as the clip scales it.
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {260, 620};
    ps->main.startSize = {22, 46};
    ps->main.startRotation = {0, 360};
    ps->main.startColor = {Color::FromBytes(255, 214, 80), Color::White()};
    ps->main.gravityModifier = 0.35f;
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.1f, 26, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 40;
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 2.2f;
    ps->sizeOverLifetime.enabled = true;
    // Time here is a fraction of each particle's life: one living 0.5 seconds reaches full size
    // after 0.1 seconds, then shrinks to nothing, so it doesn't vanish abruptly.
    ps->sizeOverLifetime.size = Smooth({{0, 0.5f}, {0.2f, 1.0f}, {1, 0}});
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {-240, 240};
    auto* draw = burst->AddComponent<engine::UiParticles>();
    draw->sprite = "sparkle.svg";

    engine::AnimationClip clip(DAILY_COMPLETE_CLIP);
    // The star grows from 0.2 to an overshoot of 1.25 at 0.2 seconds, settles at 1.0 by 0.34,
    // rests until 0.62 and shrinks to 0.7 at 0.8. ScaleX and ScaleY carry the same keys; change
    // both together or the star is distorted on the way.
    clip.SetCurve(AnimatedProperty::ScaleX,
                  Smooth({{0, 0.2f}, {0.2f, 1.25f}, {0.34f, 1.0f}, {0.62f, 1.0f}, {0.8f, 0.7f}}));
    clip.SetCurve(AnimatedProperty::ScaleY,
                  Smooth({{0, 0.2f}, {0.2f, 1.25f}, {0.34f, 1.0f}, {0.62f, 1.0f}, {0.8f, 0.7f}}));
    // The fade starts at 0.55, slightly before the shrinking at 0.62, and both end at 0.8.
    clip.SetCurve(AnimatedProperty::Alpha, Smooth({{0, 0}, {0.08f, 1}, {0.55f, 1}, {0.8f, 0}}));
    // Curves with a name act on the child so called, those without on the animated object itself.
    // Renaming the \"Star\" or \"Glow\" box means changing these strings too. The star stops
    // turning at 0.34, just as its scale settles.
    clip.SetCurve("Star", AnimatedProperty::Rotation, Smooth({{0, -50}, {0.34f, 0}}));
    // Linear instead of Smooth, so the glow turns at a steady 87.5 degrees per second without
    // easing.
    clip.SetCurve("Glow", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 0.8f, 70));
    auto* animation = o->AddComponent<engine::Animation>();
    animation->AddClip(std::move(clip));
    // The default is found by name, so it must match the name the clip was built with; the shared
    // constant keeps the two equal, and CreateScreen passes the same one to the screen.
    animation->defaultClip = DAILY_COMPLETE_CLIP;
    o->SetActive(false);
    return o;
}

engine::ParticleSystem* CalendarTemplates::EarnRewardEffect(GameObject* parent) {
    GameObject* o = Box("EffectEarnReward", parent, {0, 0}, {20, 20});
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.4f;
    ps->main.looping = false;
    // Activating the object isn't enough to start this burst; it has to be played explicitly,
    // which allows it to be placed at a marker first.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.45f, 0.8f};
    ps->main.startSpeed = {160, 420};
    ps->main.startSize = {18, 38};
    ps->main.startRotation = {0, 90};
    ps->main.startColor = {Color::FromBytes(255, 226, 122), Color::White()};
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 20, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 20;
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.drag = 2.8f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Smooth({{0, 0.4f}, {0.25f, 1.0f}, {1, 0}});
    ps->colorOverLifetime.enabled = true;
    // The first list holds colours and the second alphas, each paired with a fraction of the
    // particle's life. A particle living 0.8 seconds drifts from white to gold throughout, stays
    // opaque until 0.48 seconds and then fades out.
    ps->colorOverLifetime.color =
        engine::Gradient({{Color::White(), 0}, {kFillColor, 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    o->AddComponent<engine::UiParticles>()->sprite = "sparkle.svg";
    o->SetActive(false);
    return ps;
}

// ---------------------------------------------------------------------------------------------------
// Screen.

CalendarScreenObj* CalendarTemplates::CreateScreen(GameObject* parent, int tierCount) {
    // A default-constructed LanguageData supplies the fallback texts that labels show until a
    // language is loaded.
    const LanguageData english;
    GameObject* root = GameObject::Create("CalendarScreen", parent);
    root->rectTransform()->StretchToParent();
    // Created first because the click listeners below capture this pointer. The buttons are
    // descendants of the object that holds it.
    auto* screen = root->AddComponent<CalendarScreenObj>();
    screen->calendarItemPrefab = &CalendarTemplates::CalendarItemPrefab;
    screen->dailyCompleteClip = DAILY_COMPLETE_CLIP;

    // Everything hangs below the header at the reference size, scaled to fit narrower screens.
    GameObject* content =
        TemplateHelpers::Child("Content", root, {0.5f, 1}, {0.5f, 1}, {0, -HEADER_HEIGHT}, {1080, 1760});
    // The content's height of 1760 is the 1920-unit canvas less the 160-unit header, and it hangs
    // from the top centre. Child positions below are measured from its middle, so y runs from 880
    // at the top to -880 at the bottom.
    content->AddComponent<CalendarContentFit>()->topInset = HEADER_HEIGHT;

    // ---- Month navigation.
    GameObject* nav = Box("MonthBar", content, {0, 785}, {1020, 112});
    TemplateHelpers::AddImage(nav, "shape:capsule", kCardColor);
    GameObject* month = Box("MonthText", nav, {0, 0}, {700, 90});
    screen->monthText = Text(month, "", 56, Color::White());
    screen->monthText->SetAutoSize(true, 30, 56);
    auto navButton = [&](const std::string& name, float x, float rotation, std::function<void()> click) {
        GameObject* b = Box(name, nav, {x, 0}, {96, 96});
        // This lambda uses `nav` by reference and is only called within this function. The click
        // handlers outlive it, which is why they capture the screen pointer by value.
        TemplateHelpers::AddImage(b, "shape:circle", Color::White().WithAlpha(0.16f), 0, true);
        GameObject* icon = Box("Icon", b, {rotation == 0 ? -3.0f : 3.0f, 0}, {52, 52});
        TemplateHelpers::AddImage(icon, "back.svg", Color::White())->preserveAspect = true;
        // Both buttons use the back arrow; the next button turns it by 180 degrees. The 3-unit
        // shift above goes the way the arrow points, so it is mirrored along with the rotation.
        icon->rectTransform()->SetLocalRotation(rotation);
        MakeButton(b, std::move(click));
        return b;
    };
    // The previous-month button is kept on the screen object so that it can be changed later; the
    // next-month button isn't.
    screen->buttonPrevMonth = navButton("ButtonPrevMonth", -448, 0, [screen] { screen->OnEventPrevMonth(); });
    navButton("ButtonNextMonth", 448, 180, [screen] { screen->OnEventNextMonth(); });

    // ---- The month card: weekday names and six rows of seven days.
    GameObject* card = Box("MonthCard", content, {0, 230}, {1020, 960});
    TemplateHelpers::AddImage(card, "shape:rounded", kCardColor, 44);
    static const std::pair<LanguageType, const std::string LanguageData::*> kWeekdays[7] = {
        {LanguageType::sunday, &LanguageData::sunday},
        {LanguageType::monday, &LanguageData::monday},
        {LanguageType::tuesday, &LanguageData::tuesday},
        {LanguageType::wednesday, &LanguageData::wednesday},
        {LanguageType::thursday, &LanguageData::thursday},
        {LanguageType::friday, &LanguageData::friday},
        {LanguageType::saturday, &LanguageData::saturday},
    };
    // Distance between neighbouring cell centres: 128 + 12 = 140. The weekday names and the grid
    // rows both use it, so they stay aligned if the cell size changes.
    const float pitch = CELL_SIZE + CELL_SPACING;
    for (int i = 0; i < 7; ++i) {
        GameObject* w =
            Box("Weekday" + std::to_string(i), card, {-3 * pitch + i * pitch, 424}, {CELL_SIZE, 56});
        // The weekday names run from -420 to 420, the centres of seven cells in a 968-unit row.
        // Column 0 is Sunday, and it alone gets the red used for today; cells must be added to the
        // rows in the same Sunday-first order.
        LanguageLabel(w, kWeekdays[i].first, english.*kWeekdays[i].second, 34,
                      i == 0 ? kTodayColor : kWeekdayColor);
    }
    // 6 * 128 + 5 * 12 = 828. The centre of row 0 is at 414 - 64 = 350, and each further row is
    // 140 lower, down to -350 for row 5.
    const float gridHeight = 6 * CELL_SIZE + 5 * CELL_SPACING;
    GameObject* grid = Box("Grid", card, {0, -34}, {7 * CELL_SIZE + 6 * CELL_SPACING, gridHeight});
    screen->monthContainer = grid->rectTransform();
    for (int r = 0; r < 6; ++r) {
        GameObject* row =
            Box("Row" + std::to_string(r), grid, {0, gridHeight / 2 - CELL_SIZE / 2 - r * pitch},
                {7 * CELL_SIZE + 6 * CELL_SPACING, CELL_SIZE});
        // Cells keep their own size and pack from the left. A row with three children fills the
        // Sunday to Tuesday columns, so a month starting on Wednesday needs three children ahead
        // of its first day.
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = CELL_SPACING;
        layout->childAlignment = engine::TextAnchor::MiddleLeft;
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        // Pushed from top to bottom, so the index in calendarContainers is the week's row in the
        // grid.
        screen->calendarContainers.push_back(row);
    }

    // ---- The month's progress: trophy, bar with the reward markers, count.
    GameObject* progress = Box("ProgressCard", content, {0, -396}, {1020, 248});
    TemplateHelpers::AddImage(progress, "shape:rounded", kCardColor, 44);
    GameObject* trophy = Box("Trophy", progress, {-446, -14}, {92, 92});
    TemplateHelpers::AddImage(trophy, "trophy.svg", Color::White())->preserveAspect = true;
    const float barX = -45;
    const float barY = -14;
    // The bar spans x from -390 to 300, between the trophy, which ends at -400, and the count
    // badge, which starts at 335. Widening BAR_WIDTH needs these neighbours moved.
    GameObject* track = Box("ProgressBar", progress, {barX, barY}, {BAR_WIDTH, 30});
    TemplateHelpers::AddImage(track, "shape:capsule", kTrackColor);
    GameObject* fill = GameObject::Create("Fill", track);
    TemplateHelpers::Stretch(fill, 4);
    Image* fillImage = TemplateHelpers::AddImage(fill, "shape:capsule", kFillColor);
    // Filled horizontally, so progress is set as an amount from 0 to 1 without resizing the image.
    // It starts empty.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0);
    screen->processFill = fillImage;
    screen->processRectT = track->rectTransform();
    // Has the same centre and size as the track but is a separate object above it, so marker
    // positions are bar positions and the stars are drawn over the fill.
    GameObject* markers = Box("Markers", progress, {barX, barY}, {BAR_WIDTH, 30});
    GameObject* origin =
        Box("StartPositionMedal", markers, {-BAR_WIDTH / 2 + CalendarScreenObj::MARKER_INSET / 2, 0}, {4, 4});
    // The reference point for placing markers: half a MARKER_INSET in from the bar's left end,
    // which is at -345 in this box.
    screen->startPositionMedal = origin->rectTransform();
    // One marker per tier, in tier order, all created at the middle of the bar. A tierCount of 0
    // leaves the list empty.
    for (int i = 0; i < tierCount; ++i) screen->rewards.push_back(CreateReward(markers));
    GameObject* badge = Box("PointProgress", progress, {410, barY}, {150, 76});
    TemplateHelpers::AddImage(badge, "shape:capsule", kTrackColor);
    GameObject* count = Box("ProcessText", badge, {0, 0}, {140, 64});
    screen->processText = Text(count, "0/30", 40, Color::White());
    screen->processText->SetAutoSize(true, 20, 40);
    screen->pointProgress = badge->rectTransform();
    // A child of the card, not of the marker box, so its local coordinates differ from a marker's
    // by (-45, -14). Created after the markers, it is drawn over them.
    screen->effectEarnReward = EarnRewardEffect(progress);

    // ---- The play button and its three blocks.
    // The selected day in words, over the play button.
    GameObject* dayBack = Box("SelectedDay", content, {0, -572}, {440, 64});
    TemplateHelpers::AddImage(dayBack, "shape:capsule", kCardColor);
    GameObject* dayName = Box("SelectedDayText", dayBack, {0, 0}, {400, 56});
    screen->selectedDayText = Text(dayName, "", 36, Color::White());
    screen->selectedDayText->SetAutoSize(true, 22, 36);
    screen->selectedDayObj = dayBack;

    GameObject* play = Box("ButtonPlay", content, {0, -712}, {600, 150});
    // One invisible image takes the taps for the whole button, so the same handler runs whichever
    // block is showing. What a click means is decided in OnEventPlayDailyGame.
    TemplateHelpers::AddImage(play, "", Color::Clear(), 0, true);
    MakeButton(play, [screen] { screen->OnEventPlayDailyGame(); })->pressedScale = 0.95f;
    screen->buttonPlay = play;

    GameObject* todayRow = PlayBlock("CurrentDay", play, kPlayTodayColor);
    // PlayBlock returned the content row; its parent is the block with the capsule, which is what
    // has to be shown or hidden.
    screen->currentDayObj = todayRow->parent();
    RowIcon(todayRow, "Icon", "play.svg", 52);
    LanguageLabel(Box("Text", todayRow, {0, 0}, {300, 90}), LanguageType::play, english.play, 62,
                  Color::White());

    GameObject* earlierRow = PlayBlock("PrevDay", play, kPlayEarlierColor);
    screen->prevDayObj = earlierRow->parent();
    LanguageLabel(Box("Text", earlierRow, {0, 0}, {260, 90}), LanguageType::play, english.play, 62,
                  Color::White());
    // Added after the text because the row places its children in creation order: the word, then
    // the coin, then the price.
    RowIcon(earlierRow, "Coin", "coin.svg", 62);
    screen->goldCostText = Text(Box("GoldCost", earlierRow, {0, 0}, {90, 90}), "25", 58, Color::White());

    GameObject* completeRow = PlayBlock("CompleteDay", play, kQuoteColor);
    screen->completeDayObj = completeRow->parent();
    // As tall as the mark's line, so that it fits its box (it is centred in it all the same).
    Text(Box("QuoteMark", completeRow, {0, -16}, {60, 140}), "\xE2\x80\x9C", 110, Color::White());
    LanguageLabel(Box("Text", completeRow, {0, 0}, {420, 90}), LanguageType::complete, english.complete, 54,
                  Color::White());
    screen->currentDayObj->SetActive(false);
    screen->prevDayObj->SetActive(false);

    // On top of the screen: the star of a day just won.
    screen->dailyCompleteAnimation = DailyCompleteAnimation(content)->GetComponent<engine::Animation>();
    return screen;
}
